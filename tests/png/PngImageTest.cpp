// SPDX-License-Identifier: GPL-3.0-or-later
#include "png/PngImage.h"
#include "capwriter/SampleCaptures.h"
#include "png/PngFastDecoder.h"
#include "support/PngBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

using Rows = std::vector<std::vector<std::uint8_t>>;

// Writes small PNG files into a temporary folder, loads them with PngImage and compares the result
// with the rows they were made from. patternRows supplies those rows in file order, red first and
// without padding, while a loaded image keeps blue first in padded rows. loadFile answers Ok for a
// file it could open even if the content is refused, so the tests look at isEmpty for the real
// outcome; OpenFailed is kept for paths that cannot be read as a file. Refusals are tried on an
// image that already holds a picture, to show that the old one is dropped.
Rows patternRows(int width, int height, int channels, int bytesPerSample = 1) {
    Rows rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width * channels * bytesPerSample; ++i) {
            rows[static_cast<std::size_t>(y)].push_back(static_cast<std::uint8_t>(i * 7 + y * 31));
        }
    }
    return rows;
}

// A file that cannot be opened gives an empty string too. Binary mode keeps the bytes as they are.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A PNG that declares width x height RGB but carries almost no data.
std::string hugePng(std::uint32_t width, std::uint32_t height) {
    const vekss::testing::Bytes png =
        vekss::testing::pngWithStream(width, height, 3, {0x78, 0x9c, 0x03, 0, 0, 0, 0, 1});
    return {png.begin(), png.end()};
}

} // namespace

TEST(PngImage, LoadsRgbAndRgbaInBlueGreenRedOrder) {
    TempFolder dir;
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("rgb.png"), 5, 3, PNG_COLOR_TYPE_RGB, 8,
                                            patternRows(5, 3, 3)));
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("rgba.png"), 5, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8,
                                            patternRows(5, 3, 4)));
    const Rows rgbRows = patternRows(5, 3, 3);
    PngImage rgb;
    ASSERT_EQ(rgb.loadFile(dir.file("rgb.png")), ImageResult::Ok);
    ASSERT_EQ(rgb.format(), PixelFormat::Rgb);
    // Five RGB pixels take 15 bytes, padded to 16; the address of the second row below relies on
    // this.
    EXPECT_EQ(rgb.rowBytes(), 16);
    // Second row, second pixel: the file's red is the memory's third byte.
    const std::uint8_t* p = rgb.pixels() + 16 + 3;
    // By the pattern, red at index 3 is 3 * 7 + 31 = 52 and blue at index 5 is 5 * 7 + 31 = 66, so
    // memory must hold 66 first and 52 third.
    EXPECT_EQ(p[0], rgbRows[1][5]);
    EXPECT_EQ(p[2], rgbRows[1][3]);

    PngImage rgba;
    ASSERT_EQ(rgba.loadFile(dir.file("rgba.png")), ImageResult::Ok);
    EXPECT_EQ(rgba.format(), PixelFormat::Rgba);
    // Only the colours change places; alpha is at index 3 in the file as well as in memory.
    EXPECT_EQ(rgba.pixels()[3], patternRows(5, 3, 4)[0][3]); // alpha last
}

TEST(PngImage, RefusedFilesLeaveTheImageEmpty) {
    TempFolder dir;
    // Four palette entries of three bytes each. The rows use index 1, which exists, so the file is
    // valid and is refused for its colour type alone.
    const std::vector<std::uint8_t> palette(3 * 4, 0x40);
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("palette.png"), 4, 2, PNG_COLOR_TYPE_PALETTE,
                                            8, Rows(2, std::vector<std::uint8_t>(4, 1)), false,
                                            palette));
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("grey.png"), 4, 2, PNG_COLOR_TYPE_GRAY, 8,
                                            patternRows(4, 2, 1)));
    // Two bytes per sample make rows of 4 * 3 * 2 = 24 bytes.
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("deep.png"), 4, 2, PNG_COLOR_TYPE_RGB, 16,
                                            patternRows(4, 2, 3, 2)));
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("whole.png"), 64, 64, PNG_COLOR_TYPE_RGB, 8,
                                            patternRows(64, 64, 3)));
    const std::string whole = readFile(dir.file("whole.png"));
    dir.writeBytes("truncated.png", whole.substr(0, whole.size() / 2));
    // 33 bytes are the 8-byte signature and the complete 25-byte IHDR chunk, so the header reads
    // well and then everything else is absent.
    dir.writeBytes("header-only.png", whole.substr(0, 33));
    std::string corrupt = whole;
    // The byte lies behind the header, and the checksums are left as they were, so they no longer
    // fit the data.
    corrupt[60] = static_cast<char>(corrupt[60] ^ 0x55);
    dir.writeBytes("corrupt.png", corrupt);
    dir.writeBytes("empty.png", "");
    dir.writeBytes("text.png", "this is not a picture at all");
    dir.writeBytes("wide.png", hugePng(20000, 10));
    // 16384 x 16384 RGB would need 805306368 bytes of samples, while 20000 x 10 needs only 600000
    // and stands out by its width.
    dir.writeBytes("big.png", hugePng(16384, 16384));

    for (const char* name :
         {"palette.png", "grey.png", "deep.png", "truncated.png", "header-only.png", "corrupt.png",
          "empty.png", "text.png", "wide.png", "big.png"}) {
        // Loaded over a picture: nothing of the old one may stay behind.
        PngImage image;
        ASSERT_EQ(image.loadFile(dir.file("whole.png")), ImageResult::Ok);
        ASSERT_FALSE(image.isEmpty());
        // Ok here means only that the file could be opened; the refusal shows in the empty image.
        EXPECT_EQ(image.loadFile(dir.file(name)), ImageResult::Ok) << name;
        EXPECT_TRUE(image.isEmpty()) << name;
    }
}

