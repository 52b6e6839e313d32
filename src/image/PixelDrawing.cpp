// SPDX-License-Identifier: GPL-3.0-or-later
#include "PixelDrawing.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace vekss {

namespace {

// Draws straight into the pixel memory of 8-bit Rgb and Rgba pictures: fills, frames, copies,
// raster operations, scaling, alpha blending and coverage masks. Apart from frameRect, which is
// built from fills, the drawing functions silently turn away pictures this check refuses, then cut
// the request down in 64-bit arithmetic before touching memory. Scaling runs from stretchRect
// through cutSourceAxis to areaAverage, which picks one of two builds of the same passes; requests
// at equal size go to copyRect instead. The shared state is the switch set by
// useGenericAreaAverage and the processor test cached in areaAverage.
bool isDrawable(const RasterImage& image) {
    return !image.isEmpty() && image.bitsPerChannel() == 8 && image.width() > 0 &&
           image.height() > 0 &&
           (image.format() == PixelFormat::Rgb || image.format() == PixelFormat::Rgba);
}

// No bounds check: x and y must already be clipped. They are 64-bit so that the byte offset is
// computed in 64 bits too.
std::uint8_t* pixelAt(RasterImage& image, std::int64_t x, std::int64_t y) {
    return image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
}

const std::uint8_t* pixelAt(const RasterImage& image, std::int64_t x, std::int64_t y) {
    return image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
}

// A 1:1 area between two pictures after clipping to both; empty when w or h is 0.
struct CopyArea {
    std::int64_t dx, dy, sx, sy, w, h;
};

CopyArea clipCopy(const RasterImage& dst, const RasterImage& src, std::int64_t dx, std::int64_t dy,
                  std::int64_t sx, std::int64_t sy, std::int64_t w, std::int64_t h) {
    // Cutting the start of one side moves the start of the other by the same amount, so the pixel
    // pairing is kept. With d = -3, s = 0 and extent = 10 this gives d = 0, s = 3, extent = 7; the
    // far ends are then limited by both sizes.
    const auto clipAxis = [](std::int64_t& d, std::int64_t& s, std::int64_t& extent,
                             std::int64_t dstSize, std::int64_t srcSize) {
        if (d < 0) {
            s -= d, extent += d, d = 0;
        }
        if (s < 0) {
            d -= s, extent += s, s = 0;
        }
        extent = std::max<std::int64_t>(0, std::min({extent, dstSize - d, srcSize - s}));
    };
    clipAxis(dx, sx, w, dst.width(), src.width());
    clipAxis(dy, sy, h, dst.height(), src.height());
    // Both extents go to zero together, so callers need to test w alone.
    if (w == 0 || h == 0) {
        w = h = 0;
    }
    return {dx, dy, sx, sy, w, h};
}

// Intersection of a rectangle with the picture, in 64 bits.
struct Area {
    std::int64_t x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Area clipToImage(const RasterImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                 std::int64_t y1) {
    return {std::max<std::int64_t>(x0, 0), std::max<std::int64_t>(y0, 0),
            std::min<std::int64_t>(x1, image.width()), std::min<std::int64_t>(y1, image.height())};
}

void writeColour(std::uint8_t* p, std::uint32_t colour) {
    p[0] = keyBlue(colour);
    p[1] = keyGreen(colour);
    p[2] = keyRed(colour);
}

// Fixed-point taps of the area average along one axis. Output i of an extent of
// outSize covers the source interval [i * inSize, (i + 1) * inSize) in units of 1 / outSize
// source pixel. Weights are 16-bit fractions taken as differences of the rounded cumulative
// coverage, so each output's weights add up to exactly 65536 and the rounding errors do not
// pile up along the taps.
struct AxisTaps {
    std::vector<std::int32_t> first; // first source index of each output, relative
    std::vector<std::int32_t> count; // taps of each output
    std::vector<std::uint32_t> weights;
    std::vector<std::size_t> offset; // start of each output's weights
    std::int64_t low = 0;            // lowest source index used
    std::int64_t high = 0;           // one past the highest
};

constexpr std::uint32_t kWeightOne = 65536;
// Vertical weights are one bit shorter so that they fit 16 bits, which lets the compiler
// turn the vertical pass into 16 x 16 -> 32-bit vector multiplies.
constexpr std::uint32_t kVerticalOne = 32768;

// Builds the taps for outputs outBegin to outEnd - 1 of the full extent outSize; both sizes must
// be positive. For inSize 3 and outSize 2, output 0 covers [0, 3) in half pixels: source 0 counts
// 2 of 3 and source 1 counts 1 of 3, giving weights 43691 and 21845, which add up to 65536.
AxisTaps makeTaps(std::int64_t inSize, std::int64_t outSize, std::int64_t outBegin,
                  std::int64_t outEnd, std::uint32_t one = kWeightOne) {
    AxisTaps taps;
    const auto outputs = static_cast<std::size_t>(outEnd - outBegin);
    taps.first.reserve(outputs);
    taps.count.reserve(outputs);
    taps.offset.reserve(outputs);
    // Starts at the upper limit so that the first output's j0 replaces it.
    taps.low = inSize;
    for (std::int64_t i = outBegin; i < outEnd; ++i) {
        const std::int64_t start = i * inSize;
        const std::int64_t end = start + inSize;
        const std::int64_t j0 = start / outSize;
        const std::int64_t j1 = (end + outSize - 1) / outSize; // exclusive
        taps.first.push_back(static_cast<std::int32_t>(j0));
        taps.count.push_back(static_cast<std::int32_t>(j1 - j0));
        taps.offset.push_back(taps.weights.size());
        std::uint32_t previous = 0;
        for (std::int64_t j = j0; j < j1; ++j) {
            const std::int64_t covered = std::min((j + 1) * outSize, end) - start;
            // The last tap has covered equal to inSize, so its boundary is exactly one, and the
            // differences therefore sum to one whatever the roundings before it were.
            const auto boundary = static_cast<std::uint32_t>((covered * one + inSize / 2) / inSize);
            taps.weights.push_back(boundary - previous);
            previous = boundary;
        }
        taps.low = std::min(taps.low, j0);
        taps.high = std::max(taps.high, j1);
    }
    return taps;
}

// Horizontal taps laid out for a fixed count per output: every output gets taps weights,
// the missing ones 0 (they read zero padding past the filtered columns, which adds nothing).
struct PaddedTaps {
    int taps = 0;
    std::vector<std::int32_t> first; // relative to the filtered columns' start
    std::vector<std::uint32_t> weights;
};

// The widest output sets the common count. With counts 2 and 3, taps becomes 3 and the first
// output gets a third weight of 0, so its sum is unchanged. colBegin is subtracted because the
// horizontal pass indexes filtered columns, not source columns.
PaddedTaps padTaps(const AxisTaps& across, std::int64_t colBegin) {
    PaddedTaps padded;
    for (std::int32_t count : across.count) {
        padded.taps = std::max(padded.taps, static_cast<int>(count));
    }
    const std::size_t outputs = across.first.size();
    padded.first.resize(outputs);
    padded.weights.assign(outputs * static_cast<std::size_t>(padded.taps), 0);
    for (std::size_t i = 0; i < outputs; ++i) {
        padded.first[i] = static_cast<std::int32_t>(across.first[i] - colBegin);
        for (std::int32_t t = 0; t < across.count[i]; ++t) {
            padded
                .weights[i * static_cast<std::size_t>(padded.taps) + static_cast<std::size_t>(t)] =
                across.weights[across.offset[i] + t];
        }
    }
    return padded;
}

#if defined(__GNUC__) && !defined(__clang__)
// The trailing comma belongs to the macro, so it can stand before another attribute and disappear
// completely where the compiler does not take optimize.
#define VEKSS_OPTIMISE_O3 optimize("O3"),
#else
#define VEKSS_OPTIMISE_O3
#endif

namespace generic {
#define VEKSS_PASS_TARGET
#define VEKSS_PASS_VECTORISE __attribute__((VEKSS_OPTIMISE_O3 unused))
#include "AreaAveragePasses.inc"
#undef VEKSS_PASS_TARGET
#undef VEKSS_PASS_VECTORISE
} // namespace generic

#if defined(__x86_64__)
// The same passes for processors with AVX2, chosen at run time.
namespace avx2 {
#define VEKSS_PASS_TARGET __attribute__((target("avx2")))
#define VEKSS_PASS_VECTORISE __attribute__((VEKSS_OPTIMISE_O3 target("avx2")))
#include "AreaAveragePasses.inc"
#undef VEKSS_PASS_TARGET
#undef VEKSS_PASS_VECTORISE
} // namespace avx2
#endif

// Atomic because the switch may be changed while another thread draws. areaAverage reads it once
// per call, so a call already under way keeps the passes it started with.
std::atomic<bool> genericAreaAverageOnly{false};

// The source rectangle must lie inside src and all extents must be positive, which stretchRect
// ensures. It does not clip the destination rectangle, so that one may still reach past dst when
// it gets here.
void areaAverage(RasterImage& dst, std::int64_t dx, std::int64_t dy, std::int64_t dw,
                 std::int64_t dh, const RasterImage& src, std::int64_t sx, std::int64_t sy,
                 std::int64_t sw, std::int64_t sh) {
#if defined(__x86_64__)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2 && !genericAreaAverageOnly) {
        avx2::areaAverage(dst, dx, dy, dw, dh, src, sx, sy, sw, sh);
        return;
    }
#endif
    generic::areaAverage(dst, dx, dy, dw, dh, src, sx, sy, sw, sh);
}

// Cuts [start, start + extent) of the source to [0, size) and maps the cut onto the
// destination extent in proportion; false when nothing is left.
bool cutSourceAxis(std::int64_t& d, std::int64_t& dExtent, std::int64_t& s, std::int64_t& sExtent,
                   std::int64_t size) {
    const std::int64_t s0 = std::max<std::int64_t>(s, 0);
    const std::int64_t s1 = std::min<std::int64_t>(s + sExtent, size);
    if (s1 <= s0) {
        return false;
    }
    if (s0 == s && s1 == s + sExtent) {
        return true;
    }
    const std::int64_t d0 = d + (s0 - s) * dExtent / sExtent;
    const std::int64_t d1 = d + (s1 - s) * dExtent / sExtent;
    // A thin remaining strip can round to no destination pixels at all when shrinking; later steps
    // need a positive extent.
    if (d1 <= d0) {
        return false;
    }
    d = d0, dExtent = d1 - d0, s = s0, sExtent = s1 - s0;
    return true;
}

} // namespace

