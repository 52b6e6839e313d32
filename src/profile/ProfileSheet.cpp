// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileSheet.h"

#include "archive/ResourceArchive.h"
#include "core/ImageWriters.h"
#include "image/AtomicFile.h"
#include "png/PngImage.h"

namespace vekss {

namespace {

// The sheet with its background marked transparent, written to path.
Failure writeKeyedCopy(const RasterImage* image, const std::string& path,
                       std::uint32_t background) {
    // Tested before anything touches the disk, so a missing or empty sheet leaves a file already
    // at path as it was.
    if (image == nullptr || image->isEmpty()) {
        return {failureKindOf(ImageResult::EmptyImage), 0, {}, path + ": cannot be written"};
    }
    // The work is done on a copy because the layers go on using the sheet: its kMagentaKey pixels
    // must still be there for a later export with the other background.
    PngImage copy;
    if (!copy.create(image->format(), image->width(), image->height(), image->bitsPerChannel())) {
        return {failureKindOf(ImageResult::EncoderFailed), 0, {}, path + ": cannot be written"};
    }
    copy.blitAll(*image, 0, 0, false);
    // The key pixels take the background colour first, and setKeyColour then declares that same
    // colour transparent. A reader that ignores transparency thus shows white or black instead of
    // the key colour.
    replaceColour(copy.pixels(), copy.width(), copy.height(), copy.format(), copy.bitsPerChannel(),
                  kMagentaKey, background);
    // Only the low three bytes are a colour: 0xFFFFFFFF and 0x00FFFFFF both give 0x00FFFFFF.
    copy.setKeyColour(background & 0x00FFFFFFu);
    return writeAtomically(path, [&copy](std::FILE* stream) {
        // The encoder's own result says what kind of failure it was, unless the system said.
        const ImageResult encoded = copy.saveStream(stream);
        if (encoded == ImageResult::Ok) {
            return Failure{};
        }
        return Failure{failureKindOf(encoded), 0, {}, "the picture could not be encoded"};
    });
}

} // namespace

ProfileSheet::ProfileSheet() = default;
ProfileSheet::~ProfileSheet() = default;

// Brings every part back to the unbuilt state. The ranch is not owned, so its pointer is only
// dropped; the null ranch_ is what turns the setters and relayout into no-ops.
void ProfileSheet::releaseAll() {
    renderer_.release();
    artwork_.clear();
    layout_ = {};
    selection_.clear();
    ranch_ = nullptr;
    columns_ = rows_ = 0;
    missing_.clear();
    problem_ = {};
}

// The art goes straight into artwork_, before the build that uses it. That build starts with
// releaseAll, so artwork_.clear() has to leave art handed over here in place.
void ProfileSheet::provideDesignArt(int design, ProfileDesignArt art) {
    artwork_.provide(design, std::move(art));
}

bool ProfileSheet::build(const ResourceArchive* common, RanchData* ranch) {
    releaseAll();
    // Only a missing common archive is reported through missing_ and problem_. Without a ranch or
    // its data the result is false with both left empty, which is how a caller tells "nothing to
    // show" from "artwork missing".
    if (common == nullptr || ranch == nullptr || !ranch->hasData()) {
        if (common == nullptr) {
            missing_ = kCommonArchiveName;
            problem_ = {kCommonArchiveName, ArchiveState::Missing, kFeatureProfileSheets};
        }
        return false;
    }
    selection_.reset(ranch);
    artwork_.loadCommon(*common);
    if (!takeDesign(ranch->design())) {
        // Without its artwork a sheet would be empty or broken: refuse it.
        artwork_.clear();
        // missing_ and problem_ are kept here, since the caller reads them after the false result.
        selection_.clear();
        return false;
    }
    // Set only once the artwork is known to be complete, so isBuilt() never holds for a failed
    // build. relayout needs it and therefore comes last.
    ranch_ = ranch;
    // Crops is the one category laid out in two columns; the others take one.
    layout_.derive(ranch->category() != static_cast<int>(ProfileCategory::Crops));
    renderer_.start();
    relayout();
    return true;
}

bool ProfileSheet::takeDesign(int design) {
    artwork_.useDesign(design);
    // A design without a usable layout table keeps the previous one.
    layout_.setTable(artwork_.designLayout());
    // Asked last, because it needs both the design just made current and the answer whether any
    // layout table, new or kept, is usable.
    missing_ = artwork_.missing(design, layout_.usable(), problem_);
    return missing_.empty();
}

void ProfileSheet::relayout() {
    if (ranch_ == nullptr) {
        return;
    }
    renderer_.draw(artwork_, layout_, selection_, *ranch_, columns_, rows_);
}

Failure ProfileSheet::writePicture(const std::string& path, std::uint32_t background) const {
    Failure failure = writeKeyedCopy(renderer_.sheet().image(), path, background);
    if (!failure.ok()) {
        // The message is built from the failure it then replaces, so the inner reason has to be
        // passed in before it is overwritten.
        failure.message = saveFailedMessage(path, failure);
    }
    return failure;
}

bool ProfileSheet::flattenedPicture(std::uint32_t background, DibCanvas& out) const {
    const RasterImage* image = renderer_.sheet().image();
    // The sheet is checked first, so without one out is not touched.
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
    // The name is drawn on the stacked sheet only, so the panel and items layers are reused as
    // they are.
    renderer_.compose(artwork_, layout_, *ranch_);
}

void ProfileSheet::setDesign(int design) {
    if (ranch_ == nullptr || ranch_->design() == design || design < 0 || design > 1) {
        return;
    }
    // The ranch keeps the new design even when its artwork turns out to be incomplete; a later
    // build with this ranch tries that design again.
    ranch_->setDesign(design);
    if (!takeDesign(design)) {
        ranch_ = nullptr; // the new design cannot be drawn: the sheet stays empty
        renderer_.releaseSheet();
        return;
    }
    // The layout table may have changed with the design, so the positions are derived again for
    // the same number of columns.
    layout_.derive(layout_.oneColumn());
    // The body panel can keep its kind while its artwork differs, and without this the old
    // design's panel would stay.
    renderer_.forgetPanel();
    relayout();
}

void ProfileSheet::setCategory(int category) {
    if (ranch_ == nullptr || ranch_->category() == category || category < 0 || category > 3) {
        return;
    }
    ranch_->setCategory(category);
    // The columns follow the category, so this has to precede the redraw.
    layout_.derive(category != static_cast<int>(ProfileCategory::Crops));
    relayout();
}

void ProfileSheet::setEntrySelected(int sortedPosition, bool on) {
    setEntriesSelected({sortedPosition}, on);
}

void ProfileSheet::setEntriesSelected(const std::vector<int>& sortedPositions, bool on) {
    if (ranch_ == nullptr) {
        return;
    }
    selection_.setSelected(sortedPositions, on);
    relayout();
}

void ProfileSheet::beginCustomEdit() {
    if (ranch_ != nullptr) {
        selection_.begin();
    }
}

void ProfileSheet::commitCustomEdit() {
    if (ranch_ != nullptr) {
        // No redraw: the edit already drew its live marks, and these are what gets saved.
        selection_.commit();
    }
}

void ProfileSheet::cancelCustomEdit() {
    if (ranch_ == nullptr) {
        return;
    }
    selection_.cancel();
    // The sheet may still show marks made during the edit, so it is drawn again from the saved
    // ones.
    relayout();
}

} // namespace vekss
