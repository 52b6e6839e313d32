// SPDX-License-Identifier: GPL-3.0-or-later
#include "DibCanvas.h"

#include "PageFaults.h"

#include "PixelDrawing.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace vekss {

namespace {

// The largest memory a canvas takes; the picture's own buffer size is 32-bit.
constexpr std::int64_t kMaxCanvasBytes = std::numeric_limits<std::int32_t>::max();

// Returns null for a size that is not positive, a format without a pixel size, or a buffer above
// the limit. The size is worked out in 64 bits so that it can be compared with the limit before
// anything is allocated.
std::unique_ptr<std::uint8_t[]> zeroedMemory(PixelFormat format, int bits, int width, int height,
                                             std::int64_t& size) {
    size = 0;
    if (width <= 0 || height <= 0 || bytesPerPixel(format, bits) == 0) {
        return nullptr;
    }
    size = rowBytes(format, bits, width, true) * static_cast<std::int64_t>(height);
    if (size <= 0 || size > kMaxCanvasBytes) {
        return nullptr;
    }
    std::unique_ptr<std::uint8_t[]> memory = allocateForWriting(static_cast<std::size_t>(size));
    if (memory != nullptr) {
        std::memset(memory.get(), 0, static_cast<std::size_t>(size));
    }
    return memory;
}

} // namespace

// A borrowed picture that still shows the canvas's memory is reset here, so it must live longer
// than the canvas.
DibCanvas::~DibCanvas() {
    release();
}

// An owned picture is not reset, so the caller must destroy it or attach it anew at once, as
// release and init do. A borrowed picture that has since been given other pixels is left alone.
void DibCanvas::dropMemory() {
    // A borrowed picture must not keep pointing at memory that is about to go.
    if (image_ != nullptr && ownedImage_ == nullptr && memory_ != nullptr &&
        image_->pixels() == memory_.get()) {
        image_->reset();
    }
    memory_.reset();
}

void DibCanvas::release() {
    // Must come first: dropMemory reads image_ and ownedImage_ to tell a borrowed picture from an
    // owned one.
    dropMemory();
    ownedImage_.reset();
    image_ = nullptr;
}

// Needs image_ to be set. On failure the picture object stays with the canvas but is reset, so it
// shows no stale pixels.
bool DibCanvas::allocate(PixelFormat format, int bitsPerChannel, int width, int height) {
    std::int64_t size = 0;
    memory_ = zeroedMemory(format, bitsPerChannel, width, height, size);
    if (memory_ == nullptr) {
        image_->reset();
        return false;
    }
    image_->attach(format, width, height, bitsPerChannel,
                   {memory_.get(), static_cast<std::size_t>(size)});
    return true;
}

bool DibCanvas::init(std::unique_ptr<RasterImage> image, PixelFormat format, int bitsPerChannel,
                     int width, int height) {
    RasterImage* incoming = image.get();
    // The canvas may be handed the picture it already holds. Then only the memory goes, because
    // release would delete an owned picture that the argument also points to. A picture borrowed
    // until now becomes owned.
    if (incoming != nullptr && incoming == image_) {
        dropMemory();
        if (ownedImage_ != nullptr) {
            (void)image.release(); // the same object, already ours
        } else {
            ownedImage_ = std::move(image);
        }
    } else {
        release();
        ownedImage_ = std::move(image);
    }
    image_ = ownedImage_.get();
    if (image_ == nullptr) {
        return false;
    }
    return allocate(format, bitsPerChannel, width, height);
}

bool DibCanvas::init(RasterImage& image, PixelFormat format, int bitsPerChannel, int width,
                     int height) {
    if (&image == image_) {
        // Our own picture again: it stays owned (or borrowed) as it was, only the memory is new.
        dropMemory();
    } else {
        release();
        image_ = &image;
    }
    return allocate(format, bitsPerChannel, width, height);
}

// The source must not be the canvas's own picture, as init drops the old memory before the source
// is drawn.
bool DibCanvas::initFrom(std::unique_ptr<RasterImage> image, const RasterImage* source) {
    if (source == nullptr || source->isEmpty()) {
        return false;
    }
    if (!init(std::move(image), source->format(), source->bitsPerChannel(), source->width(),
              source->height())) {
        return false;
    }
    drawImage(*source, *this, 0, 0);
    return true;
}

bool DibCanvas::adopt(std::unique_ptr<RasterImage> image) {
    // The old picture goes before the new one is checked, so a refused picture leaves the canvas
    // empty.
    release();
    if (image == nullptr || image->isEmpty()) {
        return false;
    }
    memory_ = image->takeOwnedPixels();
    if (memory_ == nullptr) {
        return false;
    }
    ownedImage_ = std::move(image);
    image_ = ownedImage_.get();
    return true;
}

void DibCanvas::draw(DibCanvas& target, int x, int y) const {
    if (hasPicture()) {
        drawImage(*image_, target, x, y);
    }
}

