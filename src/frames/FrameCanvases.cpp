// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameCanvases.h"

#include "archive/ResourceArchive.h"
#include "core/SpriteCell.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "text/TextDrawing.h"

namespace vekss {

namespace {

// Builds a photo frame as two layers from one archive picture and lays them over a photo with
// raster operations. buildFrameCanvases copies the picture twice, recolours the magenta window
// differently in each copy and draws the comment into the paint layer alone. combineFrame then
// applies the mask and the paint to the target.
constexpr std::uint32_t kWindowPaint = 0x00040404;
// The bitwise complement of kWindowPaint. In the window a photo byte v becomes (v & 0xFB) | 0x04,
// so 0x80 turns into 0x84 and 0x87 stays as it is.
constexpr std::uint32_t kWindowMask = 0x00FBFBFB;
constexpr int kCommentHeight = 14;
constexpr char kCommentFace[] = "ＭＳ ゴシック";

std::unique_ptr<DibCanvas> frameLayer(const PngImage& picture) {
    auto canvas = std::make_unique<DibCanvas>();
    if (!canvas->init(std::make_unique<PngImage>(), PixelFormat::Rgba, picture.bitsPerChannel(),
                      picture.width(), picture.height())) {
        return nullptr;
    }
    drawImage(picture, *canvas, 0, 0);
    return canvas;
}

} // namespace

bool buildFrameCanvases(const ResourceArchive& archive, const FrameEntry& entry,
                        std::unique_ptr<DibCanvas>& paint, std::unique_ptr<DibCanvas>& mask,
                        const std::string* text) {
    // An empty text is not a null one: it forces a rebuild, which clears a comment drawn earlier.
    if (mask != nullptr && text == nullptr) {
        return true;
    }
    // Both slots are emptied before anything is loaded, so a caller that wants to keep its old
    // pair on failure must build into other pointers.
    paint.reset();
    mask.reset();
    PngImage picture;
    if (!archive.loadPicture(entry.pictureEntry, picture)) {
        return false;
    }
    mask = frameLayer(picture);
    paint = frameLayer(picture);
    if (mask == nullptr || paint == nullptr) {
        mask.reset();
        paint.reset();
        return false;
    }
    RasterImage& p = *paint->image();
    replaceColour(p.pixels(), p.width(), p.height(), p.format(), p.bitsPerChannel(), kMagentaKey,
                  kWindowPaint);
    RasterImage& m = *mask->image();
    maskColour(m.pixels(), m.width(), m.height(), m.format(), m.bitsPerChannel(), kMagentaKey,
               kWindowMask);

    if (entry.commentAllowed == 0 || text == nullptr || text->empty()) {
        return true;
    }
    std::vector<std::uint8_t> layout;
    std::uint32_t size = 0;
    if (!archive.loadEntry(entry.layoutEntry, layout, size)) {
        return false;
    }
    const std::vector<SpriteCell> cells = parseSpriteCells(layout.data(), layout.size());
    if (cells.size() < 2) {
        return false;
    }
    const SpriteCell& box = cells[1];
    // Cells store a size, Rect stores edges: x 20 with width 440 gives a right edge of 460.
    Rect rect{box.x, box.y, box.x + box.width, box.y + box.height};
    drawTextWithFont(*paint, rect, *text, entry.textColour(), kCommentFace, kCommentHeight, 400,
                     false, true);
    return true;
}

void combineFrame(DibCanvas& target, int x, int y, const DibCanvas& mask, const DibCanvas& paint) {
    if (!target.hasPicture() || !mask.hasPicture() || !paint.hasPicture()) {
        return;
    }
    // The AND must come first: it blacks out the photo under the frame and makes room for the
    // paint. After the OR it would black out the frame itself.
    copyRect(*target.image(), x, y, *mask.image(), 0, 0, mask.width(), mask.height(),
             RasterOp::And);
    copyRect(*target.image(), x, y, *paint.image(), 0, 0, paint.width(), paint.height(),
             RasterOp::Or);
}

} // namespace vekss
