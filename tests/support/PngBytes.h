// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace vekss::testing {

using Bytes = std::vector<std::uint8_t>;

// Appends value as 4 bytes, most significant first.
void putBig32(Bytes& out, std::uint32_t value);

// Appends a chunk: length, type, data and its CRC.
void appendChunk(Bytes& png, const char* type, const Bytes& data);

// An 8-bit RGB (bpp 3) or RGBA (bpp 4) PNG file around a zlib stream of image data:
// signature, IHDR, one IDAT and IEND, with correct CRCs.
Bytes pngWithStream(std::uint32_t width, std::uint32_t height, int bpp, const Bytes& stream);

// The same with scanlines (filter bytes included) compressed by zlib at level 6.
Bytes pngOfScanlines(std::uint32_t width, std::uint32_t height, int bpp, const Bytes& scanlines);

// png with a chunk put between the signature and IHDR.
Bytes withChunkBeforeHeader(const Bytes& png, const char* type, const Bytes& data);

// Makes the CRC of the chunk that starts at offset at (its length field) right again after
// its data was changed on purpose. False when the chunk does not lie inside png.
bool fixChunkCrc(Bytes& png, std::size_t at);

} // namespace vekss::testing
