// SPDX-License-Identifier: GPL-3.0-or-later
#include "RasterImage.h"

#include "PageFaults.h"

#include "AtomicFile.h"
#include "RegularFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vekss {

// Holds a picture's pixel memory, owned or borrowed, and copies or recolours pixels. create() and
// attach() both go through startOver(), which gives up the old picture before the new shape is
// stored. The reset() on that path may park a small owned buffer as the spare, which the next
// create() of the same size picks up. Files pass through the loadStream() and saveStream() of
// derived classes. The blits and recolourings step by rowBytes(), so their buffers need 4-byte
// aligned rows.
int bytesPerPixel(PixelFormat format, int bitsPerChannel) {
    int bytes = 0;
    switch (format) {
    case PixelFormat::Rgb:
        bytes = 3 * bitsPerChannel / 8;
        break;
    case PixelFormat::Rgba:
        bytes = 4 * bitsPerChannel / 8;
        break;
    case PixelFormat::Indexed:
        bytes = bitsPerChannel / 8;
        break;
    case PixelFormat::Packed16:
        return 2;
    default:
        return 0;
    }
    return bytes < 1 ? 0 : bytes;
}

std::int64_t rowBytes(PixelFormat format, int bitsPerChannel, std::int64_t width, bool aligned) {
    std::int64_t bytes = width * bytesPerPixel(format, bitsPerChannel);
    if (aligned) {
        // Rounds up to a multiple of 4: five 8-bit Rgb pixels take 15 bytes, so the row takes 16.
        bytes = (bytes + 3) & ~std::int64_t{3};
    }
    return bytes;
}

RasterImage::~RasterImage() = default;

void RasterImage::releasePixels() {
    if (owned_ != nullptr && keepsBuffer_ && bufferSize_ <= kReusedBufferBytes) {
        spare_ = std::move(owned_);
        spareSize_ = bufferSize_;
        // The allocation can exceed bufferSize_ when create() was given minimumBytes, so its true
        // size is noted before pixels_ is cleared.
        spareAllocated_ = pixels_.size();
    }
    owned_.reset();
    pixels_ = {};
}

void RasterImage::dropKeptBuffers() {
    spare_.reset();
    spareSize_ = 0;
    spareAllocated_ = 0;
}

// Only ownership moves: pixels_ still points at the buffer, but a later reset() neither frees it
// nor keeps it as the spare.
std::unique_ptr<std::uint8_t[]> RasterImage::takeOwnedPixels() {
    return std::move(owned_);
}

void RasterImage::keepBufferForReuse(bool keep) {
    keepsBuffer_ = keep;
    if (!keep) {
        // The qualified call bypasses any override, so only this class's spare is dropped here.
        RasterImage::dropKeptBuffers();
    }
}

void RasterImage::reset() {
    // Must come before bufferSize_ is cleared, since the spare is labelled with that size.
    releasePixels();
    width_ = 0;
    height_ = 0;
    format_ = PixelFormat::None;
    bitsPerChannel_ = 0;
    bufferSize_ = 0;
    keyColour_ = kNoKeyMagenta;
}

int RasterImage::rowBytes() const {
    return static_cast<int>(vekss::rowBytes(format_, bitsPerChannel_, width_, true));
}

ImageResult RasterImage::loadFile(const std::string& path) {
    const FileHandle file = openRegularFile(path);
    if (!file) {
        return ImageResult::OpenFailed;
    }
    return loadStream(file.get());
}

ImageResult RasterImage::loadMemory(const std::uint8_t*, std::size_t) {
    return ImageResult::Ok;
}

ImageResult RasterImage::saveFile(const std::string& path) const {
    // Through a temporary file: a failed save keeps whatever file was there.
    AtomicFile file(path);
    if (!file.open()) {
        return ImageResult::OpenFailed;
    }
    const ImageResult result = saveStream(file.stream());
    if (result != ImageResult::Ok) {
        return result;
    }
    // A failed commit gives the same code as a failed encoder, so callers cannot tell them apart.
    return file.commit() ? ImageResult::Ok : ImageResult::EncoderFailed;
}

// A filled picture loses its key colour through reset(), while an empty one keeps it; set the key
// after create() or attach() to be sure of it.
void RasterImage::startOver(PixelFormat format, int width, int height, int bitsPerChannel) {
    if (!isEmpty()) {
        reset();
    }
    format_ = format;
    width_ = width;
    height_ = height;
    bitsPerChannel_ = static_cast<std::int16_t>(bitsPerChannel);
}

