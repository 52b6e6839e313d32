// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileSheet.h"

#include "../archive/ArchiveHealth.h"
#include "../archive/ResourceArchive.h"
#include "../image/AtomicFile.h"
#include "../png/PngImage.h"
#include "../text/TextDrawing.h"

#include <algorithm>

namespace vekss {

namespace {

constexpr int kLayoutRecords = 37;
constexpr int kDesignCells = 67;
constexpr int kCommonCells = 167;
constexpr int kFirstDigitCell = 57;
constexpr int kFirstTitleCell = 5;
constexpr std::uint32_t kNameColours[2] = {0x00FBFBFB, 0x00040404};
constexpr const char* kRanchSuffix = "の牧場";
constexpr char kNameFace[] = "ＭＳ ゴシック";

// A sprite sheet from the "H" and "P" entries of an archive; none when either is missing.
std::unique_ptr<SpriteSheet> loadSprites(const ResourceArchive& archive) {
    std::vector<std::uint8_t> table;
    std::uint32_t size = 0;
    if (!archive.loadEntry("H", table, size)) {
        return nullptr;
    }
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->setCells(table.data(), table.size());
    auto picture = std::make_unique<PngImage>();
    if (!archive.loadPicture("P", *picture)) {
        return nullptr;
    }
    auto canvas = std::make_unique<DibCanvas>();
    canvas->adopt(std::move(picture));
    if (canvas->image() != nullptr) {
        canvas->image()->setKeyColour(kMagentaKey);
    }
    sheet->setCanvas(std::move(canvas));
    return sheet;
}

// Field i (0 x, 1 y, 2 width, 3 height) of layout record n; 0 outside the table.
int layoutField(const std::vector<std::uint8_t>& layout, int n, int i) {
    const std::size_t at = static_cast<std::size_t>(n) * 12 + static_cast<std::size_t>(i) * 2;
    if (n < 0 || at + 2 > layout.size()) {
        return 0;
    }
    return static_cast<std::int16_t>(layout[at] | layout[at + 1] << 8);
}

// Whether every sheet the layout can give (the header over each of the four body panels) is
// a picture of a sensible size: a damaged table must not make the sheet's three layers ask
// for gigabytes.
bool layoutFits(const std::vector<std::uint8_t>& layout) {
    if (layout.size() < static_cast<std::size_t>(kLayoutRecords) * 12) {
        return false;
    }
    const std::int64_t width = layoutField(layout, 0, 2);
    for (int body = 1; body <= 4; ++body) {
        const std::int64_t height =
            std::int64_t{layoutField(layout, 0, 3)} + layoutField(layout, body, 3);
        if (width <= 0 || height <= 0 || width * height > kMaxArchivePicturePixels) {
            return false;
        }
    }
    return true;
}

void clearLayer(DibCanvas& layer, int width, int height) {
    layer.resizeCrop(width, height);
    if (layer.image() != nullptr) {
        layer.image()->setKeyColour(kMagentaKey);
    }
    layer.fillAll();
}

} // namespace

ProfileSheet::ProfileSheet() = default;
ProfileSheet::~ProfileSheet() = default;

void ProfileSheet::releaseAll() {
    sheet_.release();
    itemsLayer_.release();
    panelLayer_.release();
    commonSprites_.reset();
    designSprites_ = nullptr;
    designs_ = {};
    layout_.clear();
    entries_.clear();
    ranch_ = nullptr;
    columns_ = rows_ = width_ = height_ = 0;
    counts_ = {0, 0, 0, 0};
    panelKind_ = -1;
    oneColumn_ = true;
    liveSelection_ = false;
    missing_.clear();
    problem_ = {};
}

ProfileDesignArt ProfileDesignArt::load(int design) {
    if (design < 0 || design > 1) {
        return {};
    }
    ResourceArchive archive;
    archive.open(kDesignArchiveNames[design]);
    return fromArchive(archive);
}

ProfileDesignArt ProfileDesignArt::fromArchive(const ResourceArchive& archive) {
    ProfileDesignArt art;
    art.read = true;
    art.opened = archive.isOpen();
    if (art.opened) {
        art.sprites = loadSprites(archive);
        std::uint32_t size = 0;
        if (!archive.loadEntry("L", art.layout, size)) {
            art.layout.clear();
        }
    }
    return art;
}

void ProfileSheet::provideDesignArt(int design, ProfileDesignArt art) {
    if (design >= 0 && design <= 1 && art.read) {
        provided_[static_cast<std::size_t>(design)] = std::move(art);
    }
}

bool ProfileSheet::build(const ResourceArchive* common, RanchData* ranch) {
    releaseAll();
    if (common == nullptr || ranch == nullptr || !ranch->hasData()) {
        if (common == nullptr) {
            missing_ = kCommonArchiveName;
            problem_ = {kCommonArchiveName, ArchiveState::Missing, kFeatureProfileSheets};
        }
        return false;
    }
    buildProfileEntries(*ranch, entries_, counts_);
    commonSprites_ = loadSprites(*common);
    loadDesign(ranch->design());
    checkArtwork(ranch->design());
    if (!missing_.empty()) {
        // Without its artwork a sheet would be empty or broken: refuse it.
        commonSprites_.reset();
        designSprites_ = nullptr;
        designs_ = {};
        entries_.clear();
        return false;
    }
    ranch_ = ranch;
    liveSelection_ = false;
    oneColumn_ = ranch->category() != static_cast<int>(ProfileCategory::Crops);
    deriveLayout();
    for (DibCanvas* layer : {&sheet_, &itemsLayer_, &panelLayer_}) {
        layer->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 10, 10);
    }
    panelKind_ = -1;
    relayout();
    return true;
}

