// SPDX-License-Identifier: GPL-3.0-or-later
#include "png/PngRowFilter.h"
#include "png/PngPaeth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using vekss::PngRowFilter;

namespace {

// The filter definitions byte by byte.
std::uint8_t filtered(int type, const std::vector<std::uint8_t>& raw,
                      const std::vector<std::uint8_t>& prior, std::size_t i, int bpp) {
    // The first pixel has no left neighbour, so a and c count as zero there. bpp is the distance
    // in bytes to the same channel of the previous pixel.
    const int a = i >= static_cast<std::size_t>(bpp) ? raw[i - bpp] : 0;
    const int b = prior[i];
    const int c = i >= static_cast<std::size_t>(bpp) ? prior[i - bpp] : 0;
    // Only types 1 to 4 make sense here; anything else would fall through to Paeth. The average is
    // taken in int, so 255 and 254 give 254 without wrapping.
    const int predicted = type == 1   ? a
                          : type == 2 ? b
                          : type == 3 ? (a + b) / 2
                                      : vekss::paethPredictor(a, b, c);
    // Differences wrap modulo 256: 10 - 250 is stored as 16.
    return static_cast<std::uint8_t>(raw[i] - predicted);
}

} // namespace

TEST(PngRowFilter, EveryFilterMatchesItsDefinitionAndTheChoiceIsOneOfThem) {
    std::mt19937 random(7);
    for (int bpp : {3, 4}) {
        for (std::size_t pixels : {1u, 2u, 5u, 6u, 16u, 17u, 100u, 333u}) {
            const std::size_t n = pixels * static_cast<std::size_t>(bpp);
            PngRowFilter filter(n, bpp);
            ASSERT_TRUE(filter.isReady());
            // Noise, then a smooth ramp and a flat row, so that more than one filter wins.
            for (int pattern = 0; pattern < 3; ++pattern) {
                // out has one byte more than the row, because the chosen filter type goes in front
                // of the filtered bytes.
                std::vector<std::uint8_t> raw(n), prior(n), out(n + 1);
                for (std::size_t i = 0; i < n; ++i) {
                    raw[i] = pattern == 0   ? static_cast<std::uint8_t>(random())
                             : pattern == 1 ? static_cast<std::uint8_t>(i / 3 + 40)
                                            : 200;
                    // In the flat pattern the row above is identical, so the Up filter gives
                    // nothing but zeros.
                    prior[i] = pattern == 2 ? 200 : static_cast<std::uint8_t>(random());
                }
                filter.filter(raw.data(), prior.data(), out.data());
                // All four candidates must stay readable after the call, not just the winner.
                for (int type = 1; type <= 4; ++type) {
                    for (std::size_t i = 0; i < n; ++i) {
                        ASSERT_EQ(filter.candidate(type)[i], filtered(type, raw, prior, i, bpp))
                            << "type " << type << " byte " << i << " of " << n;
                    }
                }
                ASSERT_LE(out[0], 4);
                // Type 0 means unfiltered, so the raw row itself is the expected output and no
                // candidate is asked for.
                const std::uint8_t* chosen = out[0] == 0 ? raw.data() : filter.candidate(out[0]);
                EXPECT_EQ(0, std::memcmp(out.data() + 1, chosen, n));
            }
        }
    }
}
