// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/PixelDrawing.h"
#include "png/PngImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace vekss;

namespace {

// Tests the pixel routines that stretch, copy, combine, blend, fill and frame rectangles, mostly
// by clipping them against small pictures with known bytes. The area average is checked in two
// ways: against a floating-point mean, where one level of difference is allowed, and against a
// plain integer version, where the bytes must be equal. Random pictures come from fixed seeds, so
// a seed stands for a repeatable picture. The switch between the generic and the fast averaging
// code is shared state, and the test that uses it sets it back at its end.
void makeRandom(PngImage& image, int width, int height, std::uint32_t seed,
                PixelFormat format = PixelFormat::Rgb) {
    ASSERT_TRUE(image.create(format, width, height, 8));
    std::mt19937 random(seed);
    // Counts whole rows, so padding bytes get random values too and the sequence depends on the
    // row size.
    const std::size_t size = static_cast<std::size_t>(image.rowBytes()) * height;
    for (std::size_t i = 0; i < size; ++i) {
        image.pixels()[i] = static_cast<std::uint8_t>(random());
    }
}

void makeUniform(PngImage& image, int width, int height, std::uint8_t b, std::uint8_t g,
                 std::uint8_t r) {
    ASSERT_TRUE(image.create(PixelFormat::Rgb, width, height, 8));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = image.pixels() + y * image.rowBytes();
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = b, p[1] = g, p[2] = r;
        }
    }
}

const std::uint8_t* at(const RasterImage& image, int x, int y) {
    return image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
}

// Each target pixel's exact coverage-weighted mean of the source area it covers.
std::vector<double> referenceAverage(const RasterImage& src, int dw, int dh) {
    const int sw = src.width();
    const int sh = src.height();
    // Target pixel i spans i * in / out to (i + 1) * in / out in source units, and the overlap
    // with source pixel j is returned. From 3 to 2 pixels, target 0 spans 0 to 1.5, so source 1
    // counts 1 - 0.5 = 0.5. Without overlap hi - lo is negative and becomes 0.
    const auto coverage = [](int out, int in, int i, int j) {
        const double lo = std::max(double(i) * in / out, double(j));
        const double hi = std::min(double(i + 1) * in / out, double(j + 1));
        return std::max(0.0, hi - lo);
    };
    std::vector<double> result(static_cast<std::size_t>(dw) * dh * 3);
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            double sum[3] = {};
            double area = 0;
            for (int v = 0; v < sh; ++v) {
                const double cy = coverage(dh, sh, y, v);
                for (int u = 0; cy > 0 && u < sw; ++u) {
                    const double c = cy * coverage(dw, sw, x, u);
                    for (int k = 0; c > 0 && k < 3; ++k) {
                        sum[k] += c * at(src, u, v)[k];
                    }
                    area += c;
                }
            }
            for (int k = 0; k < 3; ++k) {
                result[(static_cast<std::size_t>(y) * dw + x) * 3 + k] = sum[k] / area;
            }
        }
    }
    return result;
}

} // namespace

