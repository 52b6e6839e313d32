// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngFastDecoder.h"

#include "ByteBuffer.h"
#include "PngImage.h"
#include "PngUnfilter.h"
#include "ZlibInflater.h"
#include "image/PageFaults.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace vekss {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Scanlines up to this size are inflated into a buffer each thread keeps.
constexpr std::size_t kKeptScanlineBytes = std::size_t{4} << 20;
// What each thread keeps between pictures: the joined stream and the scanlines of pictures of
// ordinary size.
thread_local ByteBuffer keptJoined;
thread_local ByteBuffer keptScanlines;

// Chunks up to this size pass libpng's default chunk size limit whatever they are.
constexpr std::uint32_t kChunkLimit = 8000000;

std::uint32_t big32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

constexpr std::uint32_t tag(const char (&name)[5]) {
    return std::uint32_t(static_cast<std::uint8_t>(name[0])) << 24 |
           std::uint32_t(static_cast<std::uint8_t>(name[1])) << 16 |
           std::uint32_t(static_cast<std::uint8_t>(name[2])) << 8 |
           std::uint32_t(static_cast<std::uint8_t>(name[3]));
}

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Chunk {
    std::uint32_t type = 0;
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
};

// The chunk at offset, checked: inside the data, a name of letters, a size below libpng's
// limit and, outside fuzzing builds (where libpng is told to ignore them), a matching CRC.
bool readChunk(const std::uint8_t* bytes, std::size_t size, std::size_t& offset, Chunk& chunk) {
    if (size - offset < 12) {
        return false;
    }
    const std::uint8_t* p = bytes + offset;
    chunk.length = big32(p);
    if (chunk.length > kChunkLimit || chunk.length > size - offset - 12) {
        return false;
    }
    for (int i = 4; i < 8; ++i) {
        if (!isLetter(p[i])) {
            return false;
        }
    }
    chunk.type = big32(p + 4);
    chunk.data = p + 8;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (libdeflate_crc32(0, p + 4, std::size_t{chunk.length} + 4) != big32(p + 8 + chunk.length)) {
        return false;
    }
#endif
    offset += std::size_t{chunk.length} + 12;
    return true;
}

// Unfilters the inflated scanlines straight into image, blue-green-red(-alpha); each row's
// filter works on the row above as already written there. The scanlines may lie in the
// picture's own buffer when its rows are no longer than a scanline: row y is then copied out
// before the picture's row y, which starts no later than it, is written.
bool unfilterInto(int bpp, const std::uint8_t* scanlines, std::size_t width, std::size_t height,
                  RasterImage& image) {
    const std::size_t n = width * static_cast<std::size_t>(bpp);
    std::unique_ptr<std::uint8_t[]> buffers(new (std::nothrow) std::uint8_t[n * 2 + 1]);
    if (!buffers) {
        return false;
    }
    std::uint8_t* zeros = buffers.get();
    std::uint8_t* line = zeros + n;
    std::memset(zeros, 0, n);
    const std::uint8_t* prior = zeros;
    std::uint8_t* pixels = image.pixels();
    const std::size_t stride = static_cast<std::size_t>(image.rowBytes());
    for (std::size_t y = 0; y < height; ++y) {
        std::memcpy(line, scanlines + y * (n + 1), n + 1);
        std::uint8_t* out = pixels + y * stride;
        if (!unfilterPngRow(bpp, line[0], line + 1, prior, out, n)) {
            return false;
        }
        prior = out;
    }
    return true;
}

// The header fields the fast path reads, and what the picture will be.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PixelFormat format = PixelFormat::None;
    int bpp = 0;
};

// The IHDR chunk that must come first after the signature: 8-bit RGB or RGBA, no interlace,
// inside the size bounds. Anything else is left to libpng.
bool readHeader(const std::uint8_t* bytes, std::size_t size, std::size_t& offset,
                PngHeader& header) {
    Chunk chunk;
    if (!readChunk(bytes, size, offset, chunk) || chunk.type != tag("IHDR") || chunk.length != 13) {
        return false;
    }
    header.width = big32(chunk.data);
    header.height = big32(chunk.data + 4);
    const std::uint8_t depth = chunk.data[8];
    const std::uint8_t colourType = chunk.data[9];
    if (header.width == 0 || header.height == 0 || header.width > kMaxPngSide ||
        header.height > kMaxPngSide || depth != 8 || (colourType != 2 && colourType != 6) ||
        chunk.data[10] != 0 || chunk.data[11] != 0 || chunk.data[12] != 0) {
        return false;
    }
    header.format = colourType == 6 ? PixelFormat::Rgba : PixelFormat::Rgb;
    header.bpp = colourType == 6 ? 4 : 3;
    return vekss::rowBytes(header.format, 8, header.width, true) *
               static_cast<std::int64_t>(header.height) <=
           kMaxPngPixelBytes;
}

// Ancillary chunks anywhere, one unbroken run of IDAT chunks, IEND. Any other critical chunk
// (PLTE included) is left to libpng.
bool collectImageData(const std::uint8_t* bytes, std::size_t size, std::size_t offset,
                      std::vector<Chunk>& idat) {
    bool idatEnded = false;
    Chunk chunk;
    for (;;) {
        if (!readChunk(bytes, size, offset, chunk)) {
            return false;
        }
        if (chunk.type == tag("IDAT")) {
            if (idatEnded) {
                return false;
            }
            idat.push_back(chunk);
            continue;
        }
        if (!idat.empty()) {
            idatEnded = true;
        }
        if (chunk.type == tag("IEND")) {
            return !idat.empty() && chunk.length == 0;
        }
        const bool ancillary = (chunk.type & 0x20000000u) != 0;
        if (!ancillary) {
            return false;
        }
    }
}

