// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngFastDecoder.h"

#include "ByteBuffer.h"
#include "DeflateChecker.h"
#include "LibdeflateMemory.h"
#include "PngImage.h"
#include "PngUnfilter.h"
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

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

FastPngResult decodeQuickly(const std::uint8_t* bytes, std::size_t size, RasterImage& image) {
    if (bytes == nullptr || size < 8 || std::memcmp(bytes, kSignature, 8) != 0) {
        return FastPngResult::Declined;
    }
    std::size_t offset = 8;
    Chunk chunk;
    if (!readChunk(bytes, size, offset, chunk) || chunk.type != tag("IHDR") || chunk.length != 13) {
        return FastPngResult::Declined;
    }
    const std::uint32_t width = big32(chunk.data);
    const std::uint32_t height = big32(chunk.data + 4);
    const std::uint8_t depth = chunk.data[8];
    const std::uint8_t colourType = chunk.data[9];
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide || depth != 8 ||
        (colourType != 2 && colourType != 6) || chunk.data[10] != 0 || chunk.data[11] != 0 ||
        chunk.data[12] != 0) {
        return FastPngResult::Declined;
    }
    const PixelFormat format = colourType == 6 ? PixelFormat::Rgba : PixelFormat::Rgb;
    const int bpp = colourType == 6 ? 4 : 3;
    if (vekss::rowBytes(format, 8, width, true) * static_cast<std::int64_t>(height) >
        kMaxPngPixelBytes) {
        return FastPngResult::Declined;
    }

    // Ancillary chunks anywhere, one unbroken run of IDAT chunks, IEND. Any other critical
    // chunk (PLTE included) is left to libpng.
    std::vector<Chunk> idat;
    bool idatEnded = false;
    for (;;) {
        if (!readChunk(bytes, size, offset, chunk)) {
            return FastPngResult::Declined;
        }
        if (chunk.type == tag("IDAT")) {
            if (idatEnded) {
                return FastPngResult::Declined;
            }
            idat.push_back(chunk);
            continue;
        }
        if (!idat.empty()) {
            idatEnded = true;
        }
        if (chunk.type == tag("IEND")) {
            if (idat.empty() || chunk.length != 0) {
                return FastPngResult::Declined;
            }
            break;
        }
        const bool ancillary = (chunk.type & 0x20000000u) != 0;
        if (!ancillary) {
            return FastPngResult::Declined;
        }
    }

    // The zlib stream: one piece, or the chunks' data joined.
    const std::uint8_t* stream = idat.front().data;
    std::size_t streamSize = idat.front().length;
    // Encoders split the stream into chunks of a few KiB: joined in a buffer each thread keeps
    // for streams of ordinary size.
    thread_local ByteBuffer keptJoined;
    ByteBuffer largeJoined;
    if (idat.size() > 1) {
        std::size_t total = 0;
        for (const Chunk& piece : idat) {
            total += piece.length;
        }
        ByteBuffer& joined = total <= kKeptScanlineBytes ? keptJoined : largeJoined;
        try {
            resizeForWriting(joined, total);
        } catch (...) {
            return FastPngResult::Declined;
        }
        std::size_t at = 0;
        for (const Chunk& piece : idat) {
            std::memcpy(joined.data() + at, piece.data, piece.length);
            at += piece.length;
        }
        stream = joined.data();
        streamSize = total;
    }
    // A 32 KiB window only: with a smaller one, which distances zlib accepts depends on how
    // libpng feeds it, so those files go to libpng.
    if (streamSize < 6 || stream[0] != 0x78 || ((stream[0] << 8) | stream[1]) % 31 != 0 ||
        (stream[1] & 0x20) != 0) {
        return FastPngResult::Declined;
    }

    const std::size_t lineBytes = std::size_t{width} * bpp + 1;
    const std::size_t expected = lineBytes * height;
    // DEFLATE expands by at most 1032:1; more image data than that cannot be in the stream.
    if (expected / 1032 > streamSize) {
        return FastPngResult::Declined;
    }
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        (useMappedLibdeflateMemory(), libdeflate_alloc_decompressor()));
    if (!decompressor) {
        return FastPngResult::Declined;
    }
    // When the picture's rows are no longer than the scanlines (a filter byte and the samples),
    // the image data is inflated into the picture's own buffer, made that much larger, and
    // unfiltered from there: no second picture-sized buffer is touched.
    const auto stride = static_cast<std::size_t>(vekss::rowBytes(format, 8, width, true));
    const bool inPlace = stride <= lineBytes;
    if (inPlace &&
        !image.create(format, static_cast<int>(width), static_cast<int>(height), 8, expected)) {
        return FastPngResult::Declined;
    }
    // Otherwise each thread keeps a scanline buffer for pictures of ordinary size.
    thread_local ByteBuffer kept;
    std::unique_ptr<std::uint8_t[]> large;
    std::uint8_t* scanlines = nullptr;
    if (inPlace) {
        scanlines = image.pixels();
    } else if (expected <= kKeptScanlineBytes) {
        if (kept.size() < expected) {
            resizeForWriting(kept, expected);
        }
        scanlines = kept.data();
    } else {
        large.reset(new (std::nothrow) std::uint8_t[expected]);
        prefaultForWriting(large.get(), expected);
        scanlines = large.get();
    }
    std::size_t usedIn = 0;
    std::size_t produced = 0;
    if (scanlines == nullptr ||
        libdeflate_zlib_decompress_ex(decompressor.get(), stream, streamSize, scanlines, expected,
                                      &usedIn, &produced) != LIBDEFLATE_SUCCESS ||
        usedIn != streamSize || produced != expected ||
        !deflateStreamIsStrict(stream + 2, streamSize - 6)) {
        image.reset();
        return FastPngResult::Declined;
    }
    if (!inPlace && !image.create(format, static_cast<int>(width), static_cast<int>(height), 8)) {
        return FastPngResult::Declined;
    }
    if (!unfilterInto(bpp, scanlines, width, height, image)) {
        image.reset();
        return FastPngResult::Declined;
    }
    return FastPngResult::Decoded;
}

} // namespace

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
