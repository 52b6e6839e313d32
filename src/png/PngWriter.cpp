// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngWriter.h"

#include "LibdeflateMemory.h"
#include "PngRowFilter.h"
#include "image/PageFaults.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace vekss {

namespace {

// Builds a complete PNG file in memory from a picture and can then write it to an open stream. A
// row passes through colour swapping and PngRowFilter into one buffer, which is deflated as a
// whole, cut into chunks and appended to the output vector behind the header. Each stage checks
// its own failure and ends the encoding with false. Chunk order matters: IHDR comes first, tRNS
// precedes the image data and IEND closes the file.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Below this many bytes of filtered rows, or when libdeflate packs them more than this many
// times over, zlib's best level is tried as well: block overhead tips the balance there, and
// zlib is quick on such data.
constexpr std::size_t kSmallImageData = std::size_t{64} << 10;
constexpr std::size_t kFlatImageRatio = 32;
// Image data goes out in chunks of at most this many bytes.
constexpr std::size_t kIdatChunkBytes = std::size_t{1} << 20;

// Stores value with its highest byte first, the order PNG uses for its integers: 258 becomes 0, 0,
// 1, 2.
void putBig32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Appends one chunk: length, type, data and the CRC over type and data.
bool appendChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
                 std::size_t size) {
    try {
        const std::size_t at = out.size();
        // The 12 extra bytes are four each for length, type and CRC. p is taken after the resize,
        // since growing the vector may move its storage.
        out.resize(at + 12 + size);
        std::uint8_t* p = out.data() + at;
        putBig32(p, static_cast<std::uint32_t>(size));
        std::memcpy(p + 4, type, 4);
        // IEND passes a null pointer with size 0, and memcpy must not be given a null pointer even
        // for zero bytes.
        if (size > 0) {
            std::memcpy(p + 8, data, size);
        }
        // The CRC starts at the type, so it covers size + 4 bytes and leaves out the length field.
        putBig32(p + 8 + size, libdeflate_crc32(0, p + 4, size + 4));
        return true;
    } catch (...) {
        return false;
    }
}

// One row of n bytes with the first and third byte of every Bpp-byte pixel swapped: the
// pictures' blue-green-red(-alpha) to PNG's red-green-blue(-alpha).
template <int Bpp>
void swapRedAndBlue(std::uint8_t* __restrict out, const std::uint8_t* __restrict in,
                    std::size_t n) {
    // n must be a multiple of Bpp, because each step touches a whole pixel. The buffers must not
    // overlap, as __restrict promises the compiler.
    for (std::size_t x = 0; x < n; x += Bpp) {
        out[x] = in[x + 2];
        out[x + 1] = in[x + 1];
        out[x + 2] = in[x];
        if constexpr (Bpp == 4) {
            out[x + 3] = in[x + 3];
        }
    }
}

// Filters the picture from top to bottom into out, which must hold height * (n + 1) bytes: a
// filter byte and n samples for each row.
template <int Bpp> bool filterAllRows(const RasterImage& image, std::uint8_t* out) {
    const auto width = static_cast<std::size_t>(image.width());
    const auto height = static_cast<std::size_t>(image.height());
    const std::size_t n = width * Bpp;
    PngRowFilter filter(n, Bpp);
    // One allocation holds two rows, the current one and the one above it. The nothrow form gives
    // null, which is tested below, instead of an exception.
    std::unique_ptr<std::uint8_t[]> rows(new (std::nothrow) std::uint8_t[n * 2]);
    if (!rows || !filter.isReady()) {
        return false;
    }
    std::uint8_t* raw = rows.get();
    std::uint8_t* prior = raw + n;
    // PNG defines the row above the first one as all zeros.
    std::memset(prior, 0, n);
    const std::uint8_t* pixels = image.pixels();
    const std::size_t stride = static_cast<std::size_t>(image.rowBytes());
    for (std::size_t y = 0; y < height; ++y) {
        // Blue-green-red(-alpha) in memory, red-green-blue(-alpha) in the file.
        swapRedAndBlue<Bpp>(raw, pixels + y * stride, n);
        filter.filter(raw, prior, out + y * (n + 1));
        // The filters predict from unfiltered samples, so the row just swapped into raw becomes
        // the next prior, and the older buffer is free to be overwritten.
        std::swap(raw, prior);
    }
    return true;
}

// Lets through just the pictures the row code can handle. filterPngRows relies on this when it
// treats every pixel size other than 3 as 4.
bool writable(const RasterImage& image) {
    return !image.isEmpty() && image.bitsPerChannel() == 8 && image.width() > 0 &&
           image.height() > 0 &&
           (image.format() == PixelFormat::Rgb || image.format() == PixelFormat::Rgba);
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

} // namespace

bool filterPngRows(const RasterImage& image, ByteBuffer& out) {
    if (!writable(image)) {
        return false;
    }
    const int bpp = image.bytesPerPixel();
    // A 100 by 50 Rgb picture needs 50 * (100 * 3 + 1) = 15050 bytes. The multiplication is done
    // in size_t, so it does not overflow int.
    const std::size_t size = static_cast<std::size_t>(image.height()) *
                             (static_cast<std::size_t>(image.width()) * bpp + 1);
    try {
        resizeForWriting(out, size);
    } catch (...) {
        return false;
    }
    return bpp == 3 ? filterAllRows<3>(image, out.data()) : filterAllRows<4>(image, out.data());
}

