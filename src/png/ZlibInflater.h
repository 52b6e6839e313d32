// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vekss {

// Inflates a zlib stream held whole in memory into a buffer of the size the caller expects,
// taking exactly the streams zlib's inflate takes when it is given the whole stream at once:
// the header's method, window and check bits, no preset dictionary; stored blocks whose
// length matches its complement; Huffman codes that are neither over-subscribed nor
// incomplete (a code of one single code word excepted for literal/lengths and distances, as
// zlib allows it); no literal/length symbols 286 and 287 or distance codes 30 and 31; no
// distance before the start of the output; the Adler-32 of the output. The dynamic codes are
// checked once per block as their tables are built, so the symbols decode without checks of
// their own but for the distance. One inflater per thread: it keeps its decoding tables.
class ZlibInflater {
public:
    // True when [in, in + inSize) is one whole zlib stream that zlib accepts, with nothing
    // after it, and inflates to exactly outSize bytes, which are then in out. On false the
    // contents of out are unspecified.
    bool inflate(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                 std::size_t outSize);

    // Table sizes: the first-level table and room for the second-level ones (the largest
    // complete codes need 2,342 and 402 entries).
    static constexpr int kLitLenBits = 11;
    static constexpr int kDistanceBits = 8;
    static constexpr std::size_t kLitLenEntries = (std::size_t{1} << kLitLenBits) + 1024;
    static constexpr std::size_t kDistanceEntries = (std::size_t{1} << kDistanceBits) + 256;

private:
    std::array<std::uint32_t, kLitLenEntries> litLen_{};
    std::array<std::uint32_t, kDistanceEntries> distance_{};
};

} // namespace vekss