void ProfileSheet::checkArtwork(int design) {
    std::string missing;
    problem_ = {};
    auto note = [&](const std::string& archive, bool found, const std::string& what) {
        missing += (missing.empty() ? "" : ", ") + archive + ": " + what;
        if (problem_.state == ArchiveState::Ok) {
            problem_ = {archive, found ? ArchiveState::Damaged : ArchiveState::Missing,
                        kFeatureProfileSheets};
        }
    };
    if (commonSprites_ == nullptr || commonSprites_->canvas() == nullptr ||
        !commonSprites_->canvas()->hasPicture()) {
        note(kCommonArchiveName, true, "H/P");
    } else if (commonSprites_->cellCount() < kCommonCells) {
        note(kCommonArchiveName, true, "profile cells");
    }
    const ProfileDesignArt& art = designs_[static_cast<std::size_t>(design == 1 ? 1 : 0)];
    const std::string archive = kDesignArchiveNames[design == 1 ? 1 : 0];
    if (art.read && !art.opened) {
        note(archive, false, "not found");
    } else if (designSprites_ == nullptr || designSprites_->canvas() == nullptr ||
               !designSprites_->canvas()->hasPicture()) {
        note(archive, true, "H/P");
    } else if (designSprites_->cellCount() < kDesignCells) {
        note(archive, true, "cells");
    }
    if (!layoutFits(layout_)) {
        note(archive, true, "L");
    }
    missing_ = missing;
}

bool ProfileSheet::loadDesign(int design) {
    if (design < 0 || design > 1) {
        designSprites_ = nullptr;
        return false;
    }
    ProfileDesignArt& art = designs_[static_cast<std::size_t>(design)];
    if (!art.read) {
        ProfileDesignArt& ahead = provided_[static_cast<std::size_t>(design)];
        art = ahead.read ? std::move(ahead) : ProfileDesignArt::load(design);
        ahead = ProfileDesignArt();
    }
    designSprites_ = art.sprites.get();
    if (layoutFits(art.layout)) {
        layout_ = art.layout; // a design without a usable layout keeps the previous one
    }
    return designSprites_ != nullptr;
}

ProfileSheet::LayoutRecord ProfileSheet::record(int n) const {
    return {layoutField(layout_, n, 0), layoutField(layout_, n, 1), layoutField(layout_, n, 2),
            layoutField(layout_, n, 3)};
}

void ProfileSheet::deriveLayout() {
    const LayoutRecord name = record(5);
    nameRect_ = {name.x, name.y, name.x + name.width, name.y + name.height};
    titleX_ = record(6).x, titleY_ = record(6).y;
    iconX_ = record(7).x, iconY_ = record(7).y;
    if (oneColumn_) {
        columnPitch_ = record(17).x - record(7).x;
        rowPitch_ = record(17).y - record(7).y;
        digitsX_ = record(10).x, digitsY_ = record(10).y;
        digitPitch_ = record(9).x - record(10).x;
        labelX_ = record(11).x, labelY_ = record(11).y;
        marksX_ = record(12).x, marksY_ = record(12).y;
        markPitch_ = record(13).x - record(12).x;
    } else {
        columnPitch_ = record(32).x - record(28).x;
        rowPitch_ = record(36).y - record(28).y;
        digitsX_ = record(31).x;
        digitsY_ = record(31).y - record(28).y + record(7).y;
        digitPitch_ = record(30).x - record(31).x;
        labelX_ = labelY_ = marksX_ = marksY_ = markPitch_ = 0;
    }
}

