// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportPicture.h"

#include "FrameCanvases.h"
#include "PhotoFrameState.h"
#include "archive/ResourceArchive.h"
#include "core/CaptureRecord.h"
#include "core/SpriteCell.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"

namespace vekss {

// Composes an export picture by copying an area of the current canvas into a new 8-bit RGB canvas
// and then laying either the frame or the corner mark over the copy. composeExportPicture only
// reads its source, while stampCornerMark draws straight into the canvas it is given. A missing
// mark does not stop an export.
bool stampCornerMark(DibCanvas& picture, const ResourceArchive& archive) {
    std::vector<std::uint8_t> table;
    std::uint32_t size = 0;
    PngImage mark;
    if (!picture.hasPicture() || !archive.loadPicture("P_CR", mark) ||
        !archive.loadEntry("H_CR", table, size)) {
        return false;
    }
    const std::vector<SpriteCell> cells = parseSpriteCells(table.data(), table.size());
    // cells[0] is read below, so an empty table has to end here, before the picture is touched.
    if (mark.isEmpty() || cells.empty()) {
        return false;
    }
    // A table with one cell places the mark right in the corner.
    const SpriteCell c1 = cells.size() > 1 ? cells[1] : SpriteCell{};
    const SpriteCell& c0 = cells[0];
    mark.setKeyColour(kMagentaKey);
    // Cell 0 holds the mark's size and its offset inside the image, cell 1 the shift from the
    // corner. With a picture 480 wide, c0.width 100, c0.x 0 and c1.x -4, x is 480 - 4 - 100 - 0 =
    // 376.
    const int x = picture.width() + c1.x - c0.width - c0.x;
    const int y = picture.height() + c1.y - c0.height - c0.y;
    picture.image()->blitAll(mark, x, y, true);
    return true;
}

std::unique_ptr<DibCanvas> composeExportPicture(const DibCanvas* current,
                                                const CaptureRecord* record,
                                                const PhotoFrameState& frame,
                                                const ResourceArchive* archive) {
    if (current == nullptr || !current->hasPicture() || record == nullptr) {
        return nullptr;
    }
    const bool framed = frame.isOn();
    const Rect area = framed ? frame.frameRect : Rect{0, 0, current->width(), current->height()};
    auto picture = std::make_unique<DibCanvas>();
    if (!picture->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, area.width(),
                       area.height())) {
        return nullptr;
    }
    copyRect(*picture->image(), 0, 0, *current->image(), area.left, area.top, area.width(),
             area.height());
    if (framed) {
        // The copied area already starts at the frame's corner, so the frame goes to (0, 0) and
        // not to its place in the photo.
        if (frame.maskCanvas != nullptr && frame.paintCanvas != nullptr) {
            combineFrame(*picture, 0, 0, *frame.maskCanvas, *frame.paintCanvas);
        }
    } else if (archive != nullptr) {
        stampCornerMark(*picture, *archive);
    }
    return picture;
}

} // namespace vekss
