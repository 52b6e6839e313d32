// SPDX-License-Identifier: GPL-3.0-or-later
// The row unfilter and red-blue swap of the quick PNG reader against the straightforward
// byte-by-byte reading of the filters and, for whole files, against libpng.
#include "png/PngUnfilter.h"
#include "png/PngFastDecoder.h"
#include "png/PngImage.h"
#include "png/PngPaeth.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace vekss;

namespace {

using Bytes = std::vector<std::uint8_t>;
using vekss::testing::pngOfScanlines;

// Undoes one row's filter in place in PNG order, as the PNG standard states it.
void referenceUnfilter(int bpp, std::uint8_t type, Bytes& row, const Bytes& prior) {
    const std::size_t step = static_cast<std::size_t>(bpp);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int a = i >= step ? row[i - step] : 0;
        const int b = prior[i];
        const int c = i >= step ? prior[i - step] : 0;
        const int predicted = type == 1   ? a
                              : type == 2 ? b
                              : type == 3 ? (a + b) / 2
                              : type == 4 ? paethPredictor(a, b, c)
                                          : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + predicted);
    }
}

struct Named {
    PngUnfilterKernels kernels;
    const char* name;
};

} // namespace

// Every filter type on rows of many widths, below a zero row and below a filled one, with
// bytes from the whole range and from a few values that make the Paeth distances tie. Each
// row sits in its own allocation of exactly its size, so that the sanitizer build catches a
// read or write beyond it.
TEST(PngUnfilter, EveryFilterEqualsTheByteByByteReading) {
    std::mt19937 random(7);
    const std::uint8_t fewValues[] = {0, 1, 2, 127, 128, 254, 255};
    for (const Named& k : {Named{PngUnfilterKernels::Fastest, "fastest"},
                           Named{PngUnfilterKernels::Baseline, "baseline"},
                           Named{PngUnfilterKernels::Plain, "plain"}}) {
        usePngUnfilterKernels(k.kernels);
        for (const int bpp : {3, 4}) {
            for (const std::size_t width : {1, 2, 5, 6, 16, 17, 21, 1023}) {
                const std::size_t n = width * static_cast<std::size_t>(bpp);
                for (const bool ties : {false, true}) {
                    // Rows of each type in turn, one below the other, from a type that
                    // changes with the width, so that each type also meets the zero row above
                    // the first.
                    Bytes expectedPrior(n, 0);
                    auto writtenPrior = std::make_unique<std::uint8_t[]>(n);
                    std::fill_n(writtenPrior.get(), n, 0);
                    for (std::size_t step = 0; step < 15; ++step) {
                        const auto type = static_cast<std::uint8_t>((step + width) % 5);
                        const auto filtered = std::make_unique<std::uint8_t[]>(n);
                        for (std::size_t i = 0; i < n; ++i) {
                            filtered[i] = ties ? fewValues[random() % 7]
                                               : static_cast<std::uint8_t>(random());
                        }
                        auto written = std::make_unique<std::uint8_t[]>(n);
                        ASSERT_TRUE(unfilterPngRow(bpp, type, filtered.get(), writtenPrior.get(),
                                                   written.get(), n));
                        Bytes expected(filtered.get(), filtered.get() + n);
                        referenceUnfilter(bpp, type, expected, expectedPrior);
                        for (std::size_t x = 0; x < n; x += static_cast<std::size_t>(bpp)) {
                            for (int ch = 0; ch < bpp; ++ch) {
                                const int from = ch == 3 ? 3 : 2 - ch;
                                ASSERT_EQ(expected[x + from], written[x + ch])
                                    << k.name << " bpp " << bpp << " width " << width << " type "
                                    << int(type) << " step " << step << " byte " << x + ch
                                    << (ties ? " (ties)" : "");
                            }
                        }
                        expectedPrior = expected;
                        writtenPrior = std::move(written);
                    }
                }
            }
        }
    }
    usePngUnfilterKernels(PngUnfilterKernels::Fastest);
}

