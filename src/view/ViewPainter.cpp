// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewPainter.h"

#include "image/PixelDrawing.h"
#include "png/PngImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace vekss {

namespace {

// The whole of source resampled to w × h, or the source itself when the size is its own.
const RasterImage* stretchedTo(const RasterImage& source, int w, int h, PngImage& scratch) {
    // With equal sizes nothing is copied and scratch stays untouched. Otherwise the returned
    // pointer refers to scratch and holds only until scratch is used again or goes away.
    if (w == source.width() && h == source.height()) {
        return &source;
    }
    // An empty size or a failed create gives a null pointer, which callers take as nothing to
    // draw.
    if (w <= 0 || h <= 0 || !scratch.create(source.format(), w, h, source.bitsPerChannel())) {
        return nullptr;
    }
    stretchRect(scratch, 0, 0, w, h, source, 0, 0, source.width(), source.height());
    return &scratch;
}

// The part clip of the client area showing source enlarged by the whole factor: each pixel a
// factor × factor square, source pixel origin at client point at. Rows of the same source
// row are copied from the first.
void enlargeNearest(RasterImage& target, const Rect& clip, const RasterImage& source,
                    ViewPoint origin, ViewPoint at, int factor) {
    const int bpp = target.bytesPerPixel();
    // Pixels are copied as raw bytes, so both images need the same pixel size, and an origin
    // outside the source would read beyond its pixels.
    if (factor < 1 || bpp != source.bytesPerPixel() || origin.x < 0 || origin.y < 0 ||
        origin.x >= source.width() || origin.y >= source.height()) {
        return;
    }
    // The enlarged size is computed in 64 bits because it can exceed an int; the minimum with the
    // clip brings it back into range.
    const std::int64_t coverWidth = std::int64_t{source.width() - origin.x} * factor;
    const std::int64_t coverHeight = std::int64_t{source.height() - origin.y} * factor;
    const Rect covered = intersectRects(
        clip, {at.x, at.y, static_cast<int>(std::min<std::int64_t>(at.x + coverWidth, clip.right)),
               static_cast<int>(std::min<std::int64_t>(at.y + coverHeight, clip.bottom))});
    if (covered.isEmpty()) {
        return;
    }
    const std::size_t rowBytes =
        static_cast<std::size_t>(covered.width()) * static_cast<std::size_t>(bpp);
    const std::uint8_t* firstOfRow = nullptr;
    // No source row has the number −1, so the first pass builds its row and sets firstOfRow before
    // anything is copied from it.
    int lastSourceRow = -1;
    for (int y = covered.top; y < covered.bottom; ++y) {
        std::uint8_t* out = target.pixels() + static_cast<std::ptrdiff_t>(y) * target.rowBytes() +
                            static_cast<std::ptrdiff_t>(covered.left) * bpp;
        // With factor 3 and at.y = 10, client rows 10 to 12 show source row origin.y and row 13
        // the next one. The covered area starts no higher than at.y, so the division does not meet
        // a negative number.
        const int sy = origin.y + (y - at.y) / factor;
        if (sy == lastSourceRow) {
            std::memcpy(out, firstOfRow, rowBytes);
            continue;
        }
        const std::uint8_t* in =
            source.pixels() + static_cast<std::ptrdiff_t>(sy) * source.rowBytes();
        std::uint8_t* o = out;
        int x = covered.left;
        // The first square may be cut by the clip; the others are whole but the last.
        const int sx = origin.x + (x - at.x) / factor;
        // With factor 4, at.x and origin.x at 0 and a left edge at 6, sx is 1 and end is 8: two
        // pixels remain of the first square, and full squares of four follow.
        int end = std::min(covered.right, at.x + (sx - origin.x + 1) * factor);
        const std::uint8_t* p = in + static_cast<std::ptrdiff_t>(sx) * bpp;
        while (x < covered.right) {
            // Both branches write the same pixels; this one keeps the three bytes in locals in
            // place of a memcpy for each pixel.
            if (bpp == 3) {
                const std::uint8_t b0 = p[0];
                const std::uint8_t b1 = p[1];
                const std::uint8_t b2 = p[2];
                for (; x < end; ++x, o += 3) {
                    o[0] = b0;
                    o[1] = b1;
                    o[2] = b2;
                }
            } else {
                for (; x < end; ++x, o += bpp) {
                    std::memcpy(o, p, static_cast<std::size_t>(bpp));
                }
            }
            p += bpp;
            end = std::min(covered.right, end + factor);
        }
        firstOfRow = out;
        lastSourceRow = sy;
    }
}

void putColour(RasterImage& image, int x, int y, std::uint32_t colour) {
    // dashedFrame passes points on edges that may lie outside the image, so each one is tested
    // here before its address is formed.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return;
    }
    std::uint8_t* p = image.pixels() + static_cast<std::ptrdiff_t>(y) * image.rowBytes() +
                      static_cast<std::ptrdiff_t>(x) * image.bytesPerPixel();
    // The highest of the three colour bytes goes first: 0x102030 writes 0x10, 0x20, 0x30. The
    // caller makes sure that a pixel has at least three bytes.
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
}

