// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileRenderer.h"

#include "ProfileArtwork.h"
#include "ProfileLayout.h"
#include "ProfileSelection.h"
#include "RanchData.h"

#include "png/PngImage.h"
#include "text/TextDrawing.h"

namespace vekss {

namespace {

// Draws a profile sheet from three layers: a panel with header and body, the items, and the
// finished sheet, on which compose() stacks the other two before adding title, badge and ranch
// name. draw() fixes the order, because drawPanel() sets width_ and height_, the size to which the
// later steps clear their layers. The panel is kept while its body cell stays the same; items and
// sheet are drawn anew each time. start() has to run first to give the layers their images, and
// both sprite sheets and a derived layout must be at hand.
constexpr int kFirstDigitCell = 57;
constexpr int kFirstTitleCell = 5;
constexpr std::uint32_t kNameColours[2] = {0x00FBFBFB, 0x00040404};
constexpr const char* kRanchSuffix = "の牧場";
constexpr char kNameFace[] = "ＭＳ ゴシック";

void clearLayer(DibCanvas& layer, int width, int height) {
    layer.resizeCrop(width, height);
    if (layer.image() != nullptr) {
        // The key colour lets the panel show through between the items when compose() stacks the
        // layers.
        layer.image()->setKeyColour(kMagentaKey);
    }
    layer.fillAll();
}

} // namespace

void ProfileRenderer::start() {
    for (DibCanvas* layer : {&sheet_, &itemsLayer_, &panelLayer_}) {
        // The 10 x 10 size is only a start; clearLayer() gives each layer its real size before
        // anything is drawn on it.
        layer->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 10, 10);
    }
    // -1 matches no body cell, so the next drawPanel() draws for certain.
    panelKind_ = -1;
}

void ProfileRenderer::release() {
    sheet_.release();
    itemsLayer_.release();
    panelLayer_.release();
    width_ = height_ = 0;
    panelKind_ = -1;
}

void ProfileRenderer::drawPanel(const ProfileArtwork& art, const ProfileLayout& layout, int rows) {
    const int body = bodyCellForRows(rows);
    const ProfileLayout::Record header = layout.record(0);
    const ProfileLayout::Record panel = layout.record(body);
    // Set ahead of the early return, because the items and sheet layers need the size even when
    // the panel is reused.
    width_ = header.width;
    height_ = header.height + panel.height;
    // Only the body cell is compared: 4 and 5 rows share cell 4 and so one panel. Another design
    // or layout table shows up only after panelKind_ has been reset.
    if (body == panelKind_) {
        return;
    }
    panelKind_ = body;
    ++panelDraws_;
    clearLayer(panelLayer_, width_, height_);
    SpriteSheet& sprites = *art.designSprites();
    sprites.selectCell(body);
    sprites.drawCell(panelLayer_, panel.x, panel.y);
    // Drawn after the body so that the header lies on top where the two overlap.
    sprites.selectCell(0);
    sprites.drawCell(panelLayer_, header.x, header.y);
}

void ProfileRenderer::drawItems(const ProfileArtwork& art, const ProfileLayout& layout,
                                const ProfileSelection& selection, int category, int columns) {
    clearLayer(itemsLayer_, width_, height_);
    int column = 0, row = 0;
    for (const ProfileEntry& entry : selection.entries()) {
        if (!selection.shows(entry, category)) {
            continue;
        }
        drawEntry(art, layout, entry, column, row);
        // Entries not shown were skipped above and take no place. With two columns, the third
        // shown entry goes to column 0 of row 1.
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
}

void ProfileRenderer::drawEntry(const ProfileArtwork& art, const ProfileLayout& layout,
                                const ProfileEntry& entry, int column, int row) {
    SpriteSheet& sprites = *art.designSprites();
    // The layout gives the places of the first item; all others are shifted by whole pitches.
    const int dx = column * layout.columnPitch;
    const int dy = row * layout.rowPitch;
    const KindRecord& kind = *entry.counter->kind;
    sprites.selectCell(kind.iconCell);
    sprites.blitCell(itemsLayer_, layout.icon.x + dx, layout.icon.y + dy);
    const std::vector<int> digits = countDigits(entry.counter->count);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A count of 42 gives the digits 2 and 4, so cell 59 is drawn first and cell 61 one
        // digitPitch further.
        sprites.selectCell(kFirstDigitCell + digits[i]);
        sprites.blitCell(itemsLayer_,
                         layout.digits.x + static_cast<int>(i) * layout.digitPitch + dx,
                         layout.digits.y + dy);
    }
    // Crops get no label or marks even in the one-column layout, where they can stand among other
    // kinds.
    if (!layout.oneColumn() || entry.category == static_cast<int>(ProfileCategory::Crops)) {
        return;
    }
    sprites.selectCell(kind.labelCell);
    sprites.blitCell(itemsLayer_, layout.label.x + dx, layout.label.y + dy);
    SpriteSheet& common = *art.commonSprites();
    for (int j = 0; j < 5; ++j) {
        // The low five flag bits each own a fixed slot: bits 0 and 2 draw markBase and markBase +
        // 2 in slots 0 and 2, leaving slot 1 blank.
        if (entry.counter->flags & (1u << j)) {
            common.selectCell(kind.markBase + j);
            common.blitCell(itemsLayer_, layout.marks.x + j * layout.markPitch + dx,
                            layout.marks.y + dy);
        }
    }
}

void ProfileRenderer::draw(const ProfileArtwork& art, const ProfileLayout& layout,
                           const ProfileSelection& selection, const RanchData& ranch, int& columns,
                           int& rows) {
    const int category = ranch.category();
    if (layout.oneColumn()) {
        columns = 1;
        rows = selection.count(category);
    } else {
        columns = 2;
        // Rounded up so that an odd last crop still gets a row: 7 crops need 4.
        rows = (selection.count(static_cast<int>(ProfileCategory::Crops)) + 1) / 2;
    }
    drawPanel(art, layout, rows);
    drawItems(art, layout, selection, category, columns);
    compose(art, layout, ranch);
}

void ProfileRenderer::compose(const ProfileArtwork& art, const ProfileLayout& layout,
                              const RanchData& ranch) {
    clearLayer(sheet_, width_, height_);
    // The panel goes first, since whatever is drawn later covers it; title, badge and name follow
    // straight onto the sheet.
    sheet_.image()->blitAll(*panelLayer_.image(), 0, 0, true);
    sheet_.image()->blitAll(*itemsLayer_.image(), 0, 0, true);
    // Categories 0 to 3 take title cells 5 to 8.
    art.designSprites()->selectCell(kFirstTitleCell + ranch.category());
    art.designSprites()->blitCell(sheet_, layout.title.x, layout.title.y);
    const int design = ranch.design();
    SpriteSheet& common = *art.commonSprites();
    common.selectCell(badgeCell(ranch.badgeValue(), ranch.badgeFlag(), design));
    common.blitCellAnchored(sheet_, layout.badge.x, layout.badge.y);
    Rect nameRect = layout.nameRect;
    drawTextWithFont(sheet_, nameRect, ranch.displayName(ranch.useName()) + kRanchSuffix,
                     kNameColours[design == 1 ? 1 : 0], kNameFace, 12, 400, false, true);
}

} // namespace vekss