// A filter type PNG does not define is refused and nothing is written.
TEST(PngUnfilter, RefusesUnknownFilterTypesWritingNothing) {
    const Bytes row(12, 9);
    const Bytes prior(12, 3);
    for (const std::uint8_t type : {5, 6, 128, 255}) {
        for (const int bpp : {3, 4}) {
            Bytes out(12, 0xAA);
            EXPECT_FALSE(unfilterPngRow(bpp, type, row.data(), prior.data(), out.data(), 12));
            EXPECT_EQ(Bytes(12, 0xAA), out) << int(type);
        }
    }
}

// Whole files of random rows with every filter type, at widths whose picture rows are padded
// past the pixels and at widths whose rows are not: the quick reader takes them and gives
// libpng's pixels with each set of kernels.
TEST(PngUnfilter, QuickReaderGivesLibpngsPixelsForEveryFilter) {
    std::mt19937 random(11);
    for (const Named& k : {Named{PngUnfilterKernels::Fastest, "fastest"},
                           Named{PngUnfilterKernels::Baseline, "baseline"},
                           Named{PngUnfilterKernels::Plain, "plain"}}) {
        usePngUnfilterKernels(k.kernels);
        for (const int bpp : {3, 4}) {
            for (const std::uint32_t width : {1u, 2u, 5u, 16u, 17u, 101u}) {
                constexpr std::uint32_t kHeight = 12;
                Bytes scanlines;
                for (std::uint32_t y = 0; y < kHeight; ++y) {
                    scanlines.push_back(static_cast<std::uint8_t>((y * 3 + width) % 5));
                    for (std::uint32_t i = 0; i < width * static_cast<std::uint32_t>(bpp); ++i) {
                        scanlines.push_back(static_cast<std::uint8_t>(random()));
                    }
                }
                const Bytes png = pngOfScanlines(width, kHeight, bpp, scanlines);
                PngImage quick;
                ASSERT_EQ(FastPngResult::Decoded, decodePngFast(png.data(), png.size(), quick))
                    << k.name << " bpp " << bpp << " width " << width;
                PngImage reference;
                ASSERT_TRUE(decodePngWithLibpng(png.data(), png.size(), reference));
                ASSERT_EQ(reference.rowBytes(), quick.rowBytes());
                const std::size_t used = std::size_t{width} * static_cast<std::size_t>(bpp);
                for (std::uint32_t y = 0; y < kHeight; ++y) {
                    const std::size_t at = y * static_cast<std::size_t>(quick.rowBytes());
                    ASSERT_EQ(0, std::memcmp(quick.pixels() + at, reference.pixels() + at, used))
                        << k.name << " bpp " << bpp << " width " << width << " row " << y;
                }
            }
        }
    }
    usePngUnfilterKernels(PngUnfilterKernels::Fastest);
}

// A row with a filter type PNG does not define, first or further down: the quick reader
// declines the file and libpng refuses it.
TEST(PngUnfilter, QuickReaderDeclinesAnUnknownFilterType) {
    for (const std::uint32_t badRow : {0u, 3u}) {
        Bytes scanlines;
        for (std::uint32_t y = 0; y < 5; ++y) {
            scanlines.push_back(static_cast<std::uint8_t>(y == badRow ? 5 : 4));
            scanlines.insert(scanlines.end(), 7 * 3, static_cast<std::uint8_t>(y * 40));
        }
        const Bytes png = pngOfScanlines(7, 5, 3, scanlines);
        PngImage quick;
        EXPECT_EQ(FastPngResult::Declined, decodePngFast(png.data(), png.size(), quick)) << badRow;
        EXPECT_TRUE(quick.isEmpty());
        PngImage reference;
        EXPECT_FALSE(decodePngWithLibpng(png.data(), png.size(), reference)) << badRow;
    }
}
