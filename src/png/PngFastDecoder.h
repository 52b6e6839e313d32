// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/RasterImage.h"

#include <cstddef>
#include <cstdint>

namespace vekss {

// The quick reader for the pictures met most: well-formed 8-bit RGB and RGBA files without
// interlacing, inflated in one call and unfiltered here. It takes only files that libpng
// reads without complaint, and gives the same pixels libpng gives; everything else (other
// formats, damaged or unusual files) it declines, leaving image untouched, for libpng.
enum class FastPngResult {
    Decoded,
    Declined,
};

FastPngResult decodePngFast(const std::uint8_t* bytes, std::size_t size, RasterImage& image);

// The bytes the calling thread keeps between pictures (for streams and scanlines of ordinary
// size, a few MiB at most), and their release.
std::size_t fastDecoderKeptBytes();
void releaseFastDecoderBuffers();

// libpng's reading of the same data: true with image filled, false when libpng refuses it or
// the first chunk is not IHDR (the image is then left for the caller to reset).
bool decodePngWithLibpng(const std::uint8_t* bytes, std::size_t size, RasterImage& image);

} // namespace vekss
