/*
 * Draws on 8-bit RGB and RGBA pictures in memory: fills, frames, copies, shrinking and stretching
 * by area average, and blending by alpha or by a coverage mask. The public functions check the
 * pictures, clip in 64-bit coordinates and only then touch pixels, since pixelAt checks no bounds.
 * stretchRect cuts the source block to its picture, hands equal sizes to copyRect and gives the
 * rest to areaAverage. That builds weights per axis with makeTaps, filters each output row
 * vertically into 16-bit columns, then horizontally back to bytes. All of it is integer
 * arithmetic, and the sums are sized to fit 32 bits, so a change to one scale affects the shifts
 * of the next pass.
 */
#include "PixelDrawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vekss {

namespace {

// The gate for the public functions below; frameRect passes it by way of fillRect. After it,
// bytesPerPixel is taken to be 3 or 4.
bool isDrawable(const RasterImage& image) {
    return !image.isEmpty() && image.bitsPerChannel() == 8 && image.width() > 0 &&
           image.height() > 0 &&
           (image.format() == PixelFormat::Rgb || image.format() == PixelFormat::Rgba);
}

// The 64-bit coordinates keep y * rowBytes from overflowing int on large pictures. The point must
// already lie inside the picture.
std::uint8_t* pixelAt(RasterImage& image, std::int64_t x, std::int64_t y) {
    return image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
}

const std::uint8_t* pixelAt(const RasterImage& image, std::int64_t x, std::int64_t y) {
    return image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
}

// A 1:1 area between two pictures after clipping to both; empty when w or h is 0.
struct CopyArea {
    // Destination corner, source corner and the size common to both.
    std::int64_t dx, dy, sx, sy, w, h;
};

CopyArea clipCopy(const RasterImage& dst, const RasterImage& src, std::int64_t dx, std::int64_t dy,
                  std::int64_t sx, std::int64_t sy, std::int64_t w, std::int64_t h) {
    // Moves both starts together so that pixels stay paired. With d = -3, s = 0 and extent = 10,
    // the first step gives d = 0, s = 3 and extent = 7. A source start still negative after that
    // pushes the destination start to the right in the same way.
    const auto clipAxis = [](std::int64_t& d, std::int64_t& s, std::int64_t& extent,
                             std::int64_t dstSize, std::int64_t srcSize) {
        if (d < 0) {
            s -= d, extent += d, d = 0;
        }
        if (s < 0) {
            d -= s, extent += s, s = 0;
        }
        // The extent may have gone negative above, or a start may lie past its picture; both end
        // as 0.
        extent = std::max<std::int64_t>(0, std::min({extent, dstSize - d, srcSize - s}));
    };
    clipAxis(dx, sx, w, dst.width(), src.width());
    clipAxis(dy, sy, h, dst.height(), src.height());
    // Clears both sizes when either is 0, so callers need to test only w.
    if (w == 0 || h == 0) {
        w = h = 0;
    }
    return {dx, dy, sx, sy, w, h};
}

// Intersection of a rectangle with the picture, in 64 bits.
struct Area {
    // Half-open: x1 and y1 are the first column and row outside.
    std::int64_t x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Area clipToImage(const RasterImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                 std::int64_t y1) {
    return {std::max<std::int64_t>(x0, 0), std::max<std::int64_t>(y0, 0),
            std::min<std::int64_t>(x1, image.width()), std::min<std::int64_t>(y1, image.height())};
}

// The stored order is blue, green, red. A fourth byte, if there is one, is not touched.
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

// Expects positive sizes and outBegin below outEnd. Shrinking 3 pixels to 2 with one = 65536:
// output 0 covers [0, 3) in half pixels, so pixel 0 gets 43691 and pixel 1 gets 21845; output 1
// covers [3, 6) and gets 21845 from pixel 1 and 43691 from pixel 2.
AxisTaps makeTaps(std::int64_t inSize, std::int64_t outSize, std::int64_t outBegin,
                  std::int64_t outEnd, std::uint32_t one = kWeightOne) {
    AxisTaps taps;
    const auto outputs = static_cast<std::size_t>(outEnd - outBegin);
    taps.first.reserve(outputs);
    taps.count.reserve(outputs);
    taps.offset.reserve(outputs);
    // Starts above every valid index so that the first output replaces it.
    taps.low = inSize;
    for (std::int64_t i = outBegin; i < outEnd; ++i) {
        const std::int64_t start = i * inSize;
        const std::int64_t end = start + inSize;
        const std::int64_t j0 = start / outSize;
        // Rounded up, so a source pixel that is only partly covered at the end still counts. As
        // inSize is positive, each output has at least one tap.
        const std::int64_t j1 = (end + outSize - 1) / outSize; // exclusive
        taps.first.push_back(static_cast<std::int32_t>(j0));
        taps.count.push_back(static_cast<std::int32_t>(j1 - j0));
        taps.offset.push_back(taps.weights.size());
        std::uint32_t previous = 0;
        for (std::int64_t j = j0; j < j1; ++j) {
            const std::int64_t covered = std::min((j + 1) * outSize, end) - start;
            // Adding inSize / 2 rounds to nearest. At the last tap covered equals inSize, so the
            // boundary is exactly one and the weights sum to it.
            const auto boundary = static_cast<std::uint32_t>((covered * one + inSize / 2) / inSize);
            taps.weights.push_back(boundary - previous);
            previous = boundary;
        }
        taps.low = std::min(taps.low, j0);
        taps.high = std::max(taps.high, j1);
    }
    return taps;
}

#if defined(__GNUC__) && !defined(__clang__)
// GCC may build the rest at a lower level; this asks for full vectorising of the marked loops
// alone.
#define VEKSS_VECTORISE __attribute__((optimize("O3")))
#else
#define VEKSS_VECTORISE
#endif

// sums[k] += weight * row[k]: below 2^23 with weights summing to 2^15.
VEKSS_VECTORISE void accumulateRow(std::uint32_t* __restrict sums,
                                   const std::uint8_t* __restrict row, std::uint16_t weight,
                                   std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        sums[k] += static_cast<std::uint32_t>(weight) * static_cast<std::uint16_t>(row[k]);
    }
}

// Keeps 8 fraction bits: value * 256 fits 16 bits.
VEKSS_VECTORISE void narrowRow(std::uint16_t* __restrict column,
                               const std::uint32_t* __restrict sums, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        // The sums carry 15 fraction bits; dropping 7 leaves 8, and 64 is half of the dropped
        // unit. A white byte gives 255 * 32768 = 8355840, which becomes 65280 and still fits 16
        // bits.
        column[k] = static_cast<std::uint16_t>((sums[k] + 64) >> 7);
    }
}