// A one-pixel outline along the inside of r in dashes of two colours. The dashes are laid out
// by client position, so a partial repaint continues them where the last one left off.
void dashedFrame(RasterImage& image, const Rect& r, std::uint32_t dark, std::uint32_t light,
                 int dash) {
    if (r.isEmpty() || image.bytesPerPixel() < 3) {
        return;
    }
    // This only limits the loops. The edges themselves come from r, so an edge beyond the image is
    // left out and not drawn along the image's border.
    const Rect visible = intersectRects(r, {0, 0, image.width(), image.height()});
    if (visible.isEmpty()) {
        return;
    }
    // With a dash of 4, sums of x and y from 0 to 3 are dark, 4 to 7 light and 8 to 11 dark again.
    // A corner pixel is written by two edges and gets the same colour from both.
    const auto colourAt = [&](int x, int y) { return ((x + y) / dash) % 2 == 0 ? dark : light; };
    for (const int y : {r.top, r.bottom - 1}) {
        for (int x = visible.left; x < visible.right; ++x) {
            putColour(image, x, y, colourAt(x, y));
        }
    }
    for (const int x : {r.left, r.right - 1}) {
        for (int y = visible.top; y < visible.bottom; ++y) {
            putColour(image, x, y, colourAt(x, y));
        }
    }
}

} // namespace

ViewPainter::ViewPainter() {
    backBuffer_.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8,
                     EditorViewModel::kBlankWidth, EditorViewModel::kBlankHeight);
}

bool ViewPainter::resize(int width, int height) {
    // An unchanged size keeps the buffer as it is. The zoomed layer needs no notice of a change,
    // since its key contains the buffer's size.
    if (width == backBuffer_.width() && height == backBuffer_.height()) {
        return true;
    }
    return backBuffer_.resizeCrop(width, height);
}

bool ViewPainter::paint(const EditorViewModel& model, const DibCanvas* current, bool hasRecord) {
    // The layer's key compares the picture's address and size but not its contents, so a picture
    // edited in place has to be announced. The overload with a clip does not do this by itself.
    invalidatePicture();
    return paint(model, current, hasRecord, {0, 0, backBuffer_.width(), backBuffer_.height()});
}