void ProfileSheet::relayout() {
    if (ranch_ == nullptr) {
        return;
    }
    const int category = ranch_->category();
    if (oneColumn_) {
        columns_ = 1;
        rows_ = counts_[static_cast<std::size_t>(std::clamp(category, 0, 3))];
    } else {
        columns_ = 2;
        rows_ = (counts_[2] + 1) / 2;
    }
    drawPanel();
    drawItems();
    compose();
}

void ProfileSheet::drawPanel() {
    const int body = bodyCellForRows(rows_);
    const LayoutRecord header = record(0);
    const LayoutRecord panel = record(body);
    width_ = header.width;
    height_ = header.height + panel.height;
    if (body == panelKind_) {
        return;
    }
    panelKind_ = body;
    ++panelDraws_;
    clearLayer(panelLayer_, width_, height_);
    designSprites_->selectCell(body);
    designSprites_->drawCell(panelLayer_, panel.x, panel.y);
    designSprites_->selectCell(0);
    designSprites_->drawCell(panelLayer_, header.x, header.y);
}

bool ProfileSheet::shown(const ProfileEntry& entry) const {
    const int category = ranch_->category();
    if (category == static_cast<int>(ProfileCategory::Custom)) {
        const std::uint16_t bit =
            liveSelection_ ? KindCounter::kLiveSelected : KindCounter::kSavedSelected;
        return (entry.counter->flags & bit) != 0;
    }
    return entry.category == category;
}

void ProfileSheet::drawItems() {
    clearLayer(itemsLayer_, width_, height_);
    int column = 0, row = 0;
    for (const ProfileEntry& entry : entries_) {
        if (!shown(entry)) {
            continue;
        }
        drawEntry(entry, column, row);
        if (++column == columns_) {
            column = 0;
            ++row;
        }
    }
}

void ProfileSheet::drawEntry(const ProfileEntry& entry, int column, int row) {
    const int dx = column * columnPitch_;
    const int dy = row * rowPitch_;
    const KindRecord& kind = *entry.counter->kind;
    designSprites_->selectCell(kind.iconCell);
    designSprites_->blitCell(itemsLayer_, iconX_ + dx, iconY_ + dy);
    const std::vector<int> digits = countDigits(entry.counter->count);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        designSprites_->selectCell(kFirstDigitCell + digits[i]);
        designSprites_->blitCell(itemsLayer_, digitsX_ + static_cast<int>(i) * digitPitch_ + dx,
                                 digitsY_ + dy);
    }
    if (!oneColumn_ || entry.category == static_cast<int>(ProfileCategory::Crops)) {
        return;
    }
    designSprites_->selectCell(kind.labelCell);
    designSprites_->blitCell(itemsLayer_, labelX_ + dx, labelY_ + dy);
    for (int j = 0; j < 5; ++j) {
        if (entry.counter->flags & (1u << j)) {
            commonSprites_->selectCell(kind.markBase + j);
            commonSprites_->blitCell(itemsLayer_, marksX_ + j * markPitch_ + dx, marksY_ + dy);
        }
    }
}

void ProfileSheet::compose() {
    clearLayer(sheet_, width_, height_);
    sheet_.image()->blitAll(*panelLayer_.image(), 0, 0, true);
    sheet_.image()->blitAll(*itemsLayer_.image(), 0, 0, true);
    designSprites_->selectCell(kFirstTitleCell + ranch_->category());
    designSprites_->blitCell(sheet_, titleX_, titleY_);
    const int design = ranch_->design();
    commonSprites_->selectCell(badgeCell(ranch_->badgeValue(), ranch_->badgeFlag(), design));
    commonSprites_->blitCellAnchored(sheet_, record(27).x, record(27).y);
    Rect nameRect = nameRect_;
    drawTextWithFont(sheet_, nameRect, ranch_->displayName(ranch_->useName()) + kRanchSuffix,
                     kNameColours[design == 1 ? 1 : 0], kNameFace, 12, 400, false, true);
}

