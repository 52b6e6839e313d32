// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RasterImage.h"

#include <cstdint>
#include <memory>

namespace vekss {

// A drawing surface: a picture whose pixel memory belongs to the canvas, so that drawing and
// the pixel helpers work on the same top-down, 4-byte-aligned blue-green-red rows. The
// canvas owns its picture object or only borrows it; either way the memory is the canvas's
// and the picture is attached to it without owning it.
class DibCanvas {
public:
    DibCanvas() = default;
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    // Replaces the picture and the memory: the old memory and an owned old picture go, and
    // the new picture is attached to fresh zeroed memory of width x height. False (and no
    // memory) when the size is not positive, too large or cannot be allocated.
    bool init(std::unique_ptr<RasterImage> image, PixelFormat format, int bitsPerChannel, int width,
              int height);
    // The same with a picture the canvas only borrows; handed the canvas's own picture, the
    // canvas keeps owning it.
    bool init(RasterImage& image, PixelFormat format, int bitsPerChannel, int width, int height);
    // init with the source's format and size, then the source drawn in at (0, 0). Nothing
    // when the source is missing or empty (the given picture is then dropped when owned).
    bool initFrom(std::unique_ptr<RasterImage> image, const RasterImage* source);
    // Takes a loaded picture whole: its pixel buffer becomes the canvas's memory, with no copy.
    // False (and no picture) when the picture is missing, empty or does not own its pixels.
    bool adopt(std::unique_ptr<RasterImage> image);

    RasterImage* image() { return image_; }
    const RasterImage* image() const { return image_; }
    // True when there is a picture with pixels to draw.
    bool hasPicture() const { return image_ != nullptr && !image_->isEmpty(); }
    int width() const { return image_ != nullptr ? image_->width() : 0; }
    int height() const { return image_ != nullptr ? image_->height() : 0; }

    // The whole picture at 1:1 into target with its top-left at (x, y).
    void draw(DibCanvas& target, int x, int y) const;
    // The source rectangle scaled by percent (clamped to 10 ... 200) into target at (dx, dy),
    // by area average when not 100 %. Returns the number of target rows the scaled
    // rectangle spans (dh), 0 without a picture.
    int drawScaled(DibCanvas& target, int dx, int dy, int sx, int sy, int sw, int sh,
                   int percent) const;
    // Paints the rectangle in the picture's key colour (its flag byte is ignored).
    void fill(int x, int y, int w, int h);
    void fillAll();
    // New memory of w x h keeping the old top-left part 1:1 (the rest is zero), or holding
    // the whole old picture resampled by area average. False, with nothing changed, without
    // a picture object or for a size that cannot hold pixels.
    bool resizeCrop(int w, int h);
    bool resizeScaled(int w, int h);
    // Drops the memory and an owned picture; a borrowed picture is reset so that it does
    // not point at freed memory.
    void release();

private:
    bool allocate(PixelFormat format, int bitsPerChannel, int width, int height);
    void dropMemory();
    bool resize(int w, int h, bool stretch);

    RasterImage* image_ = nullptr;
    std::unique_ptr<RasterImage> ownedImage_;
    std::unique_ptr<std::uint8_t[]> memory_;
};

// The whole picture at 1:1 into target with its top-left at (x, y), clipped; nothing when
// either side is empty.
void drawImage(const RasterImage& image, DibCanvas& target, int x, int y);

} // namespace vekss
