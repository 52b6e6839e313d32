#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vekss {

// The PNG Paeth predictor of a byte from its left (a), upper (b) and upper-left (c) neighbours.
inline std::uint8_t paethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return static_cast<std::uint8_t>(a);
    }
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// One row of n bytes with the first and third byte of every Bpp-byte pixel swapped: PNG's
// red-green-blue(-alpha) to the pictures' blue-green-red(-alpha), and back.
template <int Bpp>
inline void swapRedAndBlue(std::uint8_t* __restrict out, const std::uint8_t* __restrict in,
                           std::size_t n) {
    for (std::size_t x = 0; x < n; x += Bpp) {
        out[x] = in[x + 2];
        out[x + 1] = in[x + 1];
        out[x + 2] = in[x];
        if constexpr (Bpp == 4) {
            out[x + 3] = in[x + 3];
        }
    }
}

} // namespace vekss