// A PNG starts with its IHDR chunk. A chunk before it, even one a reader may skip, makes the
// file no PNG on either road: the quick reader's (RGB) and libpng's (interlaced).
TEST(PngImage, AChunkBeforeTheHeaderIsRefused) {
    TempFolder dir;
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("quick.png"), 8, 8, PNG_COLOR_TYPE_RGB, 8,
                                            patternRows(8, 8, 3)));
    // The last argument asks for interlacing, which sends this file down libpng's road.
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("adam7.png"), 8, 8, PNG_COLOR_TYPE_RGB, 8,
                                            patternRows(8, 8, 3), true));
    // The lengths are given because the data contains zero bytes: without the 13 the text would
    // end after "Comment", and the gAMA data would be empty.
    const std::pair<const char*, std::string> firstChunks[] = {
        {"teSt", "private"},
        {"tEXt", std::string("Comment\0early", 13)},
        {"tIME", std::string("\x07\xEA\x0C\x0F\x16\x00\x00", 7)},
        {"gAMA", std::string("\x00\x00\xB1\x8F", 4)},
    };
    for (const char* source : {"quick.png", "adam7.png"}) {
        const std::string whole = readFile(dir.file(source));
        for (const auto& [type, data] : firstChunks) {
            vekss::testing::Bytes chunk;
            vekss::testing::appendChunk(chunk, type, {data.begin(), data.end()});
            // The new chunk goes between the 8-byte signature and IHDR; everything after it is the
            // intact file, so its position is the only thing wrong.
            const std::string bytes =
                whole.substr(0, 8) + std::string(chunk.begin(), chunk.end()) + whole.substr(8);
            const std::string what = std::string(source) + " after " + type;
            const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
            PngImage image;
            // Both readers are called directly first, so that each is seen to refuse the file by
            // itself; loadFile below then covers the way they work together.
            EXPECT_EQ(decodePngFast(p, bytes.size(), image), FastPngResult::Declined) << what;
            EXPECT_FALSE(decodePngWithLibpng(p, bytes.size(), image)) << what;
            dir.writeBytes("early.png", bytes);
            // A good picture is loaded first, so that an image left untouched by the refused file
            // would be noticed.
            ASSERT_EQ(image.loadFile(dir.file(source)), ImageResult::Ok);
            EXPECT_EQ(image.loadFile(dir.file("early.png")), ImageResult::Ok) << what;
            EXPECT_TRUE(image.isEmpty()) << what;
        }
    }
}

TEST(PngImage, OpenFailures) {
    TempFolder dir;
    // The name ends in .png, so only the kind of entry can give the folder away.
    ASSERT_EQ(::mkdir(dir.file("folder.png").c_str(), 0755), 0);
    // A FIFO with no writer: opening it to read must not wait for one.
    ASSERT_EQ(::mkfifo(dir.file("fifo.png").c_str(), 0644), 0);
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("whole.png"), 8, 8, PNG_COLOR_TYPE_RGB, 8,
                                            patternRows(8, 8, 3)));
    for (const char* name : {"folder.png", "missing.png", "fifo.png"}) {
        PngImage image;
        ASSERT_EQ(image.loadFile(dir.file("whole.png")), ImageResult::Ok);
        // Unlike a file with unusable content, these report a failure, and the old picture is
        // dropped all the same.
        EXPECT_EQ(image.loadFile(dir.file(name)), ImageResult::OpenFailed) << name;
        EXPECT_TRUE(image.isEmpty()) << name;
    }
    PngImage image;
    // The image is empty, yet the answer is OpenFailed and not EmptyImage: the file is opened
    // before the image is looked at.
    EXPECT_EQ(image.saveFile(dir.file("nowhere/x.png")), ImageResult::OpenFailed);
}

