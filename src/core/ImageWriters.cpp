// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageWriters.h"

#include <algorithm>

#include "image/AtomicFile.h"
#include "res/Strings.h"
#include "res/WriteFailureText.h"
#include "text/TextFormat.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace vekss {

namespace {

// Saves a canvas as PNG, JPEG or BMP through one shared path. saveCanvas first requires an 8-bit
// Rgb or Rgba picture, then lets writeAtomically run the format's encoder on a stream, and adds
// the user's message to any failure. The encoders only report success or failure; they neither
// open nor replace files.
bool hasWritablePicture(const DibCanvas& canvas) {
    const RasterImage* image = canvas.image();
    return canvas.hasPicture() && image->bitsPerChannel() == 8 &&
           (image->format() == PixelFormat::Rgb || image->format() == PixelFormat::Rgba);
}

// manager must stay the first member: libjpeg hands back a pointer to it, and jpegFail casts that
// to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would exit the program. The text is formatted before
// the jump because the landing code destroys the compressor.
[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Kept free of C++ objects with destructors between setjmp and longjmp.
bool encodeJpeg(const RasterImage& image, std::FILE* file, int quality, JpegError& error) {
    jpeg_compress_struct info;
    // Zeroed before setjmp, so that destroying the compressor is harmless even when creating it is
    // what failed.
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    error.message[0] = '\0';
    // Returns 0 when first called; a longjmp from jpegFail arrives here again with 1 and takes the
    // cleanup path.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    const bool alpha = image.format() == PixelFormat::Rgba;
    info.input_components = alpha ? 4 : 3;
    // Pixels are stored blue first. The X variant makes libjpeg skip the fourth byte, so alpha is
    // dropped, not blended.
    info.in_color_space = alpha ? JCS_EXT_BGRX : JCS_EXT_BGR;
    // Needs in_color_space to be set already, and resets the other parameters, so quality and
    // sampling have to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution colour, as the platform encoder writes at its top quality.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&info, TRUE);
    const std::uint8_t* pixels = image.pixels();
    const int stride = image.rowBytes();
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + std::size_t{info.next_scanline} *
                                                         static_cast<std::size_t>(stride));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

void putLittle(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

bool encodeBmp(const RasterImage& image, std::FILE* file) {
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, and (15 + 3) &
    // ~3 gives 16.
    const std::uint32_t stride = (width * 3 + 3) & ~3u;
    const std::uint64_t imageBytes = std::uint64_t{stride} * height;
    // The header stores the file size in 32 bits, so a larger picture is refused before anything
    // is written.
    if (imageBytes + 54 > 0xFFFFFFFFu) {
        return false;
    }
    std::uint8_t header[54] = {};
    header[0] = 'B';
    header[1] = 'M';
    putLittle(header + 2, static_cast<std::uint32_t>(imageBytes + 54), 4); // file size
    putLittle(header + 10, 54, 4);                                         // pixel offset
    putLittle(header + 14, 40, 4);                                         // header size
    putLittle(header + 18, width, 4);
    putLittle(header + 22, height, 4); // positive: bottom-up rows
    putLittle(header + 26, 1, 2);      // planes
    putLittle(header + 28, 24, 2);     // bits per pixel
    putLittle(header + 30, 0, 4);      // BI_RGB
    putLittle(header + 34, static_cast<std::uint32_t>(imageBytes), 4);
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header) {
        return false;
    }
    const int bpp = image.bytesPerPixel();
    // Zero-filled once; the copies below touch just the first width * 3 bytes, so the padding
    // stays zero.
    std::vector<std::uint8_t> row(stride, 0);
    // Testing before decrementing lets the unsigned counter reach row 0 without wrapping: a height
    // of 2 visits rows 1 and 0.
    for (std::uint32_t y = height; y-- > 0;) {
        const std::uint8_t* p = image.pixels() + std::size_t{y} * image.rowBytes();
        if (bpp == 3) {
            std::memcpy(row.data(), p, std::size_t{width} * 3);
        } else {
            for (std::uint32_t x = 0; x < width; ++x, p += bpp) {
                // Takes blue, green and red, already in BMP order, and leaves the alpha byte
                // behind.
                std::memcpy(&row[x * 3], p, 3);
            }
        }
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) {
            return false;
        }
    }
    return true;
}

// What every saver does: a picture to write, and the file written whole by encode or not at
// all.
template <typename Encode>
Failure saveCanvas(const std::string& path, const DibCanvas& canvas, Encode encode) {
    Failure failure;
    if (!hasWritablePicture(canvas)) {
        failure = {FailureKind::NoPicture, 0, {}, path + ": no picture to write"};
    } else {
        // The image is dereferenced only on this branch, after the check above has confirmed that
        // there is a picture.
        failure = writeAtomically(
            path, [&](std::FILE* stream) { return encode(*canvas.image(), stream); });
    }
    if (!failure.ok()) {
        failure.message = saveFailedMessage(path, failure);
    }
    return failure;
}

} // namespace

Failure savePng(const std::string& path, const DibCanvas& canvas) {
    return saveCanvas(path, canvas, [](const RasterImage& image, std::FILE* stream) {
        return image.saveStream(stream) == ImageResult::Ok
                   ? Failure{}
                   : encoderFailure("the PNG encoder failed");
    });
}

Failure saveJpeg(const std::string& path, const DibCanvas& canvas, int quality) {
    // Out-of-range values are pulled in rather than refused: 0 becomes 1 and 150 becomes 100.
    quality = std::clamp(quality, kLowestJpegQuality, kDefaultJpegQuality);
    return saveCanvas(path, canvas, [quality](const RasterImage& image, std::FILE* stream) {
        JpegError jpegError{};
        if (encodeJpeg(image, stream, quality, jpegError)) {
            return Failure{};
        }
        // The message was filled by jpegFail before its jump, so it is still readable after the
        // compressor is gone.
        return encoderFailure(std::string("the JPEG encoder failed: ") + jpegError.message);
    });
}

Failure saveJpeg(const std::string& path, const DibCanvas& canvas) {
    return saveJpeg(path, canvas, kDefaultJpegQuality);
}

Failure saveBmp(const std::string& path, const DibCanvas& canvas) {
    return saveCanvas(path, canvas, [](const RasterImage& image, std::FILE* stream) {
        return encodeBmp(image, stream) ? Failure{}
                                        : encoderFailure("the picture cannot be written as BMP");
    });
}

std::string saveFailedMessage(std::string_view name, const Failure& failure) {
    std::string reason;
    if (failure.kind == FailureKind::Refused) {
        // The extension is the text from the last "." of the file's own name.
        const std::size_t dot = name.rfind('.');
        // A dot in a folder name does not count: in "dir.v2/photo" the dot at 3 lies before the
        // slash at 6, so there is no extension, while "dir/photo.gif" yields ".gif".
        const std::size_t slash = name.rfind('/');
        const bool hasExtension =
            dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
        reason = unsupportedExtensionReason(hasExtension ? name.substr(dot) : "");
    } else {
        reason = writeFailureReason(failure.errorNumber);
    }
    const std::string file(name);
    return formatText(loadString(StringId::SaveFailed), file) + "\n\n" + reason;
}

} // namespace vekss