namespace {

// Does the work of encodePngFile and may throw when memory runs out. What out holds counts only
// after a true return.
bool encode(const RasterImage& image, std::vector<std::uint8_t>& out, int level) {
    out.clear();
    ByteBuffer filtered;
    if (!filterPngRows(image, filtered)) {
        return false;
    }
    useMappedLibdeflateMemory();
    // The clamp turns level 0 or below into 1 and anything above 12 into 12. The deleter frees the
    // compressor on every return path.
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(std::clamp(level, 1, 12)));
    if (!compressor) {
        return false;
    }
    ByteBuffer compressed;
    try {
        resizeForWriting(compressed,
                         libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
    } catch (...) {
        return false;
    }
    std::size_t compressedSize = libdeflate_zlib_compress(
        compressor.get(), filtered.data(), filtered.size(), compressed.data(), compressed.size());
    // libdeflate reports output that does not fit as 0. The buffer has the size of its worst-case
    // bound.
    if (compressedSize == 0) {
        return false;
    }
    // With 1,000,000 filtered bytes the second test holds when libdeflate got down to 31,250 bytes
    // or fewer.
    if (filtered.size() <= kSmallImageData || compressedSize <= filtered.size() / kFlatImageRatio) {
        // size goes into compress2 as the capacity of the buffer and comes back as the length
        // written. If zlib fails or is not smaller, libdeflate's result stays.
        uLongf size = compressBound(static_cast<uLong>(filtered.size()));
        ByteBuffer other(size);
        if (compress2(other.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()),
                      9) == Z_OK &&
            size < compressedSize) {
            // After the swap the buffer is still as long as zlib's bound, so compressedSize alone
            // tells how many bytes are valid.
            compressed.swap(other);
            compressedSize = size;
        }
    }
    // The temporary takes over the filtered rows and frees them at once, before memory for the
    // whole file is reserved.
    ByteBuffer().swap(filtered);

    std::uint8_t header[13];
    putBig32(header, static_cast<std::uint32_t>(image.width()));
    putBig32(header + 4, static_cast<std::uint32_t>(image.height()));
    header[8] = 8;                                           // bit depth
    header[9] = image.format() == PixelFormat::Rgba ? 6 : 2; // colour type
    header[10] = 0;                                          // deflate
    header[11] = 0;                                          // adaptive filtering
    header[12] = 0;                                          // no interlace
    try {
        // 25 is IHDR (12 + 13) and 18 is tRNS (12 + 6), counted even when it is not written. Each
        // IDAT chunk adds 12, and the last 12 are IEND. Compressed data of 2.5 MiB gives 2 + 1 = 3
        // chunks.
        reserveForWriting(out, sizeof kSignature + 25 + 18 + compressedSize +
                                   12 * (compressedSize / kIdatChunkBytes + 1) + 12);
        out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    } catch (...) {
        return false;
    }
    if (!appendChunk(out, "IHDR", header, sizeof header)) {
        return false;
    }
    // The key colour marks its pixels transparent; an alpha channel already says what is
    // transparent, and PNG allows no tRNS chunk beside it.
    const std::uint32_t key = image.keyColour();
    if (keyInForce(key) && image.format() == PixelFormat::Rgb) {
        // tRNS holds three 16-bit samples, high byte first, whatever the bit depth. An 8-bit green
        // of 200 is therefore stored as 0, 200.
        const std::uint8_t colour[6] = {0, keyRed(key), 0, keyGreen(key), 0, keyBlue(key)};
        if (!appendChunk(out, "tRNS", colour, sizeof colour)) {
            return false;
        }
    }
    // Readers join the IDAT chunks into one zlib stream, so the cuts may fall anywhere: 2.5 MiB
    // goes out as 1, 1 and 0.5 MiB.
    for (std::size_t at = 0; at < compressedSize; at += kIdatChunkBytes) {
        const std::size_t size = std::min(kIdatChunkBytes, compressedSize - at);
        if (!appendChunk(out, "IDAT", compressed.data() + at, size)) {
            return false;
        }
    }
    return appendChunk(out, "IEND", nullptr, 0);
}

} // namespace

// Turns exceptions that encode does not catch itself, such as from allocating zlib's buffer, into
// false with out emptied.
bool encodePngFile(const RasterImage& image, std::vector<std::uint8_t>& out, int level) {
    try {
        return encode(image, out, level);
    } catch (...) {
        out.clear();
        return false; // out of memory
    }
}

// The whole file is encoded before the first byte is written, so a failed encoding leaves the
// stream untouched. A short write also gives false. The stream is not closed here.
bool writePngStream(const RasterImage& image, std::FILE* file) {
    std::vector<std::uint8_t> bytes;
    if (file == nullptr || !encodePngFile(image, bytes)) {
        return false;
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

} // namespace vekss
