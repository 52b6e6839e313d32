// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngImage.h"

#include "PngFastDecoder.h"
#include "PngWriter.h"
#include "image/PageFaults.h"
#include "image/RegularFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace vekss {

namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset) {
        png_error(png, "png_mem_read_func failed");
    }
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

// libpng's default handlers print to stderr; a folder of hostile files must stay quiet.
[[noreturn]] void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void quietWarning(png_structp, png_const_charp) {}

} // namespace

// Kept free of C++ objects with destructors because libpng unwinds with longjmp.
bool decodePngWithLibpng(const std::uint8_t* bytes, std::size_t size, RasterImage& image) {
    // A PNG starts with its IHDR chunk. libpng lets a chunk it does not keep come first and
    // then reads the file; the quick reader, the folder search and the archive reader do not.
    static constexpr std::uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes == nullptr || size < 16 || std::memcmp(bytes + 8, kHeaderChunk, 8) != 0) {
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    if (info == nullptr || endInfo == nullptr) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    MemoryReader reader{bytes, size, 0};
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    // Only the image data matters here. libpng takes an oversized ancillary chunk with a warning
    // and then allocates its whole declared length anyway (a 100-byte file can ask for 2 GiB);
    // chunks it ignores are skipped without a buffer.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Mutated inputs would otherwise almost all stop at a chunk checksum. The quick reader
    // skips the chunk checksums in these builds too.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    PixelFormat format = PixelFormat::None;
    if (colourType == PNG_COLOR_TYPE_RGB) {
        format = PixelFormat::Rgb;
    } else if (colourType == PNG_COLOR_TYPE_RGB_ALPHA) {
        format = PixelFormat::Rgba;
    }
    const std::int64_t stride = vekss::rowBytes(format, 8, width, true);
    if (format == PixelFormat::None || bitDepth != 8 || width == 0 || height == 0 ||
        width > kMaxPngSide || height > kMaxPngSide ||
        stride * static_cast<std::int64_t>(height) > kMaxPngPixelBytes) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (!image.create(format, static_cast<int>(width), static_cast<int>(height), 8)) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (rows == nullptr) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = image.pixels() + static_cast<std::int64_t>(y) * stride;
    }
    png_read_image(png, rows);
    png_read_end(png, endInfo);
    std::free(rows);
    png_destroy_read_struct(&png, &info, &endInfo);
    return true;
}

ImageResult PngImage::loadFile(const std::string& path) {
    // Whatever happens below, the old picture is gone: a caller that tests isEmpty() must never
    // take it for the file it asked for.
    reset();
    // A FIFO posing as a picture cannot hang the reader; anything but a regular file cannot
    // be opened as a picture.
    const FileHandle file = openRegularFile(path);
    if (!file) {
        return ImageResult::OpenFailed;
    }
    return loadStream(file.get());
}

ImageResult PngImage::loadMemory(const std::uint8_t* bytes, std::size_t size) {
    reset();
    if (bytes == nullptr || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        return ImageResult::Ok;
    }
    // The quick reader takes the usual well-formed RGB and RGBA files; libpng the rest.
    if (decodePngFast(bytes, size, *this) == FastPngResult::Decoded) {
        return ImageResult::Ok;
    }
    if (!decodePngWithLibpng(bytes, size, *this)) {
        reset();
    }
    return ImageResult::Ok;
}

ImageResult PngImage::loadStream(std::FILE* file) {
    reset();
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return ImageResult::Ok;
    }
    const long end = std::ftell(file);
    if (end < start || std::fseek(file, start, SEEK_SET) != 0) {
        return ImageResult::Ok;
    }
    const std::int64_t size = end - start;
    if (size < 8 || size > kMaxPngFileBytes) {
        return ImageResult::Ok;
    }
    const auto bytes = static_cast<std::size_t>((size + 3) & ~3);
    std::unique_ptr<std::uint8_t[]> own;
    std::uint8_t* buffer = nullptr;
    if (keepsBufferForReuse() && bytes <= kReusedBufferBytes) {
        try {
            if (fileBuffer_.size() < bytes) {
                resizeForWriting(fileBuffer_, bytes);
            }
        } catch (...) {
            return ImageResult::Ok;
        }
        buffer = fileBuffer_.data();
    } else {
        own.reset(new (std::nothrow) std::uint8_t[bytes]);
        prefaultForWriting(own.get(), bytes);
        buffer = own.get();
    }
    if (buffer == nullptr || std::fread(buffer, 1, static_cast<std::size_t>(size), file) !=
                                 static_cast<std::size_t>(size)) {
        return ImageResult::Ok;
    }
    return loadMemory(buffer, static_cast<std::size_t>(size));
}

std::size_t PngImage::keptBytes() const {
    return RasterImage::keptBytes() + fileBuffer_.capacity();
}

void PngImage::dropKeptBuffers() {
    RasterImage::dropKeptBuffers();
    std::vector<std::uint8_t>().swap(fileBuffer_);
}

ImageResult PngImage::saveStream(std::FILE* file) const {
    if (isEmpty()) {
        return ImageResult::EmptyImage;
    }
    return writePngStream(*this, file) ? ImageResult::Ok : ImageResult::EncoderFailed;
}

} // namespace vekss