// Vertical pass of one output row with a fixed number of taps, fused: each column's weighted
// sum is formed in a register and narrowed at once. The same sums as accumulateRow and
// narrowRow give (integer sums, no overflow), so the same results.
template <int Taps>
VEKSS_VECTORISE void verticalTaps(std::uint16_t* __restrict column, const std::uint8_t* const* rows,
                                  const std::uint32_t* weights, std::size_t count) {
    // Local copies of fixed size spare the inner loop the pointer table and keep the tap count a
    // constant.
    const std::uint8_t* __restrict r[Taps];
    std::uint16_t w[Taps];
    for (int t = 0; t < Taps; ++t) {
        r[t] = rows[t];
        // Fits, because a vertical weight is at most 32768.
        w[t] = static_cast<std::uint16_t>(weights[t]);
    }
    for (std::size_t k = 0; k < count; ++k) {
        std::uint32_t sum = 0;
        for (int t = 0; t < Taps; ++t) {
            sum += static_cast<std::uint32_t>(w[t]) * static_cast<std::uint16_t>(r[t][k]);
        }
        column[k] = static_cast<std::uint16_t>((sum + 64) >> 7);
    }
}

using VerticalPass = void (*)(std::uint16_t*, const std::uint8_t* const*, const std::uint32_t*,
                              std::size_t);
// The table below is indexed by the tap count, so its length has to follow this constant. Slot 0
// stays null, since makeTaps gives no output without taps.
constexpr int kMaxFusedTaps = 8;
constexpr VerticalPass kVerticalPasses[kMaxFusedTaps + 1] = {
    nullptr,         verticalTaps<1>, verticalTaps<2>, verticalTaps<3>, verticalTaps<4>,
    verticalTaps<5>, verticalTaps<6>, verticalTaps<7>, verticalTaps<8>};

