// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace vekss {

// Undoes the PNG filter `type` (0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth) of one row of n
// bytes, bpp (3 or 4) bytes a pixel, and writes the pixels with red and blue swapped to out:
// PNG's red-green-blue(-alpha) becomes the pictures' blue-green-red(-alpha). prior is the row
// above as written to its out (n zeros for the first row). Reads n bytes of row and prior and
// writes n bytes of out, nothing beyond; out overlaps neither. False, with nothing written,
// for a filter type PNG does not define.
bool unfilterPngRow(int bpp, std::uint8_t type, const std::uint8_t* row, const std::uint8_t* prior,
                    std::uint8_t* out, std::size_t n);

// Which kernels unfilterPngRow uses: the fastest the processor runs (the default), only
// those every x86-64 processor runs, or the plain byte loops. For tests and measurements.
enum class PngUnfilterKernels {
    Fastest,
    Baseline,
    Plain,
};
void usePngUnfilterKernels(PngUnfilterKernels kernels);

} // namespace vekss