bool ViewPainter::paint(const EditorViewModel& model, const DibCanvas* current, bool hasRecord,
                        const Rect& clip) {
    // False means there was no picture or no buffer to paint with; a clip outside the buffer
    // leaves nothing to do and counts as success below.
    if (current == nullptr || !current->hasPicture() || !backBuffer_.hasPicture()) {
        return false;
    }
    RasterImage& target = *backBuffer_.image();
    const Rect c = intersectRects(normalisedRect(clip), {0, 0, target.width(), target.height()});
    if (c.isEmpty()) {
        return true;
    }
    // Without a record only the background is painted, and neither selection nor frame goes over
    // it.
    if (!hasRecord) {
        fillRect(target, c, backgroundColour_);
        return true;
    }

    const ViewPoint origin = model.scrollOrigin();
    const ViewPoint at = model.centreOffset();
    const RasterImage& picture = *current->image();
    if (model.zoom() == 1.0f) {
        fillRect(target, c, backgroundColour_);
        // This is the picture's part right of and below the scroll origin, placed at the centre
        // offset and cut to the clip.
        const Rect shown = intersectRects(
            c, {at.x, at.y, at.x + picture.width() - origin.x, at.y + picture.height() - origin.y});
        if (!shown.isEmpty()) {
            // The source position undoes the placement: with origin.x = 40, at.x = 10 and
            // shown.left = 25 the copy starts at picture column 55.
            copyRect(target, shown.left, shown.top, picture, origin.x + shown.left - at.x,
                     origin.y + shown.top - at.y, shown.width(), shown.height());
        }
    } else if (model.zoom() > 1.0f) {
        // Whole factors only: exact squares, drawn straight into the part asked for.
        fillRect(target, c, backgroundColour_);
        enlargeNearest(target, c, picture, origin, at, static_cast<int>(model.zoom()));
    } else if (const RasterImage* layer = zoomedLayer(model, *current)) {
        // The layer has the back buffer's size and coordinates, so the clip serves as source and
        // target position alike.
        copyRect(target, c.left, c.top, *layer, c.left, c.top, c.width(), c.height());
    } else {
        // Reached when the layer could not be set up; selection and frame are still painted over
        // the plain background.
        fillRect(target, c, backgroundColour_);
    }
    // The frame is painted after the selection and so lies over it where both show.
    paintSelection(model, c);
    paintFrame(model);
    return true;
}

const RasterImage* ViewPainter::zoomedLayer(const EditorViewModel& model,
                                            const DibCanvas& current) {
    const RasterImage& picture = *current.image();
    // The key holds what the layer's content is derived from. Anything new that affects the
    // drawing below has to join it, or an outdated layer would be reused.
    const LayerKey key{picture.pixels(),    picture.width(),      picture.height(),
                       model.zoom(),        model.scrollOrigin(), model.centreOffset(),
                       backBuffer_.width(), backBuffer_.height(), backgroundColour_};
    if (layerValid_ && key == layerKey_) {
        return layer_.image();
    }
    // Cleared before the rebuilding starts, so that a failed init does not leave a half-made layer
    // marked as valid.
    layerValid_ = false;
    // The canvas is set up again only when its size differs or it has no picture; a new scroll
    // position or zoom draws into the existing one.
    if (layer_.width() != key.bufferWidth || layer_.height() != key.bufferHeight ||
        !layer_.hasPicture()) {
        layer_.release();
        if (!layer_.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, key.bufferWidth,
                         key.bufferHeight)) {
            return nullptr;
        }
    }
    RasterImage& image = *layer_.image();
    fillRect(image, {0, 0, image.width(), image.height()}, backgroundColour_);
    // drawScaled takes the zoom in whole percent. Rounding matters because the float product can
    // fall just short of a whole number, and truncation would then lose one percent.
    current.drawScaled(layer_, key.at.x, key.at.y, key.origin.x, key.origin.y, picture.width(),
                       picture.height(), static_cast<int>(std::lround(model.zoom() * 100.0f)));
    layerKey_ = key;
    layerValid_ = true;
    return &image;
}

void ViewPainter::paintSelection(const EditorViewModel& model, const Rect& clip) {
    if (!model.showsSelection()) {
        return;
    }
    RasterImage& target = *backBuffer_.image();
    const Rect r = model.toClientRect(model.selection());
    if (model.selectionState() == SelectionState::Moving) {
        // Shading darkens what is already in the buffer, so it is held to the clip: pixels outside
        // were not redrawn and would get darker with each partial repaint.
        shadeRect(target, intersectRects(r, clip), kMovingSelectionShade);
    }
    // The outline needs no clip, as its colours depend on position alone and drawing them again
    // changes nothing.
    dashedFrame(target, r, kSelectionColour, kSelectionLightColour, kSelectionDash);
}