// Horizontal taps laid out for a fixed count per output: every output gets taps weights,
// the missing ones 0 (they read zero padding past the filtered columns, which adds nothing).
struct PaddedTaps {
    // The widest count of any output, and the distance between two outputs' weights.
    int taps = 0;
    std::vector<std::int32_t> first; // relative to the filtered columns' start
    std::vector<std::uint32_t> weights;
};

// Shrinking 5 pixels to 3 gives counts 2, 3, 2, which all become 3. The last output starts at
// column 3, so its added tap reads column 5, one past the end; the buffer passed to the filter
// must have padding there.
PaddedTaps padTaps(const AxisTaps& across, std::int64_t colBegin) {
    PaddedTaps padded;
    for (std::int32_t count : across.count) {
        padded.taps = std::max(padded.taps, static_cast<int>(count));
    }
    const std::size_t outputs = across.first.size();
    padded.first.resize(outputs);
    padded.weights.assign(outputs * static_cast<std::size_t>(padded.taps), 0);
    for (std::size_t i = 0; i < outputs; ++i) {
        // The column buffer starts at colBegin, not at the block's first pixel, so the indices are
        // shifted to match.
        padded.first[i] = static_cast<std::int32_t>(across.first[i] - colBegin);
        for (std::int32_t t = 0; t < across.count[i]; ++t) {
            padded
                .weights[i * static_cast<std::size_t>(padded.taps) + static_cast<std::size_t>(t)] =
                across.weights[across.offset[i] + t];
        }
    }
    return padded;
}

// Horizontal pass: 16-bit weights times values * 256 stay below 2^32. The sums are kept in
// named registers; the tap loop has a fixed count and unrolls.
template <int Channels, int Taps>
void filterRowFixed(std::uint8_t* __restrict out, const std::uint16_t* __restrict column,
                    const PaddedTaps& across) {
    const std::size_t outputs = across.first.size();
    const std::uint32_t* __restrict wx = across.weights.data();
    const std::int32_t* __restrict first = across.first.data();
    for (std::size_t i = 0; i < outputs; ++i, wx += Taps) {
        const std::uint16_t* c = column + first[i] * Channels;
        // The sums have 24 fraction bits, 16 from the weight and 8 from the column, and start at
        // one half for rounding. The largest, 65280 * 65536 + 2^23, stays below 2^32.
        std::uint32_t a0 = 1u << 23, a1 = 1u << 23, a2 = 1u << 23, a3 = 1u << 23;
#pragma GCC unroll 8
        for (int t = 0; t < Taps; ++t) {
            const std::uint32_t w = wx[t];
            a0 += w * c[t * Channels];
            a1 += w * c[t * Channels + 1];
            a2 += w * c[t * Channels + 2];
            // The fourth sum exists only for four channels; for three it would read the next
            // pixel's first value.
            if constexpr (Channels == 4) {
                a3 += w * c[t * Channels + 3];
            }
        }
        out[0] = static_cast<std::uint8_t>(a0 >> 24);
        out[1] = static_cast<std::uint8_t>(a1 >> 24);
        out[2] = static_cast<std::uint8_t>(a2 >> 24);
        if constexpr (Channels == 4) {
            out[3] = static_cast<std::uint8_t>(a3 >> 24);
        }
        out += Channels;
    }
}

// The same arithmetic as filterRowFixed with the tap count known only at run time, so both must
// keep the same rounding start and shift.
template <int Channels>
void filterRowAny(std::uint8_t* out, const std::uint16_t* column, const PaddedTaps& across) {
    const std::size_t outputs = across.first.size();
    const auto taps = static_cast<std::size_t>(across.taps);
    for (std::size_t i = 0; i < outputs; ++i) {
        const std::uint32_t* wx = &across.weights[i * taps];
        const std::uint16_t* c = column + across.first[i] * Channels;
        std::uint32_t acc[Channels];
        for (int ch = 0; ch < Channels; ++ch) {
            acc[ch] = 1u << 23;
        }
        for (std::size_t t = 0; t < taps; ++t, c += Channels) {
            for (int ch = 0; ch < Channels; ++ch) {
                acc[ch] += wx[t] * c[ch];
            }
        }
        for (int ch = 0; ch < Channels; ++ch) {
            *out++ = static_cast<std::uint8_t>(acc[ch] >> 24);
        }
    }
}