TEST(PngImage, InterlacedLoadsTheSamePixels) {
    TempFolder dir;
    // Neither 33 nor 17 is a multiple of 8, the block size of Adam7 interlacing, so the passes end
    // in incomplete blocks at the right and bottom edges.
    const Rows rows = patternRows(33, 17, 3);
    ASSERT_TRUE(
        vekss::testing::writeRawPng(dir.file("plain.png"), 33, 17, PNG_COLOR_TYPE_RGB, 8, rows));
    ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("adam7.png"), 33, 17, PNG_COLOR_TYPE_RGB, 8,
                                            rows, true));
    PngImage plain, adam7;
    plain.loadFile(dir.file("plain.png"));
    adam7.loadFile(dir.file("adam7.png"));
    // Needed because loadFile would answer Ok for a refused file as well, and the comparison below
    // reads the pixels.
    ASSERT_FALSE(adam7.isEmpty());
    // Row padding is not part of the picture and is not cleared on load: compare pixels only.
    for (int y = 0; y < 17; ++y) {
        EXPECT_EQ(0, std::memcmp(plain.pixels() + y * plain.rowBytes(),
                                 adam7.pixels() + y * adam7.rowBytes(), 33 * 3))
            << "row " << y;
    }
}

TEST(PngImage, SaveRoundTripAndKeyColour) {
    TempFolder dir;
    PngImage image;
    ASSERT_TRUE(image.create(PixelFormat::Rgb, 3, 2, 8)); // 9 sample bytes in 12-byte rows
    // The whole buffer is filled, padding included. Values wrap at 256, so i = 20 gives 260 and is
    // stored as 4.
    for (std::uint32_t i = 0; i < image.bufferSize(); ++i) {
        image.pixels()[i] = static_cast<std::uint8_t>(i * 13);
    }
    // Saved before the key is set, so the two files come from the same pixels and differ only in
    // the key colour.
    ASSERT_EQ(image.saveFile(dir.file("plain.png")), ImageResult::Ok);
    image.setKeyColour(kMagentaKey);
    ASSERT_EQ(image.saveFile(dir.file("keyed.png")), ImageResult::Ok);

    PngImage back;
    back.loadFile(dir.file("plain.png"));
    // Stops the test before the comparison if nothing was loaded, since an empty image has no rows
    // to read.
    ASSERT_EQ(back.width(), 3);
    for (int y = 0; y < 2; ++y) {
        // Only 9 of the 12 bytes in a row are samples; the padding is not stored in the file.
        EXPECT_EQ(0, std::memcmp(back.pixels() + y * 12, image.pixels() + y * 12, 9));
    }

    // Read the tRNS chunk back with libpng itself.
    auto transparent = [](const std::string& path, png_color_16& colour) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        // This reads the chunks up to the image data. tRNS has to come before that data, so no
        // pixels need decoding.
        png_read_info(png, info);
        png_color_16p value = nullptr;
        const bool has = png_get_tRNS(png, info, nullptr, nullptr, &value) != 0;
        if (has) {
            // Copied here because value points into libpng's own structures, which are destroyed
            // just below.
            colour = *value;
        }
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return has;
    };
    png_color_16 colour{};
    EXPECT_FALSE(transparent(dir.file("plain.png"), colour));
    ASSERT_TRUE(transparent(dir.file("keyed.png"), colour));
    // tRNS holds 16-bit fields, but for an 8-bit picture the values stay between 0 and 255.
    // Magenta is the same read from either end, so this does not test the byte order.
    EXPECT_EQ(colour.red, 0xFF);
    EXPECT_EQ(colour.green, 0x00);
    EXPECT_EQ(colour.blue, 0xFF);
}

TEST(PngImage, SavingAnEmptyImage) {
    TempFolder dir;
    PngImage image;
    // The folder exists this time, so opening succeeds and the missing picture is what gets
    // reported. No bytes are written.
    EXPECT_EQ(image.saveFile(dir.file("empty.png")), ImageResult::EmptyImage);
    EXPECT_EQ(readFile(dir.file("empty.png")).size(), 0u);
}
