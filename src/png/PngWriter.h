// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ByteBuffer.h"
#include "image/RasterImage.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace vekss {

// How hard the PNG writer compresses (libdeflate's scale, 1-12). With the rows filtered for
// deflate (PngRowFilter), level 6 writes a panorama in about a fifth of the time zlib's best
// level takes on the same rows, and the file comes out 8 to 14 % smaller than the one libpng
// wrote at that level; levels 7 to 9 gain 0.1 to 1.6 % for a sixth to a half more time.
constexpr int kPngCompressionLevel = 6;

// The scanlines of an 8-bit Rgb or Rgba image as the PNG image data holds them before
// compression: each row its filter byte and the filtered samples in red-green-blue(-alpha)
// order, the filter chosen by PngRowFilter. False for other formats or when memory runs out.
bool filterPngRows(const RasterImage& image, ByteBuffer& out);

// The whole PNG file of an 8-bit Rgb or Rgba image: signature, IHDR, a tRNS chunk with the
// key colour when the key is in force and the image has no alpha channel, the compressed
// image data in IDAT chunks and IEND. False for an empty image, another format or when
// memory runs out.
bool encodePngFile(const RasterImage& image, std::vector<std::uint8_t>& out,
                   int level = kPngCompressionLevel);

// encodePngFile written to file; false when it cannot be encoded or written.
bool writePngStream(const RasterImage& image, std::FILE* file);

} // namespace vekss