// Turns the run-time tap count into a template argument once per row, so the inner loops have
// fixed bounds. Seven taps or more take the general loop.
template <int Channels>
void filterRow(std::uint8_t* out, const std::uint16_t* column, const PaddedTaps& across) {
    switch (across.taps) {
    case 1:
        return filterRowFixed<Channels, 1>(out, column, across);
    case 2:
        return filterRowFixed<Channels, 2>(out, column, across);
    case 3:
        return filterRowFixed<Channels, 3>(out, column, across);
    case 4:
        return filterRowFixed<Channels, 4>(out, column, across);
    case 5:
        return filterRowFixed<Channels, 5>(out, column, across);
    case 6:
        return filterRowFixed<Channels, 6>(out, column, across);
    default:
        return filterRowAny<Channels>(out, column, across);
    }
}

// Area average of a source block that lies inside src into the visible part of a
// destination block that may reach outside dst.
void areaAverage(RasterImage& dst, std::int64_t dx, std::int64_t dy, std::int64_t dw,
                 std::int64_t dh, const RasterImage& src, std::int64_t sx, std::int64_t sy,
                 std::int64_t sw, std::int64_t sh) {
    // Only visible outputs are computed, but the weights still use the full dw and dh, so a block
    // hanging over the edge shows the same pixels as it would in a larger picture.
    const Area visible = clipToImage(dst, dx, dy, dx + dw, dy + dh);
    if (visible.empty()) {
        return;
    }
    const AxisTaps across = makeTaps(sw, dw, visible.x0 - dx, visible.x1 - dx);
    // The vertical weights sum to 32768, as the shift by 7 in narrowRow and verticalTaps expects.
    const AxisTaps down = makeTaps(sh, dh, visible.y0 - dy, visible.y1 - dy, kVerticalOne);

    const int channels = src.bytesPerPixel();
    const int dstChannels = dst.bytesPerPixel();
    // Only the source columns the visible outputs reach are filtered vertically.
    const std::int64_t colBegin = across.low;
    // Counted in channel values, not pixels; the vertical pass treats all of them alike.
    const std::int64_t span = (across.high - across.low) * channels;
    const PaddedTaps padded = padTaps(across, colBegin);
    // Working memory is allocated once and reused for each output row.
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(span));
    // Zero padding after the filtered columns for the padded horizontal taps.
    std::vector<std::uint16_t> column(static_cast<std::size_t>(span + padded.taps * channels), 0);
    const std::size_t outputs = across.first.size();
    std::vector<std::uint8_t> out(outputs * static_cast<std::size_t>(channels));
    std::vector<const std::uint8_t*> rows;

    for (std::size_t r = 0; r < down.first.size(); ++r) {
        const std::uint32_t* w = &down.weights[down.offset[r]];
        const std::int32_t taps = down.count[r];
        // Small counts go to the fused passes. Larger ones add up row by row in sums, which must
        // be cleared for each output row.
        if (taps <= kMaxFusedTaps) {
            rows.resize(static_cast<std::size_t>(taps));
            for (std::int32_t t = 0; t < taps; ++t) {
                rows[static_cast<std::size_t>(t)] =
                    pixelAt(src, sx + colBegin, sy + down.first[r] + t);
            }
            kVerticalPasses[taps](column.data(), rows.data(), w, sums.size());
        } else {
            std::fill(sums.begin(), sums.end(), 0u);
            for (std::int32_t t = 0; t < taps; ++t) {
                accumulateRow(sums.data(), pixelAt(src, sx + colBegin, sy + down.first[r] + t),
                              static_cast<std::uint16_t>(w[t]), sums.size());
            }
            narrowRow(column.data(), sums.data(), sums.size());
        }
        if (channels == 3) {
            filterRow<3>(out.data(), column.data(), padded);
        } else {
            filterRow<4>(out.data(), column.data(), padded);
        }
        std::uint8_t* d = pixelAt(dst, visible.x0, visible.y0 + static_cast<std::int64_t>(r));
        // With equal layouts the averaged row is copied whole, including an averaged fourth byte.
        if (dstChannels == channels) {
            std::memcpy(d, out.data(), out.size());
            continue;
        }
        const std::uint8_t* p = out.data();
        // With different layouts only the colours carry over: a source alpha is dropped, and a
        // destination's fourth byte becomes 0.
        for (std::size_t i = 0; i < outputs; ++i, p += channels, d += dstChannels) {
            d[0] = p[0], d[1] = p[1], d[2] = p[2];
            if (dstChannels == 4) {
                d[3] = 0;
            }
        }
    }
}