// On false the picture has no pixels but already carries the refused width and height. On true the
// pixel values are unset: a reused buffer still holds old bytes.
bool RasterImage::create(PixelFormat format, int width, int height, int bitsPerChannel,
                         std::size_t minimumBytes) {
    startOver(format, width, height, bitsPerChannel);
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Buffers are addressed with 32-bit sizes; larger pictures are refused.
    constexpr std::int64_t kMaxBytes = std::numeric_limits<std::int32_t>::max();
    const std::int64_t stride = vekss::rowBytes(format, bitsPerChannel, width, true);
    // Dividing the limit avoids forming an oversized product. For 30000 x 30000 Rgba at 8 bits,
    // the stride of 120000 exceeds 2147483647 / 30000 = 71582, so it is refused.
    if (stride <= 0 || stride > kMaxBytes / height) {
        return false;
    }
    const std::int64_t size = stride * height;
    if (minimumBytes > static_cast<std::size_t>(kMaxBytes)) {
        return false;
    }
    const std::size_t needed = std::max(static_cast<std::size_t>(size), minimumBytes);
    std::size_t allocated = needed;
    // The picture size must match exactly, and the allocation must also cover minimumBytes.
    if (spare_ != nullptr && spareSize_ == size && spareAllocated_ >= needed) {
        owned_ = std::move(spare_);
        allocated = spareAllocated_;
    } else {
        // An unsuitable spare is freed first, so both buffers never exist at once.
        spare_.reset();
        owned_ = allocateForWriting(needed);
    }
    spareSize_ = 0;
    spareAllocated_ = 0;
    if (owned_ == nullptr) {
        return false;
    }
    pixels_ = {owned_.get(), allocated};
    bufferSize_ = static_cast<std::uint32_t>(size);
    return true;
}

// The old pixels are given up first, so the span must not point into memory this picture still
// owns. bufferSize_ stays 0 for borrowed memory.
void RasterImage::attach(PixelFormat format, int width, int height, int bitsPerChannel,
                         std::span<std::uint8_t> pixels) {
    startOver(format, width, height, bitsPerChannel);
    pixels_ = pixels;
    bufferSize_ = 0;
}

// False means only that this picture is empty; an empty source counts as done, with nothing
// copied.
bool RasterImage::blitFrom(const RasterImage& source, int dx, int dy, int sx, int sy, int w, int h,
                           bool useKey) {
    if (isEmpty()) {
        return false;
    }
    if (source.isEmpty()) {
        return true;
    }
    // Setting the top byte switches the key off: 0x00FF00FF becomes 0xFFFF00FF, which keyInForce()
    // rejects.
    blitRect(pixels_.data(), width_, height_, format_, source.pixels(), source.width(),
             source.height(), source.format(), dx, dy, sx, sy, w, h,
             useKey ? source.keyColour() : (source.keyColour() | 0xFF000000u));
    return true;
}

bool RasterImage::blitAll(const RasterImage& source, int dx, int dy, bool useKey) {
    return blitFrom(source, dx, dy, 0, 0, source.width(), source.height(), useKey);
}

namespace {

bool isBlittable(PixelFormat format) {
    return format == PixelFormat::Rgb || format == PixelFormat::Rgba;
}

} // namespace