void fillRect(RasterImage& image, const Rect& rect, std::uint32_t colour) {
    if (!isDrawable(image)) {
        return;
    }
    const Area area = clipToImage(image, rect.left, rect.top, rect.right, rect.bottom);
    if (area.empty()) {
        return;
    }
    const int bpp = image.bytesPerPixel();
    if (bpp != 3) {
        // Only the colour bytes are written: a fourth byte keeps its own value.
        for (std::int64_t y = area.y0; y < area.y1; ++y) {
            std::uint8_t* p = pixelAt(image, area.x0, y);
            for (std::int64_t x = area.x0; x < area.x1; ++x, p += bpp) {
                writeColour(p, colour);
            }
        }
        return;
    }
    // The first row pixel by pixel, the others copied from it.
    std::uint8_t* first = pixelAt(image, area.x0, area.y0);
    std::uint8_t* p = first;
    for (std::int64_t x = area.x0; x < area.x1; ++x, p += bpp) {
        writeColour(p, colour);
    }
    // Ends at the last painted pixel, so the row's alignment padding is not copied.
    const auto span = static_cast<std::size_t>(p - first);
    for (std::int64_t y = area.y0 + 1; y < area.y1; ++y) {
        std::memcpy(pixelAt(image, area.x0, y), first, span);
    }
}

