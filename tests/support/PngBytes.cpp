// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngBytes.h"

#include <zlib.h>

namespace vekss::testing {

// Assembles PNG files from raw bytes for tests. pngOfScanlines compresses its data and passes it
// to pngWithStream, which writes each chunk through appendChunk; the remaining functions alter a
// finished file. The image data is not compared with the stated width and height, so files that
// contradict themselves can be made too.
void putBig32(Bytes& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

namespace {

constexpr std::size_t kSignatureBytes = 8;

std::uint32_t chunkCrc(const std::uint8_t* typeAndData, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(0, typeAndData, static_cast<uInt>(size)));
}

} // namespace

void appendChunk(Bytes& png, const char* type, const Bytes& data) {
    putBig32(png, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so these two are joined first.
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    putBig32(png, chunkCrc(body.data(), body.size()));
}

Bytes pngWithStream(std::uint32_t width, std::uint32_t height, int bpp, const Bytes& stream) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBig32(header, width);
    putBig32(header, height);
    // Bit depth 8, then colour type 6 for RGBA or 2 for RGB; a bpp other than 4 is written as RGB.
    // The zeros are compression, filter and interlace method.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(bpp == 4 ? 6 : 2), 0, 0, 0});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", {});
    return png;
}

Bytes pngOfScanlines(std::uint32_t width, std::uint32_t height, int bpp, const Bytes& scanlines) {
    uLongf size = compressBound(static_cast<uLong>(scanlines.size()));
    Bytes stream(size);
    compress2(stream.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()), 6);
    stream.resize(size);
    return pngWithStream(width, height, bpp, stream);
}

Bytes withChunkBeforeHeader(const Bytes& png, const char* type, const Bytes& data) {
    // Input too short to hold a signature comes back unchanged.
    if (png.size() < kSignatureBytes) {
        return png;
    }
    Bytes out(png.begin(), png.begin() + kSignatureBytes);
    appendChunk(out, type, data);
    out.insert(out.end(), png.begin() + kSignatureBytes, png.end());
    return out;
}

bool fixChunkCrc(Bytes& png, std::size_t at) {
    // An empty chunk takes 12 bytes: length, type and CRC. Testing at first keeps the unsigned
    // subtraction from wrapping.
    if (at > png.size() || png.size() - at < 12) {
        return false;
    }
    const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                               std::size_t{png[at + 2]} << 8 | png[at + 3];
    // The length is compared with the room left instead of being added to at, so a huge value
    // cannot overflow.
    if (length > png.size() - at - 12) {
        return false;
    }
    const std::uint32_t crc = chunkCrc(png.data() + at + 4, length + 4);
    for (int i = 0; i < 4; ++i) {
        // The CRC follows the data: for IHDR at offset 8 with 13 data bytes it starts at 8 + 8 +
        // 13 = 29.
        png[at + 8 + length + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return true;
}

} // namespace vekss::testing