void ViewPainter::paintFrame(const EditorViewModel& model) {
    const PhotoFrameState& frame = model.frameState();
    if (!frame.isOn() || frame.maskCanvas == nullptr || frame.paintCanvas == nullptr ||
        !frame.maskCanvas->hasPicture() || !frame.paintCanvas->hasPicture()) {
        return;
    }
    RasterImage& target = *backBuffer_.image();
    const Rect r = model.toClientRect(frame.frameRect);

    if (frame.isFixed()) {
        // Everything outside the frame, as four bands around it.
        const int bw = target.width();
        const int bh = target.height();
        // The four bands do not overlap, since a pixel shaded twice would be darker than its
        // neighbours: the upper and lower ones take the full width, the side ones only the rows
        // between. With r.top = −20 this band's corners are reversed, and shadeRect normalises it
        // to rows −20 to 0 and clips it to nothing.
        shadeRect(target, {0, 0, bw, r.top}, kFixedFrameShade);
        shadeRect(target, {0, r.bottom, bw, bh}, kFixedFrameShade);
        shadeRect(target, {0, std::max(r.top, 0), r.left, std::min(r.bottom, bh)},
                  kFixedFrameShade);
        shadeRect(target, {r.right, std::max(r.top, 0), bw, std::min(r.bottom, bh)},
                  kFixedFrameShade);
    }

    // A dragged frame is blended with the photo and outlined, and the return keeps the And and Or
    // steps for a frame at rest.
    if (frame.isMoving()) {
        paintDraggedFrame(frame, r);
        frameRect(target, r, kFrameDragColour);
        return;
    }
    PngImage scratch;
    const RasterImage* mask =
        stretchedTo(*frame.maskCanvas->image(), r.width(), r.height(), scratch);
    if (mask != nullptr) {
        // And has to come before Or: it blackens the photo where the frame covers it, and Or then
        // sets the frame's colours into that black.
        copyRect(target, r.left, r.top, *mask, 0, 0, r.width(), r.height(), RasterOp::And);
    }
    // This may overwrite the stretched mask, because both use the same scratch; the mask has
    // already been applied by now.
    const RasterImage* paint =
        stretchedTo(*frame.paintCanvas->image(), r.width(), r.height(), scratch);
    if (paint != nullptr) {
        // In a window at original size a photo byte of 100 becomes 100 & 251 = 96 and then 96 | 4
        // = 100. Where the mask is 0 the paint's own colour remains.
        copyRect(target, r.left, r.top, *paint, 0, 0, r.width(), r.height(), RasterOp::Or);
    }
}

void ViewPainter::paintDraggedFrame(const PhotoFrameState& frame, const Rect& r) {
    RasterImage& target = *backBuffer_.image();
    // Two scratch images are needed here, unlike in paintFrame, because the loop reads mask and
    // paint at the same time.
    PngImage maskScratch;
    PngImage paintScratch;
    const RasterImage* mask =
        stretchedTo(*frame.maskCanvas->image(), r.width(), r.height(), maskScratch);
    const RasterImage* paint =
        stretchedTo(*frame.paintCanvas->image(), r.width(), r.height(), paintScratch);
    // If either picture is unavailable or has fewer than three bytes per pixel, the blend is left
    // out, and paintFrame still draws the outline.
    if (mask == nullptr || paint == nullptr || mask->bytesPerPixel() < 3 ||
        paint->bytesPerPixel() < 3) {
        return;
    }
    const Rect c = intersectRects(r, {0, 0, target.width(), target.height()});
    // The mask is near-white (251) where the photo shows through and black where the frame
    // covers it, and the paint picture near-black (4) in those windows. Scaled down, both are
    // averages: the mask's level m says how much of a pixel is window, and the paint holds
    // the frame's colour for the rest plus 4 for the window's share. So
    // out = photo × (1 − covered / 2) + (paint − 4 × m / 251) / 2 with covered = 1 − m / 251,
    // which is the photo itself in a window and (photo + frame) / 2 on the frame.
    constexpr int kThrough = 251;
    constexpr int kWindowInk = 4;
    const int tb = target.bytesPerPixel();
    const int mb = mask->bytesPerPixel();
    const int pb = paint->bytesPerPixel();
    for (int y = c.top; y < c.bottom; ++y) {
        std::uint8_t* t = target.pixels() + static_cast<std::ptrdiff_t>(y) * target.rowBytes() +
                          static_cast<std::ptrdiff_t>(c.left) * tb;
        // Mask and paint are addressed relative to the frame. A frame with r.left = −15 starts at
        // client column 0 with its own column 15.
        const int sy = y - r.top;
        const std::uint8_t* m = mask->pixels() +
                                static_cast<std::ptrdiff_t>(sy) * mask->rowBytes() +
                                static_cast<std::ptrdiff_t>(c.left - r.left) * mb;
        const std::uint8_t* p = paint->pixels() +
                                static_cast<std::ptrdiff_t>(sy) * paint->rowBytes() +
                                static_cast<std::ptrdiff_t>(c.left - r.left) * pb;
        for (int x = c.left; x < c.right; ++x, t += tb, m += mb, p += pb) {
            for (int ch = 0; ch < 3; ++ch) {
                // The cap keeps a mask level above 251 from counting as more than a full window.
                const int through = std::min<int>(m[ch], kThrough);
                // The formula times 2 × 251, with 251 added for rounding. On the frame, m = 0,
                // photo 200 and paint 100 give 75551 / 502 = 150. In a window, m = 251 and paint 4
                // give 100651 / 502 = 200, the photo's own value.
                const int sum = t[ch] * (kThrough + through) + kThrough * p[ch] -
                                kWindowInk * through + kThrough;
                // The clamp is needed on both sides: photo 0 and paint 0 under a full window give
                // −1, and a bright paint value there would pass 255.
                t[ch] = static_cast<std::uint8_t>(std::clamp(sum / (2 * kThrough), 0, 255));
            }
        }
    }
}