void frameRect(RasterImage& image, const Rect& rect, std::uint32_t colour, int thickness) {
    if (rect.isEmpty() || thickness <= 0) {
        return;
    }
    // Limiting the thickness keeps the strips inside the rectangle. They may still overlap: a 20 x
    // 6 rectangle with thickness 4 paints rows 0 to 3 and 2 to 5, and the side strips run from 4
    // to 2, which fillRect takes as empty.
    const std::int32_t t = std::min({thickness, rect.width(), rect.height()});
    fillRect(image, {rect.left, rect.top, rect.right, rect.top + t}, colour);
    fillRect(image, {rect.left, rect.bottom - t, rect.right, rect.bottom}, colour);
    fillRect(image, {rect.left, rect.top + t, rect.left + t, rect.bottom - t}, colour);
    fillRect(image, {rect.right - t, rect.top + t, rect.right, rect.bottom - t}, colour);
}

void copyRect(RasterImage& dst, int dx, int dy, const RasterImage& src, int sx, int sy, int w,
              int h, RasterOp op) {
    if (!isDrawable(dst) || !isDrawable(src)) {
        return;
    }
    const CopyArea a = clipCopy(dst, src, dx, dy, sx, sy, w, h);
    if (a.w == 0) {
        return;
    }
    if (op == RasterOp::Copy) {
        // A non-empty clipped area lies inside both pictures, so its values fit int again. The
        // 0xFF top byte of the key asks for a plain copy, as in RasterImage::blitFrom.
        blitRect(dst.pixels(), dst.width(), dst.height(), dst.format(), src.pixels(), src.width(),
                 src.height(), src.format(), static_cast<int>(a.dx), static_cast<int>(a.dy),
                 static_cast<int>(a.sx), static_cast<int>(a.sy), static_cast<int>(a.w),
                 static_cast<int>(a.h), 0xFF000000u);
        return;
    }
    const int dbpp = dst.bytesPerPixel();
    const int sbpp = src.bytesPerPixel();
    // Two Rgba pictures combine all four bytes. With mixed formats the three colour bytes take
    // part and the alpha of an Rgba destination stays as it is.
    const int channels = dbpp == sbpp ? dbpp : 3;
    for (std::int64_t y = 0; y < a.h; ++y) {
        std::uint8_t* d = pixelAt(dst, a.dx, a.dy + y);
        const std::uint8_t* s = pixelAt(src, a.sx, a.sy + y);
        for (std::int64_t x = 0; x < a.w; ++x, d += dbpp, s += sbpp) {
            for (int c = 0; c < channels; ++c) {
                d[c] = op == RasterOp::And ? (d[c] & s[c]) : (d[c] | s[c]);
            }
        }
    }
}

