// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ImageWriters.h"
#include "capwriter/SampleCaptures.h"
#include "png/PngImage.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using namespace vekss;
using vekss::testing::FileSizeLimit;
using vekss::testing::TempFolder;

namespace {

// Paints straight into the canvas's own image. The last argument is fixed, so a test can rely on
// the same picture for the same size.
std::unique_ptr<DibCanvas> scenePicture(int width, int height) {
    auto canvas = vekss::testing::rgbCanvas(width, height);
    vekss::testing::paintScene(*canvas->image(), 0, 0, width, height, 42);
    return canvas;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Directory order is unspecified, so the names are sorted before tests compare them with a list.
// Hidden names are included, which is how a temporary file left behind would be noticed.
std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Blue-green-red bytes of the canvas's rows, without padding.
std::vector<std::uint8_t> bgrRows(const DibCanvas& canvas) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < canvas.height(); ++y) {
        // Rows start rowBytes apart, which can be more than width * 3: a row 3 pixels wide has 9
        // bytes of colour in 12. Copying only the colour bytes makes the result comparable with
        // tightly packed decoder output.
        const std::uint8_t* row = canvas.image()->pixels() + y * canvas.image()->rowBytes();
        out.insert(out.end(), row, row + canvas.width() * 3);
    }
    return out;
}

} // namespace

TEST(ImageWriters, PngReadsBackWithLibpng) {
    TempFolder folder;
    // A width of 97 makes rows of 291 bytes, not a multiple of four, so padding written by mistake
    // as pixels would show.
    auto picture = scenePicture(97, 41);
    const Failure failure = savePng(folder.file("a.png"), *picture);
    ASSERT_TRUE(failure.ok()) << failure.detail;

    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, folder.file("a.png").c_str()));
    // The format has to be chosen between the two read calls: PNG_IMAGE_SIZE computes the buffer
    // from it, and the finishing call converts to it.
    read.format = PNG_FORMAT_BGR;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(read));
    // A row stride of 0 asks libpng for rows without padding, the same layout that bgrRows
    // returns.
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(read.width, 97u);
    EXPECT_EQ(read.height, 41u);
    EXPECT_EQ(pixels, bgrRows(*picture));
}

TEST(ImageWriters, JpegIsCloseToThePictureAtFullQuality) {
    TempFolder folder;
    auto picture = scenePicture(480, 272);
    const Failure failure = saveJpeg(folder.file("a.JPG"), *picture);
    ASSERT_TRUE(failure.ok()) << failure.detail;

    std::FILE* file = std::fopen(folder.file("a.JPG").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the decompressor is created, since creating it can
    // already report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    // Every component at full resolution.
    for (int c = 0; c < info.num_components; ++c) {
        EXPECT_EQ(info.comp_info[c].h_samp_factor, 1);
        EXPECT_EQ(info.comp_info[c].v_samp_factor, 1);
    }
    // Reading the header sets a default output colour space, so the choice must come after it and
    // before decompression starts. Blue-green-red order matches bgrRows.
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    std::vector<std::uint8_t> decoded(480 * 272 * 3);
    // Each read moves output_scanline on by the rows delivered, so it serves as both loop counter
    // and row offset into the buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.data() + info.output_scanline * 480 * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);

    const std::vector<std::uint8_t> original = bgrRows(*picture);
    // Two measures, because each misses something: the largest difference finds a single bad spot
    // that an average would hide, and the average finds a slight shift over the whole picture.
    int worst = 0;
    double total = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const int d = std::abs(int(original[i]) - int(decoded[i]));
        worst = std::max(worst, d);
        total += d;
    }
    EXPECT_LE(worst, 6);
    EXPECT_LT(total / original.size(), 0.8);
}

TEST(ImageWriters, BmpIsTheExpectedBytes) {
    TempFolder folder;
    DibCanvas picture;
    ASSERT_TRUE(picture.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 3, 2));
    // Row 0 (top) 1 2 3 ..., row 1 (bottom) 101 102 ...; each row is 9 bytes + 3 padding.
    for (int y = 0; y < 2; ++y) {
        for (int i = 0; i < 9; ++i) {
            // The second row starts at byte 12, so its first value is 1 + 0 + 100 = 101, the \x65
            // that opens the pixel data in the expected file.
            picture.image()->pixels()[y * 12 + i] = static_cast<std::uint8_t>(1 + i + 100 * y);
        }
    }
    const Failure failure = saveBmp(folder.file("a.bmp"), picture);
    ASSERT_TRUE(failure.ok()) << failure.detail;
    // Lengths are given because the pieces contain zero bytes, which would otherwise end them
    // early. The file size \x4E is 78: 54 bytes of headers, the pixel offset \x36, plus two rows
    // of 12. The \x18 appears twice, as 24 bits per pixel and as 24 bytes of pixels.
    const std::string expected =
        std::string("BM") + std::string("\x4E\0\0\0", 4) + std::string(4, '\0') +
        std::string("\x36\0\0\0", 4) + std::string("\x28\0\0\0", 4) + std::string("\3\0\0\0", 4) +
        std::string("\2\0\0\0", 4) + std::string("\1\0\x18\0", 4) + std::string(4, '\0') +
        std::string("\x18\0\0\0", 4) + std::string(16, '\0') +
        // bottom row first
        std::string("\x65\x66\x67\x68\x69\x6A\x6B\x6C\x6D\0\0\0", 12) +
        std::string("\1\2\3\4\5\6\7\x08\x09\0\0\0", 12);
    EXPECT_EQ(readFile(folder.file("a.bmp")), expected);
}