void ViewPainter::shadeRect(RasterImage& image, const Rect& r, int alpha) {
    // Images other than 8-bit Rgb or Rgba are left unchanged, since the loops below take each
    // channel to be one byte with the three colours first.
    if (image.isEmpty() || image.bitsPerChannel() != 8 ||
        (image.format() != PixelFormat::Rgb && image.format() != PixelFormat::Rgba)) {
        return;
    }
    const Rect clipped = intersectRects(normalisedRect(r), {0, 0, image.width(), image.height()});
    if (clipped.isEmpty()) {
        return;
    }
    constexpr int kFull = 255 * 255;
    // An alpha of 0 keeps everything and 255 keeps 32385 of 65025, a little under half. With alpha
    // 100, keep is 52225 and a level of 200 becomes 161.
    const int keep = kFull - 128 * std::clamp(alpha, 0, 255);
    // v × keep / kFull, rounded, as (v × m + 2^15) >> 16: the same for every level when m is
    // chosen well, which is checked once per call; a table serves otherwise.
    std::array<std::uint8_t, 256> shaded{};
    for (int v = 0; v < 256; ++v) {
        shaded[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>((v * keep + kFull / 2) / kFull);
    }
    // The kept share as a fraction of 65536. With alpha 0 it is 65536 itself, and the shift
    // returns each level unchanged.
    const std::uint32_t m =
        static_cast<std::uint32_t>((static_cast<std::uint64_t>(keep) * 65536u + kFull / 2) / kFull);
    bool exact = true;
    for (std::uint32_t v = 0; v < 256 && exact; ++v) {
        // The table is the reference: one differing level is enough to send the Rgb loop to the
        // lookup, so both ways give the same picture. The largest product, 255 × 65536 + 32768,
        // fits in 32 bits.
        exact = ((v * m + 32768u) >> 16) == shaded[v];
    }
    const int step = image.bytesPerPixel();
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        std::uint8_t* p = image.pixels() + static_cast<std::ptrdiff_t>(y) * image.rowBytes() +
                          static_cast<std::ptrdiff_t>(clipped.left) * step;
        if (step == 3) {
            // Every byte of an Rgb row is a colour channel.
            const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(clipped.width()) * 3;
            if (exact) {
                for (std::ptrdiff_t i = 0; i < n; ++i) {
                    p[i] = static_cast<std::uint8_t>((p[i] * m + 32768u) >> 16);
                }
            } else {
                for (std::ptrdiff_t i = 0; i < n; ++i) {
                    p[i] = shaded[p[i]];
                }
            }
            continue;
        }
        // With four bytes per pixel only the first three are shaded, so the fourth keeps its
        // value.
        for (int x = clipped.left; x < clipped.right; ++x, p += step) {
            p[0] = shaded[p[0]];
            p[1] = shaded[p[1]];
            p[2] = shaded[p[2]];
        }
    }
}

} // namespace vekss