// Cuts [start, start + extent) of the source to [0, size) and maps the cut onto the
// destination extent in proportion; false when nothing is left.
bool cutSourceAxis(std::int64_t& d, std::int64_t& dExtent, std::int64_t& s, std::int64_t& sExtent,
                   std::int64_t size) {
    // For s = -2, sExtent = 10, size = 8, d = 0 and dExtent = 5, the source keeps [0, 8). Then d0
    // = 2 * 5 / 10 = 1 and d1 = 10 * 5 / 10 = 5, so 8 source pixels map onto 4 from position 1.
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
    // The divisions round towards zero, so a thin remainder of the source can end up with no
    // destination pixel.
    if (d1 <= d0) {
        return false;
    }
    // The arguments change only on this successful path, after both ends were worked out from the
    // old values.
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
    // The pointer has moved past the last pixel, so the difference is the row's length in bytes
    // without any row padding.
    const auto span = static_cast<std::size_t>(p - first);
    for (std::int64_t y = area.y0 + 1; y < area.y1; ++y) {
        std::memcpy(pixelAt(image, area.x0, y), first, span);
    }
}

void frameRect(RasterImage& image, const Rect& rect, std::uint32_t colour, int thickness) {
    if (rect.isEmpty() || thickness <= 0) {
        return;
    }
    // Limits the thickness to the rectangle, so that no strip reaches outside it.
    const std::int32_t t = std::min({thickness, rect.width(), rect.height()});
    fillRect(image, {rect.left, rect.top, rect.right, rect.top + t}, colour);
    fillRect(image, {rect.left, rect.bottom - t, rect.right, rect.bottom}, colour);
    // The sides run between the top and bottom strips. In a rectangle 4 high with thickness 3 they
    // would go from row 3 to row 1, an empty area that fillRect skips.
    fillRect(image, {rect.left, rect.top + t, rect.left + t, rect.bottom - t}, colour);
    fillRect(image, {rect.right - t, rect.top + t, rect.right, rect.bottom - t}, colour);
}