int DibCanvas::drawScaled(DibCanvas& target, int dx, int dy, int sx, int sy, int sw, int sh,
                          int percent) const {
    if (image_ == nullptr) {
        return 0;
    }
    percent = std::clamp(percent, 10, 200);
    std::int64_t dw = sw;
    std::int64_t dh = sh;
    if (percent != 100) {
        // Division rounds down: 33 pixels at 150 % become 49. A width of 5 at 10 % would become 0
        // and is raised to 1.
        dw = std::max<std::int64_t>(std::int64_t{sw} * percent / 100, 1);
        dh = std::max<std::int64_t>(std::int64_t{sh} * percent / 100, 1);
    }
    // Because of that lower bound of 1, the size tests here matter only at 100 %.
    if (!hasPicture() || !target.hasPicture() || dw <= 0 || dh <= 0) {
        return 0;
    }
    stretchRect(*target.image(), dx, dy, static_cast<int>(dw), static_cast<int>(dh), *image_, sx,
                sy, sw, sh);
    return static_cast<int>(dh);
}

void DibCanvas::fill(int x, int y, int w, int h) {
    if (!hasPicture()) {
        return;
    }
    // The edges are added in 64 bits, as x + w can pass the 32-bit range: 2147483600 + 100 is cut
    // to 2147483647. A negative width or height counts as 0.
    const std::int64_t right = std::int64_t{x} + std::max(w, 0);
    const std::int64_t bottom = std::int64_t{y} + std::max(h, 0);
    fillRect(*image_,
             {x, y, static_cast<std::int32_t>(std::min<std::int64_t>(right, INT32_MAX)),
              static_cast<std::int32_t>(std::min<std::int64_t>(bottom, INT32_MAX))},
             image_->keyColour());
}

void DibCanvas::fillAll() {
    if (hasPicture()) {
        fill(0, 0, image_->width(), image_->height());
    }
}

bool DibCanvas::resizeCrop(int w, int h) {
    return resize(w, h, false);
}

bool DibCanvas::resizeScaled(int w, int h) {
    return resize(w, h, true);
}

// The new buffer is allocated before the picture is touched, so a failure leaves the canvas as it
// was. Then the old pixels are viewed through a second picture, the canvas's picture is attached
// to the new buffer, and the pixels are copied or resampled across.
bool DibCanvas::resize(int w, int h, bool stretch) {
    if (image_ == nullptr) {
        return false;
    }
    PixelFormat format = image_->format();
    int bits = image_->bitsPerChannel();
    if (bytesPerPixel(format, bits) == 0) {
        // A picture that was reset has no format left; the canvas's pictures are Rgb.
        format = PixelFormat::Rgb;
        bits = 8;
    } else if (!stretch && memory_ != nullptr && image_->pixels() == memory_.get() &&
               image_->width() == w && image_->height() == h) {
        // Cropping to the same size keeps every pixel: no new buffer (the profile sheet clears
        // its layers this way on every redraw). Like a new buffer, it has no key colour.
        image_->setKeyColour(kNoKeyMagenta);
        return true;
    }
    std::int64_t size = 0;
    std::unique_ptr<std::uint8_t[]> memory = zeroedMemory(format, bits, w, h, size);
    if (memory == nullptr) {
        return false;
    }
    // The old picture stays readable through a borrowed view until the copy is done.
    struct View final : RasterImage {
        ImageResult loadStream(std::FILE*) override { return ImageResult::OpenFailed; }
        ImageResult saveStream(std::FILE*) const override { return ImageResult::EncoderFailed; }
    } old;
    // Read before the attach below, after which the picture would show the new buffer.
    const bool hadPicture = !image_->isEmpty();
    if (hadPicture) {
        old.attach(format, image_->width(), image_->height(), bits, image_->pixelMemory());
    }
    // Keeps the old buffer alive until the function returns, since the view reads from it during
    // the copy.
    std::unique_ptr<std::uint8_t[]> oldMemory = std::move(memory_);
    memory_ = std::move(memory);
    image_->attach(format, w, h, bits, {memory_.get(), static_cast<std::size_t>(size)});
    if (hadPicture) {
        if (stretch) {
            stretchRect(*image_, 0, 0, w, h, old, 0, 0, old.width(), old.height());
        } else {
            // Cropping 100 x 50 to 60 x 80 copies 60 x 50 pixels; the lower 30 rows keep the zeros
            // of the new buffer.
            copyRect(*image_, 0, 0, old, 0, 0, std::min(w, old.width()), std::min(h, old.height()));
        }
    }
    return true;
}

// Kept with the canvas so that the picture class itself knows nothing of canvases.
void RasterImage::draw(DibCanvas& target, int x, int y) const {
    drawImage(*this, target, x, y);
}

void drawImage(const RasterImage& image, DibCanvas& target, int x, int y) {
    if (image.isEmpty() || !target.hasPicture()) {
        return;
    }
    // The whole source is passed on whatever x and y are; clipping to the target is left to
    // copyRect.
    copyRect(*target.image(), x, y, image, 0, 0, image.width(), image.height());
}

} // namespace vekss