void stretchRect(RasterImage& dst, int dx, int dy, int dw, int dh, const RasterImage& src, int sx,
                 int sy, int sw, int sh) {
    if (!isDrawable(dst) || !isDrawable(src) || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    std::int64_t x = dx, y = dy, w = dw, h = dh, u = sx, v = sy, uw = sw, vh = sh;
    // Cutting comes before the size comparison below: a 1:1 request that reaches outside the
    // source is still 1:1 after the cut and takes the exact copy.
    if (!cutSourceAxis(x, w, u, uw, src.width()) || !cutSourceAxis(y, h, v, vh, src.height())) {
        return;
    }
    if (w == uw && h == vh) {
        copyRect(dst, static_cast<int>(x), static_cast<int>(y), src, static_cast<int>(u),
                 static_cast<int>(v), static_cast<int>(w), static_cast<int>(h));
        return;
    }
    areaAverage(dst, x, y, w, h, src, u, v, uw, vh);
}

void useGenericAreaAverage(bool only) {
    genericAreaAverageOnly = only;
}

void alphaBlend(RasterImage& dst, int dx, int dy, const RasterImage& src, int sx, int sy, int w,
                int h, std::uint8_t constantAlpha, bool perPixelAlpha) {
    if (!isDrawable(dst) || !isDrawable(src)) {
        return;
    }
    const CopyArea a = clipCopy(dst, src, dx, dy, sx, sy, w, h);
    if (a.w == 0) {
        return;
    }
    const int dbpp = dst.bytesPerPixel();
    const int sbpp = src.bytesPerPixel();
    // An Rgb source has no alpha byte to read, so perPixelAlpha is ignored for it and the constant
    // alpha applies alone.
    const bool usePixelAlpha = perPixelAlpha && sbpp == 4;
    const int channels = dbpp == sbpp ? dbpp : 3;
    const std::uint32_t ca = constantAlpha;
    for (std::int64_t y = 0; y < a.h; ++y) {
        std::uint8_t* d = pixelAt(dst, a.dx, a.dy + y);
        const std::uint8_t* s = pixelAt(src, a.sx, a.sy + y);
        for (std::int64_t x = 0; x < a.w; ++x, d += dbpp, s += sbpp) {
            // Weight left to the destination, out of 255 * 255.
            const std::uint32_t keep = usePixelAlpha ? 255 * 255 - s[3] * ca : 255 * (255 - ca);
            for (int c = 0; c < channels; ++c) {
                // Everything is scaled by 255 * 255, with half of that added to round. Source 200
                // over 100 at constant alpha 128 gives keep = 32385 and (6528000 + 3238500 +
                // 32512) / 65025 = 150. The largest possible sum stays well within 32 bits.
                const std::uint32_t value =
                    (s[c] * ca * 255 + d[c] * keep + 255 * 255 / 2) / (255 * 255);
                // The limit matters with per-pixel alpha when a source colour is larger than its
                // alpha: the two shares can then add up to more than 255.
                d[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
            }
        }
    }
}

void blendCoverage(RasterImage& dst, int x, int y, const std::uint8_t* coverage, int width,
                   int height, int pitch, std::uint32_t colour, const Rect& clip) {
    if (!isDrawable(dst) || coverage == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // The far edges are added in 64 bits because x + width can overflow int. The mask is then
    // entered at the clipped corner, still counted from the unclipped x and y.
    Area area =
        clipToImage(dst, std::max<std::int64_t>(x, clip.left), std::max<std::int64_t>(y, clip.top),
                    std::min<std::int64_t>(std::int64_t{x} + width, clip.right),
                    std::min<std::int64_t>(std::int64_t{y} + height, clip.bottom));
    if (area.empty()) {
        return;
    }
    const int bpp = dst.bytesPerPixel();
    const int target[3] = {keyBlue(colour), keyGreen(colour), keyRed(colour)};
    for (std::int64_t py = area.y0; py < area.y1; ++py) {
        const std::uint8_t* m = coverage + (py - y) * pitch + (area.x0 - x);
        std::uint8_t* d = pixelAt(dst, area.x0, py);
        for (std::int64_t px = area.x0; px < area.x1; ++px, ++m, d += bpp) {
            const int cover = *m;
            if (cover == 0) {
                continue;
            }
            // Signed division drops the fraction towards zero, so the rounding term takes the sign
            // of the difference. Going from 200 to 100 at coverage 128 gives (-12800 - 127) / 255
            // = -50, hence 150. Coverage 255 lands exactly on the target, and a fourth byte is
            // left alone.
            for (int c = 0; c < 3; ++c) {
                d[c] = static_cast<std::uint8_t>(
                    d[c] + ((target[c] - d[c]) * cover + (target[c] >= d[c] ? 127 : -127)) / 255);
            }
        }
    }
}

} // namespace vekss