// Both buffers are taken as 8 bits per channel, and source and destination rows must not overlap.
// Other formats and null buffers are ignored.
void blitRect(std::uint8_t* dst, int dstWidth, int dstHeight, PixelFormat dstFormat,
              const std::uint8_t* src, int srcWidth, int srcHeight, PixelFormat srcFormat, int dx,
              int dy, int sx, int sy, int w, int h, std::uint32_t key) {
    if (dst == nullptr || src == nullptr || !isBlittable(dstFormat) || !isBlittable(srcFormat)) {
        return;
    }
    // Work in 64 bits: offsets and extents come from callers and may be extreme.
    std::int64_t x0 = dx, y0 = dy, x1 = sx, y1 = sy, cw = w, ch = h;
    // Cutting the left edge moves the source along: dx = -3, sx = 0, w = 10 becomes x0 = 0, x1 =
    // 3, cw = 7.
    if (x0 < 0) {
        x1 -= x0, cw += x0, x0 = 0;
    }
    if (y0 < 0) {
        y1 -= y0, ch += y0, y0 = 0;
    }
    // Negative source offsets are a caller error; clip them the same way rather than read
    // before the buffer.
    if (x1 < 0) {
        // This can only move x0 to the right, so the destination start cut above stays
        // non-negative.
        x0 -= x1, cw += x1, x1 = 0;
    }
    if (y1 < 0) {
        y0 -= y1, ch += y1, y1 = 0;
    }
    cw = std::min({std::int64_t{dstWidth} - x0, std::int64_t{srcWidth} - x1, cw});
    ch = std::min({std::int64_t{dstHeight} - y0, std::int64_t{srcHeight} - y1, ch});
    if (cw <= 0 || ch <= 0) {
        return;
    }
    const int dbpp = bytesPerPixel(dstFormat, 8);
    const int sbpp = bytesPerPixel(srcFormat, 8);
    const std::int64_t dstride = vekss::rowBytes(dstFormat, 8, dstWidth, true);
    const std::int64_t sstride = vekss::rowBytes(srcFormat, 8, srcWidth, true);
    const bool useKey = keyInForce(key);

    for (std::int64_t row = 0; row < ch; ++row) {
        std::uint8_t* d = dst + (y0 + row) * dstride + x0 * dbpp;
        const std::uint8_t* s = src + (y1 + row) * sstride + x1 * sbpp;
        // Equal pixel sizes mean equal formats here, so whole rows can be copied, alpha included.
        if (!useKey && dbpp == sbpp) {
            std::memcpy(d, s, static_cast<std::size_t>(cw * dbpp));
            continue;
        }
        for (std::int64_t col = 0; col < cw; ++col, d += dbpp, s += sbpp) {
            // A key-coloured source pixel leaves the destination as it was; source alpha plays no
            // part in the match.
            if (useKey && s[0] == keyBlue(key) && s[1] == keyGreen(key) && s[2] == keyRed(key)) {
                continue;
            }
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            if (dstFormat == PixelFormat::Rgba) {
                d[3] = srcFormat == PixelFormat::Rgba ? s[3] : 0;
            }
        }
    }
}

namespace {

// Calls fn at the start of each pixel, skipping row padding. Pixels under 3 bytes are refused
// because the callbacks touch three colour bytes.
template <typename PixelFn>
void forEachPixel(std::uint8_t* buffer, int width, int height, PixelFormat format, int bits,
                  PixelFn fn) {
    const int bpp = bytesPerPixel(format, bits);
    if (buffer == nullptr || bpp < 3 || width <= 0 || height <= 0) {
        return;
    }
    const std::int64_t stride = vekss::rowBytes(format, bits, width, true);
    for (std::int64_t y = 0; y < height; ++y) {
        std::uint8_t* p = buffer + y * stride;
        for (int x = 0; x < width; ++x, p += bpp) {
            fn(p);
        }
    }
}

// The colour's top byte is ignored, so kMagentaKey and kNoKeyMagenta match the same pixels.
bool pixelEquals(const std::uint8_t* p, std::uint32_t colour) {
    return p[0] == keyBlue(colour) && p[1] == keyGreen(colour) && p[2] == keyRed(colour);
}

void setPixel(std::uint8_t* p, std::uint32_t colour) {
    p[0] = keyBlue(colour);
    p[1] = keyGreen(colour);
    p[2] = keyRed(colour);
}

} // namespace

void replaceColour(std::uint8_t* buffer, int width, int height, PixelFormat format, int bits,
                   std::uint32_t from, std::uint32_t to) {
    forEachPixel(buffer, width, height, format, bits, [&](std::uint8_t* p) {
        if (pixelEquals(p, from)) {
            setPixel(p, to);
        }
    });
}

// Pixels that do not match turn black, leaving a two-colour mask: with to = 0x00FFFFFF, matches
// are white. An Rgba picture keeps its alpha.
void maskColour(std::uint8_t* buffer, int width, int height, PixelFormat format, int bits,
                std::uint32_t from, std::uint32_t to) {
    forEachPixel(buffer, width, height, format, bits,
                 [&](std::uint8_t* p) { setPixel(p, pixelEquals(p, from) ? to : 0u); });
}

} // namespace vekss