TEST(AreaAverage, MatchesTheExactMeanWithinOneLevel) {
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {
        {48, 27, 24, 13}, {37, 23, 11, 7}, {40, 30, 1, 1},  {31, 17, 30, 16},
        {9, 7, 23, 19},   {5, 5, 7, 3},    {64, 8, 17, 8},  {12, 40, 12, 9},
        {100, 3, 1, 3},   {3, 100, 2, 37}, {50, 50, 10, 5},
    };
    std::uint32_t seed = 1;
    for (const Case& c : cases) {
        PngImage src;
        makeRandom(src, c.sw, c.sh, seed++);
        PngImage dst;
        ASSERT_TRUE(dst.create(PixelFormat::Rgb, c.dw, c.dh, 8));
        stretchRect(dst, 0, 0, c.dw, c.dh, src, 0, 0, c.sw, c.sh);
        const std::vector<double> expected = referenceAverage(src, c.dw, c.dh);
        double worst = 0;
        for (int y = 0; y < c.dh; ++y) {
            for (int x = 0; x < c.dw; ++x) {
                for (int k = 0; k < 3; ++k) {
                    const double want = expected[(static_cast<std::size_t>(y) * c.dw + x) * 3 + k];
                    worst = std::max(worst, std::abs(at(dst, x, y)[k] - std::round(want)));
                }
            }
        }
        EXPECT_LE(worst, 1.0) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
}

TEST(AreaAverage, UniformPicturesStayUniform) {
    const std::pair<int, int> sizes[] = {{480, 272}, {710, 402}, {1, 1}, {961, 545}, {13, 7}};
    for (const auto& [dw, dh] : sizes) {
        PngImage src;
        // The source is 481 x 275, so the sizes cover slight and strong shrinking as well as
        // enlarging. A flat picture shows whether the weights add up to exactly one: a small
        // shortfall would turn 255 into 254, and an excess could overflow the byte.
        makeUniform(src, 1920 / 4 + 1, 1088 / 4 + 3, 201, 3, 255);
        PngImage dst;
        ASSERT_TRUE(dst.create(PixelFormat::Rgb, dw, dh, 8));
        stretchRect(dst, 0, 0, dw, dh, src, 0, 0, src.width(), src.height());
        for (int y = 0; y < dh; ++y) {
            for (int x = 0; x < dw; ++x) {
                const std::uint8_t* p = at(dst, x, y);
                ASSERT_TRUE(p[0] == 201 && p[1] == 3 && p[2] == 255) << dw << "x" << dh;
            }
        }
    }
}

// Whatever part of the destination is visible, it shows the same pixels as an unclipped
// stretch; nothing outside either picture is touched (the sanitizer watches the reads).
TEST(AreaAverage, ClippingShowsTheSamePixelsAsTheWholeStretch) {
    PngImage src;
    makeRandom(src, 40, 30, 7);
    PngImage whole;
    ASSERT_TRUE(whole.create(PixelFormat::Rgb, 300, 300, 8));
    stretchRect(whole, 100, 100, 25, 19, src, 0, 0, 40, 30);

    struct Case {
        int dx, dy;
    };
    // With a 25 x 19 stretch on a 10 x 8 target, (-7, -5) shows a middle part, (-24, 3) just the
    // last column and (0, -18) just the last row. (3, 2) is cut at the right and bottom, and (-30,
    // -30) shows nothing. The weights must therefore come from the full stretch, not from the
    // visible part.
    for (const Case& c : {Case{-7, -5}, Case{-24, 3}, Case{0, -18}, Case{3, 2}, Case{-30, -30}}) {
        PngImage part;
        ASSERT_TRUE(part.create(PixelFormat::Rgb, 10, 8, 8));
        std::fill_n(part.pixels(), part.rowBytes() * 8, std::uint8_t{0x55});
        stretchRect(part, c.dx, c.dy, 25, 19, src, 0, 0, 40, 30);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const int wx = x - c.dx, wy = y - c.dy;
                const bool inside = wx >= 0 && wx < 25 && wy >= 0 && wy < 19;
                // Position within the whole stretch, which the reference picture holds shifted by
                // 100 in both directions. Elsewhere the 0x55 filling must survive.
                for (int k = 0; k < 3; ++k) {
                    const int want = inside ? at(whole, 100 + wx, 100 + wy)[k] : 0x55;
                    ASSERT_EQ(at(part, x, y)[k], want)
                        << c.dx << "," << c.dy << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(AreaAverage, SourceRectangleOutsideThePictureIsCutToIt) {
    PngImage src;
    makeRandom(src, 20, 10, 3);
    PngImage dst;
    ASSERT_TRUE(dst.create(PixelFormat::Rgb, 20, 10, 8));
    std::fill_n(dst.pixels(), dst.rowBytes() * 10, std::uint8_t{9});
    // 1:1 from (-5, -3): the picture lands at (5, 3) as a plain copy would place it.
    stretchRect(dst, 0, 0, 20, 10, src, -5, -3, 20, 10);
    // Source column -5 falls on target column 0, so the first five columns have no source and keep
    // their 9. Fifteen columns remain, which makes 45 bytes per row.
    EXPECT_EQ(at(dst, 0, 0)[0], 9);
    EXPECT_EQ(std::vector<std::uint8_t>(at(dst, 5, 3), at(dst, 5, 3) + 45),
              std::vector<std::uint8_t>(at(src, 0, 0), at(src, 0, 0) + 45));
    // Entirely outside: nothing.
    PngImage before;
    makeRandom(before, 20, 10, 4);
    // Seed 4 gives both pictures the same bytes, so comparing the buffers afterwards shows whether
    // anything was written.
    stretchRect(before, 0, 0, 5, 5, src, 50, 50, 10, 10);
    PngImage same;
    makeRandom(same, 20, 10, 4);
    EXPECT_EQ(0, std::memcmp(before.pixels(), same.pixels(), before.rowBytes() * 10));
}

TEST(PixelDrawing, RasterOperationsCombineAndClip) {
    PngImage dst;
    makeUniform(dst, 4, 3, 0xF0, 0x0F, 0xAA);
    PngImage src;
    makeUniform(src, 4, 3, 0x3C, 0x3C, 0x55);
    // Source columns 1 to 3 land on columns 0 to 2, and source rows 0 and 1 on rows 1 and 2; the
    // asked height of 4 exceeds both pictures. The bytes become 0xF0 & 0x3C = 0x30, 0x0F & 0x3C =
    // 0x0C and 0xAA & 0x55 = 0.
    copyRect(dst, -1, 1, src, 0, 0, 4, 4, RasterOp::And);
    EXPECT_EQ(at(dst, 0, 0)[0], 0xF0); // row 0 untouched
    EXPECT_EQ(at(dst, 0, 1)[0], 0x30);
    EXPECT_EQ(at(dst, 2, 2)[1], 0x0C);
    EXPECT_EQ(at(dst, 2, 2)[2], 0x00);
    EXPECT_EQ(at(dst, 3, 1)[0], 0xF0); // source column 3 lands at 2; column 3 is left alone
    copyRect(dst, 0, 0, src, 0, 0, 1, 1, RasterOp::Or);
    EXPECT_EQ(at(dst, 0, 0)[0], 0xFC);
    EXPECT_EQ(at(dst, 0, 0)[2], 0xFF);
    // Offsets far outside either picture do nothing.
    copyRect(dst, 1 << 30, -(1 << 30), src, -5, 7, 1 << 30, 1 << 30, RasterOp::Or);
    copyRect(dst, -100, -100, src, 0, 0, 50, 50);
}

TEST(PixelDrawing, AlphaBlendWithConstantAndPixelAlpha) {
    PngImage dst;
    makeUniform(dst, 2, 1, 200, 100, 0);
    PngImage src;
    ASSERT_TRUE(src.create(PixelFormat::Rgba, 2, 1, 8));
    const std::uint8_t pixels[] = {100, 50, 255, 255, 40, 20, 0, 64}; // second premultiplied
    std::copy(std::begin(pixels), std::end(pixels), src.pixels());

    PngImage constant;
    makeUniform(constant, 2, 1, 200, 100, 0);
    // The last argument turns pixel alpha off, so 128 of 255 applies throughout: (100 * 128 + 200
    // * 127) / 255 is 149.8, rounded to 150. A separate target is needed because blending
    // overwrites it.
    alphaBlend(constant, 0, 0, src, 0, 0, 2, 1, 128, false);
    EXPECT_EQ(at(constant, 0, 0)[0], 150);
    EXPECT_EQ(at(constant, 0, 0)[2], 128);

    alphaBlend(dst, 0, 0, src, 0, 0, 2, 1, 255, true);
    EXPECT_EQ(at(dst, 0, 0)[0], 100); // opaque source replaces
    EXPECT_EQ(at(dst, 1, 0)[0], 190); // 40 + 200 * (1 - 64 / 255)
    EXPECT_EQ(at(dst, 1, 0)[1], 95);
    // The 9 x 9 area would reach the target, but the source has just two columns and one row,
    // which land at columns -2 and -1.
    alphaBlend(dst, -2, -2, src, 0, 0, 9, 9, 255, true); // clipped away entirely
}

TEST(PixelDrawing, FillAndFrameStayInside) {
    PngImage image;
    makeUniform(image, 6, 5, 0, 0, 0);
    // Left, top, right, bottom, with right and bottom exclusive: the right edge is drawn in column
    // 3 and the left one would be in column -1. The colour's bits 16 to 23 go to a pixel's first
    // byte.
    frameRect(image, {-1, 1, 4, 5}, 0x00FF0000u);
    EXPECT_EQ(at(image, 0, 1)[0], 0xFF); // top edge
    EXPECT_EQ(at(image, 3, 3)[0], 0xFF); // right edge
    EXPECT_EQ(at(image, 1, 2)[0], 0x00); // inside
    EXPECT_EQ(at(image, 0, 2)[0], 0x00); // the left edge lies outside the picture
    fillRect(image, {4, -10, 100, 2}, 0x000000FFu);
    EXPECT_EQ(at(image, 5, 1)[2], 0xFF);
    EXPECT_EQ(at(image, 5, 2)[2], 0x00);
}

namespace {

// The area average's fixed-point arithmetic written out plainly: 15-bit vertical weights with
// 8 fraction bits kept, then 16-bit horizontal weights, each output's weights the differences
// of its rounded cumulative coverage.
std::vector<std::vector<std::uint32_t>> plainWeights(int inSize, int outSize, std::uint32_t one,
                                                     std::vector<int>& first) {
    std::vector<std::vector<std::uint32_t>> weights(static_cast<std::size_t>(outSize));
    first.assign(static_cast<std::size_t>(outSize), 0);
    for (int i = 0; i < outSize; ++i) {
        // Works in units of 1 / outSize source pixel, so the borders are whole numbers. From 3 to
        // 2 pixels, output 1 spans 3 to 6; j0 = 3 / 2 = 1 rounds down and j1 = 7 / 2 = 3 rounds
        // up, giving source pixels 1 and 2.
        const std::int64_t start = std::int64_t{i} * inSize, end = start + inSize;
        const std::int64_t j0 = start / outSize, j1 = (end + outSize - 1) / outSize;
        first[static_cast<std::size_t>(i)] = static_cast<int>(j0);
        std::uint32_t previous = 0;
        for (std::int64_t j = j0; j < j1; ++j) {
            const std::int64_t covered = std::min((j + 1) * outSize, end) - start;
            // Rounding the running total instead of single weights keeps their sum at exactly one:
            // at the last pixel covered equals inSize and the boundary is one itself. In the 3 to
            // 2 example with one = 32768, the boundaries are 10923 and 32768, so the weights are
            // 10923 and 21845.
            const auto boundary = static_cast<std::uint32_t>((covered * one + inSize / 2) / inSize);
            weights[static_cast<std::size_t>(i)].push_back(boundary - previous);
            previous = boundary;
        }
    }
    return weights;
}

void plainAreaAverage(PngImage& dst, const PngImage& src) {
    const int channels = src.bytesPerPixel();
    std::vector<int> firstX, firstY;
    const auto wx = plainWeights(src.width(), dst.width(), 65536, firstX);
    const auto wy = plainWeights(src.height(), dst.height(), 32768, firstY);
    std::vector<std::uint32_t> column(static_cast<std::size_t>(src.width() * channels));
    for (int r = 0; r < dst.height(); ++r) {
        for (std::size_t k = 0; k < column.size(); ++k) {
            std::uint32_t sum = 0;
            for (std::size_t t = 0; t < wy[static_cast<std::size_t>(r)].size(); ++t) {
                const int y = firstY[static_cast<std::size_t>(r)] + static_cast<int>(t);
                sum += wy[static_cast<std::size_t>(r)][t] * src.pixels()[y * src.rowBytes() + k];
            }
            // The weights carry 15 bits; dropping 7 with rounding leaves 8 fraction bits, so 255
            // becomes 65280. This rounding lies between the two passes, so swapping them could
            // change results.
            column[k] = (sum + 64) >> 7;
        }
        for (int i = 0; i < dst.width(); ++i) {
            for (int ch = 0; ch < channels; ++ch) {
                // Half of 1 << 24, so the final shift rounds. The largest sum, 65280 * 65536 plus
                // this half, is 0xFF800000 and still fits in 32 bits.
                std::uint32_t acc = 1u << 23;
                for (std::size_t t = 0; t < wx[static_cast<std::size_t>(i)].size(); ++t) {
                    const int x = firstX[static_cast<std::size_t>(i)] + static_cast<int>(t);
                    acc += wx[static_cast<std::size_t>(i)][t] *
                           column[static_cast<std::size_t>(x) * channels + ch];
                }
                dst.pixels()[r * dst.rowBytes() + i * channels + ch] =
                    static_cast<std::uint8_t>(acc >> 24);
            }
        }
    }
}

} // namespace

// The fast passes (fused vertical taps, fixed horizontal tap counts, the general fall-backs)
// give exactly what the plain arithmetic gives, with and without AVX2.
TEST(AreaAverage, EqualsThePlainArithmeticExactly) {
    for (const bool generic : {false, true}) {
        useGenericAreaAverage(generic);
        struct Case {
            int sw, sh, dw, dh;
            PixelFormat format;
        };
        for (const Case& c :
             {Case{1920, 1088, 480, 272, PixelFormat::Rgb},
              Case{480, 272, 360, 204, PixelFormat::Rgb},
              Case{480, 272, 121, 67, PixelFormat::Rgba},
              Case{700, 500, 37, 19, PixelFormat::Rgb}, // many taps: the fall-backs
              Case{97, 61, 96, 60, PixelFormat::Rgba}, Case{33, 400, 32, 7, PixelFormat::Rgb}}) {
            PngImage source, fast, plain;
            makeRandom(source, c.sw, c.sh, 17, c.format);
            ASSERT_TRUE(fast.create(c.format, c.dw, c.dh, 8));
            ASSERT_TRUE(plain.create(c.format, c.dw, c.dh, 8));
            stretchRect(fast, 0, 0, c.dw, c.dh, source, 0, 0, c.sw, c.sh);
            plainAreaAverage(plain, source);
            for (int y = 0; y < c.dh; ++y) {
                // Compares the pixel bytes of a row and leaves out its padding, which the two
                // versions need not fill alike.
                ASSERT_EQ(0, std::memcmp(fast.pixels() + y * fast.rowBytes(),
                                         plain.pixels() + y * plain.rowBytes(),
                                         static_cast<std::size_t>(c.dw * fast.bytesPerPixel())))
                    << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " row " << y
                    << (generic ? " (baseline)" : "");
            }
        }
    }
    useGenericAreaAverage(false);
}