// The zlib stream: one piece, or the chunks' data joined. Encoders split the stream into
// chunks of a few KiB: those are joined in a buffer each thread keeps for streams of ordinary
// size, larger ones in `large`.
bool joinStream(const std::vector<Chunk>& idat, ByteBuffer& large, const std::uint8_t*& stream,
                std::size_t& streamSize) {
    stream = idat.front().data;
    streamSize = idat.front().length;
    if (idat.size() == 1) {
        return true;
    }
    std::size_t total = 0;
    for (const Chunk& piece : idat) {
        total += piece.length;
    }
    ByteBuffer& joined = total <= kKeptScanlineBytes ? keptJoined : large;
    try {
        resizeForWriting(joined, total);
    } catch (...) {
        return false;
    }
    std::size_t at = 0;
    for (const Chunk& piece : idat) {
        std::memcpy(joined.data() + at, piece.data, piece.length);
        at += piece.length;
    }
    stream = joined.data();
    streamSize = total;
    return true;
}

// A zlib header with a 32 KiB window only: with a smaller one, which distances zlib accepts
// depends on how libpng feeds it, so those files go to libpng.
bool zlibHeaderAccepted(const std::uint8_t* stream, std::size_t streamSize) {
    return streamSize >= 6 && stream[0] == 0x78 && ((stream[0] << 8) | stream[1]) % 31 == 0 &&
           (stream[1] & 0x20) == 0;
}

// Where the scanlines are inflated to. When the picture's rows are no longer than the
// scanlines (a filter byte and the samples), that is the picture's own buffer, made that much
// larger, and they are unfiltered from there: no second picture-sized buffer is touched.
// Otherwise each thread keeps a buffer for pictures of ordinary size, and larger ones get
// `large`. nullptr when the memory is not there.
std::uint8_t* scanlineBuffer(const PngHeader& header, std::size_t expected, bool inPlace,
                             RasterImage& image, std::unique_ptr<std::uint8_t[]>& large) {
    if (inPlace) {
        return image.create(header.format, static_cast<int>(header.width),
                            static_cast<int>(header.height), 8, expected)
                   ? image.pixels()
                   : nullptr;
    }
    if (expected <= kKeptScanlineBytes) {
        if (keptScanlines.size() < expected) {
            resizeForWriting(keptScanlines, expected);
        }
        return keptScanlines.data();
    }
    large.reset(new (std::nothrow) std::uint8_t[expected]);
    prefaultForWriting(large.get(), expected);
    return large.get();
}

// Each thread's inflater and its decoding tables, made on its first picture.
thread_local std::unique_ptr<ZlibInflater> keptInflater;

// Inflates exactly `expected` bytes from the whole stream, which must also keep to the
// strict form of DEFLATE that zlib accepts.
bool inflateScanlines(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* scanlines,
                      std::size_t expected) {
    if (!keptInflater) {
        keptInflater.reset(new (std::nothrow) ZlibInflater);
        if (!keptInflater) {
            return false;
        }
    }
    return keptInflater->inflate(stream, streamSize, scanlines, expected);
}

FastPngResult decodeQuickly(const std::uint8_t* bytes, std::size_t size, RasterImage& image) {
    if (bytes == nullptr || size < 8 || std::memcmp(bytes, kSignature, 8) != 0) {
        return FastPngResult::Declined;
    }
    std::size_t offset = 8;
    PngHeader header;
    std::vector<Chunk> idat;
    if (!readHeader(bytes, size, offset, header) || !collectImageData(bytes, size, offset, idat)) {
        return FastPngResult::Declined;
    }
    const std::uint8_t* stream = nullptr;
    std::size_t streamSize = 0;
    ByteBuffer largeJoined;
    if (!joinStream(idat, largeJoined, stream, streamSize) ||
        !zlibHeaderAccepted(stream, streamSize)) {
        return FastPngResult::Declined;
    }
    const std::size_t lineBytes = std::size_t{header.width} * header.bpp + 1;
    const std::size_t expected = lineBytes * header.height;
    // DEFLATE expands by at most 1032:1; more image data than that cannot be in the stream.
    if (expected / 1032 > streamSize) {
        return FastPngResult::Declined;
    }
    const auto stride =
        static_cast<std::size_t>(vekss::rowBytes(header.format, 8, header.width, true));
    const bool inPlace = stride <= lineBytes;
    std::unique_ptr<std::uint8_t[]> large;
    std::uint8_t* scanlines = scanlineBuffer(header, expected, inPlace, image, large);
    if (scanlines == nullptr || !inflateScanlines(stream, streamSize, scanlines, expected)) {
        image.reset();
        return FastPngResult::Declined;
    }
    if (!inPlace && !image.create(header.format, static_cast<int>(header.width),
                                  static_cast<int>(header.height), 8)) {
        return FastPngResult::Declined;
    }
    if (!unfilterInto(header.bpp, scanlines, header.width, header.height, image)) {
        image.reset();
        return FastPngResult::Declined;
    }
    return FastPngResult::Decoded;
}

} // namespace

std::size_t fastDecoderKeptBytes() {
    return keptJoined.capacity() + keptScanlines.capacity() +
           (keptInflater ? sizeof(ZlibInflater) : 0);
}

void releaseFastDecoderBuffers() {
    ByteBuffer().swap(keptJoined);
    ByteBuffer().swap(keptScanlines);
    keptInflater.reset();
}

FastPngResult decodePngFast(const std::uint8_t* bytes, std::size_t size, RasterImage& image) {
    try {
        return decodeQuickly(bytes, size, image);
    } catch (...) {
        // Out of memory on the way: libpng gets its turn.
        if (!image.isEmpty()) {
            image.reset();
        }
        return FastPngResult::Declined;
    }
}

} // namespace vekss