void copyRect(RasterImage& dst, int dx, int dy, const RasterImage& src, int sx, int sy, int w,
              int h, RasterOp op) {
    if (!isDrawable(dst) || !isDrawable(src)) {
        return;
    }
    // From here on the offsets and sizes are valid in both pictures, so the loops need no further
    // checks.
    const CopyArea a = clipCopy(dst, src, dx, dy, sx, sy, w, h);
    if (a.w == 0) {
        return;
    }
    if (op == RasterOp::Copy) {
        blitRect(dst.pixels(), dst.width(), dst.height(), dst.format(), src.pixels(), src.width(),
                 src.height(), src.format(), static_cast<int>(a.dx), static_cast<int>(a.dy),
                 static_cast<int>(a.sx), static_cast<int>(a.sy), static_cast<int>(a.w),
                 static_cast<int>(a.h), 0xFF000000u);
        return;
    }
    const int dbpp = dst.bytesPerPixel();
    const int sbpp = src.bytesPerPixel();
    // Equal layouts combine the fourth byte too; mixed ones only the three colour bytes.
    const int channels = dbpp == sbpp ? dbpp : 3;
    for (std::int64_t y = 0; y < a.h; ++y) {
        std::uint8_t* d = pixelAt(dst, a.dx, a.dy + y);
        const std::uint8_t* s = pixelAt(src, a.sx, a.sy + y);
        for (std::int64_t x = 0; x < a.w; ++x, d += dbpp, s += sbpp) {
            for (int c = 0; c < channels; ++c) {
                // Whatever is neither Copy nor And is treated as Or.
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
    // Working copies in 64 bits, as cutSourceAxis changes its arguments and forms sums and
    // products with them.
    std::int64_t x = dx, y = dy, w = dw, h = dh, u = sx, v = sy, uw = sw, vh = sh;
    if (!cutSourceAxis(x, w, u, uw, src.width()) || !cutSourceAxis(y, h, v, vh, src.height())) {
        return;
    }
    // Compared after the cut. Equal sizes need no averaging, and copyRect clips against the
    // destination itself.
    if (w == uw && h == vh) {
        copyRect(dst, static_cast<int>(x), static_cast<int>(y), src, static_cast<int>(u),
                 static_cast<int>(v), static_cast<int>(w), static_cast<int>(h));
        return;
    }
    areaAverage(dst, x, y, w, h, src, u, v, uw, vh);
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
    // A source without a fourth byte falls back to the constant alpha alone.
    const bool usePixelAlpha = perPixelAlpha && sbpp == 4;
    const int channels = dbpp == sbpp ? dbpp : 3;
    // With pixel alpha the source colours are scaled by ca but not by s[3], so they count as
    // already multiplied by their alpha. For s = 100, s[3] = 128, ca = 255 and d = 200, keep is
    // 65025 - 32640 = 32385 and the result is 200.
    const std::uint32_t ca = constantAlpha;
    for (std::int64_t y = 0; y < a.h; ++y) {
        std::uint8_t* d = pixelAt(dst, a.dx, a.dy + y);
        const std::uint8_t* s = pixelAt(src, a.sx, a.sy + y);
        for (std::int64_t x = 0; x < a.w; ++x, d += dbpp, s += sbpp) {
            // Weight left to the destination, out of 255 * 255.
            const std::uint32_t keep = usePixelAlpha ? 255 * 255 - s[3] * ca : 255 * (255 - ca);
            for (int c = 0; c < channels; ++c) {
                const std::uint32_t value =
                    (s[c] * ca * 255 + d[c] * keep + 255 * 255 / 2) / (255 * 255);
                // A colour larger than its own alpha can push the sum past 255: s = 255 with s[3]
                // = 0 over d = 255 gives 510 at full ca. Clamping stops the byte from wrapping.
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
    // The part common to the mask, the clip rectangle and the picture. The right and bottom edges
    // are added in 64 bits so that a large x or y does not overflow.
    Area area =
        clipToImage(dst, std::max<std::int64_t>(x, clip.left), std::max<std::int64_t>(y, clip.top),
                    std::min<std::int64_t>(std::int64_t{x} + width, clip.right),
                    std::min<std::int64_t>(std::int64_t{y} + height, clip.bottom));
    if (area.empty()) {
        return;
    }
    const int bpp = dst.bytesPerPixel();
    // Signed, because the difference to the destination below may be negative.
    const int target[3] = {keyBlue(colour), keyGreen(colour), keyRed(colour)};
    for (std::int64_t py = area.y0; py < area.y1; ++py) {
        // Skips the mask cells cut off above and to the left: with x = -3 the area starts at 0 and
        // the mask at its column 3.
        const std::uint8_t* m = coverage + (py - y) * pitch + (area.x0 - x);
        std::uint8_t* d = pixelAt(dst, area.x0, py);
        for (std::int64_t px = area.x0; px < area.x1; ++px, ++m, d += bpp) {
            const int cover = *m;
            if (cover == 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // Division truncates towards zero, so the 127 takes the sign of the difference to
                // round both ways alike. From 200 towards 100 at cover 128: (-12800 - 127) / 255 =
                // -50, giving 150. Cover 255 lands exactly on the target.
                d[c] = static_cast<std::uint8_t>(
                    d[c] + ((target[c] - d[c]) * cover + (target[c] >= d[c] ? 127 : -127)) / 255);
            }
        }
    }
}

} // namespace vekss
