// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewPainter.h"

#include "core/PixelDrawing.h"
#include "core/PngImage.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vekss {

namespace {

// The whole of source resampled to w × h, or the source itself when the size is its own.
const RasterImage* stretchedTo(const RasterImage& source, int w, int h, PngImage& scratch) {
    if (w == source.width() && h == source.height()) {
        return &source;
    }
    if (w <= 0 || h <= 0 || !scratch.create(source.format(), w, h, source.bitsPerChannel())) {
        return nullptr;
    }
    stretchRect(scratch, 0, 0, w, h, source, 0, 0, source.width(), source.height());
    return &scratch;
}

} // namespace

ViewPainter::ViewPainter() {
    backBuffer_.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8,
                     EditorViewModel::kBlankWidth, EditorViewModel::kBlankHeight);
}

bool ViewPainter::resize(int width, int height) {
    if (width == backBuffer_.width() && height == backBuffer_.height()) {
        return true;
    }
    return backBuffer_.resizeCrop(width, height);
}

bool ViewPainter::paint(const EditorViewModel& model, const DibCanvas* current, bool hasRecord) {
    invalidatePicture();
    return paint(model, current, hasRecord, {0, 0, backBuffer_.width(), backBuffer_.height()});
}

bool ViewPainter::paint(const EditorViewModel& model, const DibCanvas* current, bool hasRecord,
                        const Rect& clip) {
    if (current == nullptr || !current->hasPicture() || !backBuffer_.hasPicture()) {
        return false;
    }
    RasterImage& target = *backBuffer_.image();
    const Rect c = intersectRects(normalisedRect(clip), {0, 0, target.width(), target.height()});
    if (c.isEmpty()) {
        return true;
    }
    if (!hasRecord) {
        fillRect(target, c, backgroundColour_);
        return true;
    }

    const ViewPoint origin = model.scrollOrigin();
    if (model.zoom() == 1.0f) {
        fillRect(target, c, backgroundColour_);
        copyRect(target, c.left, c.top, *current->image(), origin.x + c.left, origin.y + c.top,
                 c.width(), c.height());
    } else if (const RasterImage* layer = zoomedLayer(model, *current)) {
        copyRect(target, c.left, c.top, *layer, c.left, c.top, c.width(), c.height());
    } else {
        fillRect(target, c, backgroundColour_);
    }
    paintSelection(model, c);
    paintFrame(model);
    return true;
}

const RasterImage* ViewPainter::zoomedLayer(const EditorViewModel& model,
                                            const DibCanvas& current) {
    const RasterImage& picture = *current.image();
    const LayerKey key{picture.pixels(),     picture.width(),      picture.height(),
                       model.zoom(),         model.scrollOrigin(), backBuffer_.width(),
                       backBuffer_.height(), backgroundColour_};
    if (layerValid_ && key == layerKey_) {
        return layer_.image();
    }
    layerValid_ = false;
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
    current.drawScaled(layer_, 0, 0, key.origin.x, key.origin.y, picture.width(), picture.height(),
                       static_cast<int>(model.zoom() * 100.0f));
    layerKey_ = key;
    layerValid_ = true;
    return &image;
}

void ViewPainter::paintSelection(const EditorViewModel& model, const Rect& clip) {
    if ((model.selectionFlags & (kSelCreating | kSelPresent)) == 0) {
        return;
    }
    RasterImage& target = *backBuffer_.image();
    const Rect r = model.toClientRect(model.selection);
    if ((model.selectionFlags & kSelMoving) != 0) {
        shadeRect(target, intersectRects(r, clip), kMovingSelectionShade);
    }
    frameRect(target, r, kSelectionColour);
}

void ViewPainter::paintFrame(const EditorViewModel& model) {
    const PhotoFrameState& frame = model.frameState;
    if ((frame.flags & kFrameOn) == 0 || frame.maskCanvas == nullptr ||
        frame.paintCanvas == nullptr || !frame.maskCanvas->hasPicture() ||
        !frame.paintCanvas->hasPicture()) {
        return;
    }
    RasterImage& target = *backBuffer_.image();
    const Rect r = model.toClientRect(frame.frameRect);

    if ((frame.flags & kFrameFixed) != 0) {
        // Everything outside the frame, as four bands around it.
        const int bw = target.width();
        const int bh = target.height();
        shadeRect(target, {0, 0, bw, r.top}, kFixedFrameShade);
        shadeRect(target, {0, r.bottom, bw, bh}, kFixedFrameShade);
        shadeRect(target, {0, std::max(r.top, 0), r.left, std::min(r.bottom, bh)},
                  kFixedFrameShade);
        shadeRect(target, {r.right, std::max(r.top, 0), bw, std::min(r.bottom, bh)},
                  kFixedFrameShade);
    }

    PngImage scratch;
    if ((frame.flags & kFrameMoving) != 0) {
        const RasterImage* paint =
            stretchedTo(*frame.paintCanvas->image(), r.width(), r.height(), scratch);
        if (paint != nullptr) {
            alphaBlend(target, r.left, r.top, *paint, 0, 0, r.width(), r.height(), 128, true);
        }
        frameRect(target, r, kFrameDragColour);
        return;
    }
    const RasterImage* mask =
        stretchedTo(*frame.maskCanvas->image(), r.width(), r.height(), scratch);
    if (mask != nullptr) {
        copyRect(target, r.left, r.top, *mask, 0, 0, r.width(), r.height(), RasterOp::And);
    }
    const RasterImage* paint =
        stretchedTo(*frame.paintCanvas->image(), r.width(), r.height(), scratch);
    if (paint != nullptr) {
        copyRect(target, r.left, r.top, *paint, 0, 0, r.width(), r.height(), RasterOp::Or);
    }
}

void ViewPainter::shadeRect(RasterImage& image, const Rect& r, int alpha) {
    if (image.isEmpty() || image.bitsPerChannel() != 8 ||
        (image.format() != PixelFormat::Rgb && image.format() != PixelFormat::Rgba)) {
        return;
    }
    const Rect clipped = intersectRects(normalisedRect(r), {0, 0, image.width(), image.height()});
    if (clipped.isEmpty()) {
        return;
    }
    constexpr int kFull = 255 * 255;
    const int keep = kFull - 128 * std::clamp(alpha, 0, 255);
    // v × keep / kFull, rounded, as (v × m + 2^15) >> 16: the same for every level when m is
    // chosen well, which is checked once per call; a table serves otherwise.
    std::array<std::uint8_t, 256> shaded{};
    for (int v = 0; v < 256; ++v) {
        shaded[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>((v * keep + kFull / 2) / kFull);
    }
    const std::uint32_t m =
        static_cast<std::uint32_t>((static_cast<std::uint64_t>(keep) * 65536u + kFull / 2) / kFull);
    bool exact = true;
    for (std::uint32_t v = 0; v < 256 && exact; ++v) {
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
        for (int x = clipped.left; x < clipped.right; ++x, p += step) {
            p[0] = shaded[p[0]];
            p[1] = shaded[p[1]];
            p[2] = shaded[p[2]];
        }
    }
}

} // namespace vekss
