#pragma once

#include "RasterImage.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace vekss {

// How hard the PNG writer compresses (libdeflate's scale, 1-12). At 7 a panorama is written
// in about a fifth of the time zlib's best level takes, and the file still comes out smaller
// than the one libpng wrote at that level (levels 8 and 9 are slower and no smaller).
constexpr int kPngCompressionLevel = 7;

// The scanlines of an 8-bit Rgb or Rgba image as the PNG image data holds them before
// compression: each row its filter byte and the filtered samples in red-green-blue(-alpha)
// order. The filter of each row is the one whose output has the smallest sum of absolute
// (signed) values. False for other formats or when memory runs out.
bool filterPngRows(const RasterImage& image, std::vector<std::uint8_t>& out);

// The whole PNG file of an 8-bit Rgb or Rgba image: signature, IHDR, a tRNS chunk with the
// key colour when the key is in force and the image has no alpha channel, the compressed
// image data in IDAT chunks and IEND. False for an empty image, another format or when
// memory runs out.
bool encodePngFile(const RasterImage& image, std::vector<std::uint8_t>& out,
                   int level = kPngCompressionLevel);

// encodePngFile written to file; false when it cannot be encoded or written.
bool writePngStream(const RasterImage& image, std::FILE* file);

} // namespace vekss