ImageResult ProfileSheet::writePicture(const std::string& path, std::uint32_t background,
                                       std::string* error) const {
    const RasterImage* image = sheet_.image();
    if (image == nullptr || image->isEmpty()) {
        return ImageResult::EmptyImage;
    }
    PngImage copy;
    if (!copy.create(image->format(), image->width(), image->height(), image->bitsPerChannel())) {
        return ImageResult::EncoderFailed;
    }
    copy.blitAll(*image, 0, 0, false);
    replaceColour(copy.pixels(), copy.width(), copy.height(), copy.format(), copy.bitsPerChannel(),
                  kMagentaKey, background);
    copy.setKeyColour(background & 0x00FFFFFFu);
    // Open failures keep OpenFailed; an encoder or commit failure reports the encoder.
    ImageResult result = ImageResult::OpenFailed;
    std::string message;
    const bool written = writeAtomically(
        path,
        [&](std::FILE* stream, std::string& reason) {
            result = copy.saveToStream(stream, 0);
            reason = "the picture could not be encoded";
            return result == ImageResult::Ok;
        },
        message);
    if (!written && error != nullptr) {
        *error = message;
    }
    if (written) {
        return ImageResult::Ok;
    }
    return result == ImageResult::Ok ? ImageResult::EncoderFailed : result;
}

bool ProfileSheet::flattenedPicture(std::uint32_t background, DibCanvas& out) const {
    const RasterImage* image = sheet_.image();
    if (image == nullptr || image->isEmpty() ||
        !out.initFrom(std::make_unique<PngImage>(), image)) {
        return false;
    }
    RasterImage& copy = *out.image();
    replaceColour(copy.pixels(), copy.width(), copy.height(), copy.format(), copy.bitsPerChannel(),
                  kMagentaKey, background);
    return true;
}

void ProfileSheet::setUseName(bool useName) {
    if (ranch_ == nullptr || ranch_->useName() == useName) {
        return;
    }
    ranch_->setUseName(useName);
    compose();
}

void ProfileSheet::setDesign(int design) {
    if (ranch_ == nullptr || ranch_->design() == design || design < 0 || design > 1) {
        return;
    }
    ranch_->setDesign(design);
    loadDesign(design);
    checkArtwork(design);
    if (!missing_.empty()) {
        ranch_ = nullptr; // the new design cannot be drawn: the sheet stays empty
        sheet_.release();
        return;
    }
    deriveLayout();
    panelKind_ = -1;
    relayout();
}

void ProfileSheet::setCategory(int category) {
    if (ranch_ == nullptr || ranch_->category() == category || category < 0 || category > 3) {
        return;
    }
    ranch_->setCategory(category);
    oneColumn_ = category != static_cast<int>(ProfileCategory::Crops);
    deriveLayout();
    relayout();
}

void ProfileSheet::setEntrySelected(int sortedPosition, bool on) {
    if (ranch_ == nullptr) {
        return;
    }
    if (sortedPosition >= 0 && sortedPosition < static_cast<int>(entries_.size())) {
        const ProfileEntry& entry = entries_[static_cast<std::size_t>(sortedPosition)];
        ranch_->setLiveSelected(entry.category, entry.kindIndex, on);
    }
    counts_[3] = liveSelectedCount();
    relayout();
}

void ProfileSheet::setEntriesSelected(const std::vector<int>& sortedPositions, bool on) {
    if (ranch_ == nullptr) {
        return;
    }
    for (const int position : sortedPositions) {
        if (position >= 0 && position < static_cast<int>(entries_.size())) {
            const ProfileEntry& entry = entries_[static_cast<std::size_t>(position)];
            ranch_->setLiveSelected(entry.category, entry.kindIndex, on);
        }
    }
    counts_[3] = liveSelectedCount();
    relayout();
}

int ProfileSheet::liveSelectedCount() const {
    int count = 0;
    for (const ProfileEntry& entry : entries_) {
        count += (entry.counter->flags & KindCounter::kLiveSelected) != 0;
    }
    return count;
}

int ProfileSheet::savedSelectedCount() const {
    int count = 0;
    for (const ProfileEntry& entry : entries_) {
        count += (entry.counter->flags & KindCounter::kSavedSelected) != 0;
    }
    return count;
}

void ProfileSheet::beginCustomEdit() {
    if (ranch_ == nullptr) {
        return;
    }
    liveSelection_ = true;
    ranch_->restoreLiveSelection();
}

void ProfileSheet::commitCustomEdit() {
    if (ranch_ == nullptr) {
        return;
    }
    liveSelection_ = false;
    ranch_->commitLiveSelection();
}

void ProfileSheet::cancelCustomEdit() {
    if (ranch_ == nullptr) {
        return;
    }
    liveSelection_ = false;
    counts_[3] = savedSelectedCount();
    relayout();
}

} // namespace vekss