TEST(ImageWriters, WithoutAPictureNothingIsWritten) {
    TempFolder folder;
    // The canvas is never initialised, so it has no image to save.
    DibCanvas none;
    EXPECT_FALSE(savePng(folder.file("a.png"), none).ok());
    EXPECT_FALSE(saveJpeg(folder.file("a.jpg"), none).ok());
    const Failure failure = saveBmp(folder.file("a.bmp"), none);
    EXPECT_EQ(failure.kind, FailureKind::NoPicture);
    EXPECT_NE(failure.detail.find("a.bmp"), std::string::npos);
    // Not even an empty file may appear, so the picture has to be checked before the target is
    // created.
    EXPECT_TRUE(folderNames(folder.path()).empty());
}

TEST(ImageWriters, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    TempFolder folder;
    auto picture = scenePicture(480, 272);
    folder.writeBytes("keep.bmp", "the user's file");
    folder.writeBytes("keep.png", "the user's file");
    folder.writeBytes("keep.jpg", "the user's file");

    // Files may grow only to 4 KiB: each write fails part-way through.
    Failure bmp, png, jpeg;
    {
        // The limit lasts only for this block, so the save at the end of the test can succeed. The
        // failures are declared outside it to be examined afterwards. The BMP alone would need
        // 391,734 bytes.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.applied());
        bmp = saveBmp(folder.file("keep.bmp"), *picture);
        png = savePng(folder.file("keep.png"), *picture);
        jpeg = saveJpeg(folder.file("keep.jpg"), *picture);
    }

    EXPECT_FALSE(bmp.ok());
    EXPECT_FALSE(png.ok());
    EXPECT_FALSE(jpeg.ok());
    EXPECT_NE(bmp.detail.find(folder.file("keep.bmp")), std::string::npos) << bmp.detail;
    EXPECT_NE(jpeg.detail.find("keep.jpg"), std::string::npos) << jpeg.detail;
    for (const char* name : {"keep.bmp", "keep.png", "keep.jpg"}) {
        EXPECT_EQ(readFile(folder.file(name)), "the user's file") << name;
    }
    // Exactly the three old names: a partly written temporary file would appear here as a fourth.
    EXPECT_EQ(folderNames(folder.path()),
              (std::vector<std::string>{"keep.bmp", "keep.jpg", "keep.png"}));

    // Once it can be written, the file is replaced whole.
    const Failure again = saveBmp(folder.file("keep.bmp"), *picture);
    ASSERT_TRUE(again.ok()) << again.detail;
    // Rows of 480 * 3 = 1440 bytes need no padding, so the size is just the 54 header bytes plus
    // the pixels.
    EXPECT_EQ(readFile(folder.file("keep.bmp")).size(), 54u + 480 * 272 * 3);
}

TEST(ImageWriters, UnwritableTargetsReportThePathAndReason) {
    TempFolder folder;
    auto picture = scenePicture(8, 8);
    // A folder already has the target's name, so the save can't put a file there and must leave
    // the folder as it is.
    std::filesystem::create_directory(folder.file("sub.png"));
    Failure failure = savePng(folder.file("sub.png"), *picture);
    EXPECT_FALSE(failure.ok());
    EXPECT_NE(failure.detail.find("sub.png: Is a directory"), std::string::npos) << failure.detail;
    failure = saveJpeg(folder.file("missing/a.jpg"), *picture);
    EXPECT_FALSE(failure.ok());
    EXPECT_NE(failure.detail.find("missing/a.jpg: No such file or directory"), std::string::npos)
        << failure.detail;
    // The missing parent folder wasn't created, and neither failed save left a file.
    EXPECT_EQ(folderNames(folder.path()), (std::vector<std::string>{"sub.png"}));
}
