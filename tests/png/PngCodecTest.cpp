// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG writer and the quick reader against libpng.
#include "DeflateBits.h"
#include "capwriter/SampleCaptures.h"
#include "png/PngFastDecoder.h"
#include "png/PngImage.h"
#include "png/PngWriter.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace vekss;

namespace {

using Bytes = std::vector<std::uint8_t>;
using vekss::testing::BitWriter;
using vekss::testing::pngWithStream;
using vekss::testing::putBig32;

// Holds the PNG writer and the quick reader to what libpng does. Painted pictures go through
// encodePngFile, and the result is decoded again by libpng and by decodePngFast. Streams built by
// hand or damaged at random go through expectSameAsLibpng, where PngImage::loadMemory and libpng
// must agree on refusing the file or on its pixels. For the hand-built streams, libdeflate and
// zlib are asked first, to prove that the two really disagree about them. Refusal is judged by an
// image being empty, not by a result code.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Both readers on the same bytes: the same acceptance and the same pixels.
void expectSameAsLibpng(const Bytes& bytes, const std::string& what) {
    PngImage ours;
    // The result is not looked at, because a refused picture shows as an empty image.
    ours.loadMemory(bytes.data(), bytes.size());
    PngImage reference;
    // The reset turns a failed decode into an empty image, whatever libpng had filled in by then,
    // so the two outcomes can be compared with isEmpty.
    if (!decodePngWithLibpng(bytes.data(), bytes.size(), reference)) {
        reference.reset();
    }
    // A failed ASSERT leaves only this helper. A caller that wants to stop has to ask
    // HasFatalFailure itself.
    ASSERT_EQ(ours.isEmpty(), reference.isEmpty()) << what;
    if (ours.isEmpty()) {
        return;
    }
    ASSERT_EQ(ours.format(), reference.format()) << what;
    ASSERT_EQ(ours.width(), reference.width()) << what;
    ASSERT_EQ(ours.height(), reference.height()) << what;
    // Only the samples are compared, since the padding at the end of a row has no defined content:
    // three RGB pixels use 9 bytes of a 12-byte row.
    const std::size_t used = static_cast<std::size_t>(ours.width()) * ours.bytesPerPixel();
    for (int y = 0; y < ours.height(); ++y) {
        // One offset serves both images, because equal format and width, asserted above, give
        // equal row lengths.
        const std::size_t at = static_cast<std::size_t>(y) * ours.rowBytes();
        ASSERT_EQ(0, std::memcmp(ours.pixels() + at, reference.pixels() + at, used))
            << what << " row " << y;
    }
}

// Makes a zlib stream from raw DEFLATE data: two header bytes, the data, then a four-byte
// checksum, hence the 6. The header announces a 32 KB window, which the distance of 24577 used
// below needs.
Bytes zlibWrap(const Bytes& deflate, const Bytes& content) {
    Bytes stream;
    stream.reserve(deflate.size() + 6);
    stream.push_back(0x78);
    stream.push_back(0xDA);
    stream.insert(stream.end(), deflate.begin(), deflate.end());
    // The Adler-32 is taken over the inflated bytes, so content must be exactly what deflate
    // expands to; otherwise a reader would refuse the stream for its checksum and not for the code
    // under test.
    putBig32(stream, static_cast<std::uint32_t>(
                         adler32(1, content.data(), static_cast<uInt>(content.size()))));
    return stream;
}

// True only if the stream inflates to exactly expected bytes. Because produced is passed,
// libdeflate reports success for shorter output too, so the length needs its own check.
bool libdeflateTakes(const Bytes& stream, std::size_t expected) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    Bytes out(expected);
    std::size_t produced = 0;
    const bool ok = libdeflate_zlib_decompress(d, stream.data(), stream.size(), out.data(),
                                               out.size(), &produced) == LIBDEFLATE_SUCCESS &&
                    produced == expected;
    libdeflate_free_decompressor(d);
    return ok;
}

// size goes in as the room available and comes back as the bytes written. With one spare byte, a
// stream that is one byte too long still inflates and then fails on its size.
bool zlibTakes(const Bytes& stream, std::size_t expected) {
    Bytes out(expected + 1);
    uLongf size = static_cast<uLongf>(out.size());
    return uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())) ==
               Z_OK &&
           size == expected;
}

std::unique_ptr<PngImage> scene(PixelFormat format, int width, int height, unsigned seed) {
    auto image = std::make_unique<PngImage>();
    image->create(format, width, height, 8);
    vekss::testing::paintScene(*image, 0, 0, width, height, seed);
    // Alpha is written after the painting, so these values win. They change from pixel to pixel
    // and wrap at 256: (60, 0) gives 300, stored as 44.
    if (format == PixelFormat::Rgba) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image->pixels()[y * image->rowBytes() + x * 4 + 3] =
                    static_cast<std::uint8_t>(x * 5 + y * 3);
            }
        }
    }
    return image;
}

// Flat artwork like a profile sheet: panels, stripes and small repeated marks.
std::unique_ptr<PngImage> flatArt(int width, int height) {
    auto image = std::make_unique<PngImage>();
    image->create(PixelFormat::Rgb, width, height, 8);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image->pixels() + static_cast<std::size_t>(y) * image->rowBytes();
        for (int x = 0; x < width; ++x) {
            const bool panel = x > 10 && x < width - 10 && y > 40;
            const bool stripe = panel && (y / 40) % 2 == 0;
            const bool mark = panel && (x % 30) < 9 && (y % 40) > 10 && (y % 40) < 20 &&
                              ((x / 30 + y / 40) % 3) != 0;
            // A mark covers a stripe and a stripe covers the panel. At (65, 95) the row band 95 /
            // 40 = 2 is a stripe and (2 + 2) % 3 = 1 allows a mark, so the value is 60; at (35,
            // 95) the sum is 3, no mark, and the value is 235.
            const std::uint8_t value = mark ? 60 : stripe ? 235 : panel ? 250 : 120;
            row[x * 3] = value;
            // Stripes get 20 less in the second byte, also beneath a mark: 235, 215, 235 for a
            // bare stripe and 60, 40, 60 for a mark on one.
            row[x * 3 + 1] = static_cast<std::uint8_t>(value - (stripe ? 20 : 0));
            // The top 40 rows fade from 200 to 161 in the third byte, so the picture is not made
            // of flat areas alone.
            row[x * 3 + 2] = static_cast<std::uint8_t>(y < 40 ? 200 - y : value);
        }
    }
    return image;
}

// What the writer did before: libpng at compression level 9.
Bytes libpngLevel9(const RasterImage& image) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A lambda without captures converts to the C callback libpng expects; the output vector
    // reaches it through the io pointer instead.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* target = static_cast<Bytes*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + n);
        },
        nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8,
                 image.format() == PixelFormat::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA
                                                     : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The images keep blue first while PNG stores red first. As a row transformation it is set
    // after the header is written and before the first row.
    png_set_bgr(png);
    for (int y = 0; y < image.height(); ++y) {
        png_write_row(png, image.pixels() + static_cast<std::size_t>(y) * image.rowBytes());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

TEST(PngWriter, RoundTripsThroughLibpngAndIsNoLargerThanZlibLevel9) {
    struct Case {
        PixelFormat format;
        int width, height;
        unsigned seed; // 0: flat artwork
    };
    for (const Case& c : {Case{PixelFormat::Rgb, 480, 272, 3}, Case{PixelFormat::Rgb, 1760, 816, 9},
                          Case{PixelFormat::Rgba, 333, 101, 5}, Case{PixelFormat::Rgb, 3, 2, 1},
                          Case{PixelFormat::Rgba, 1, 1, 2}, Case{PixelFormat::Rgb, 360, 392, 0}}) {
        // flatArt makes RGB pictures only, so a case with seed 0 must name Rgb or the format check
        // below fails.
        const auto image =
            c.seed == 0 ? flatArt(c.width, c.height) : scene(c.format, c.width, c.height, c.seed);
        Bytes ours;
        ASSERT_TRUE(encodePngFile(*image, ours));
        // Whole files are compared, so for tiny pictures such as 1 x 1 even a few extra bytes of
        // chunks would count.
        EXPECT_LE(ours.size(), libpngLevel9(*image).size()) << c.width << "x" << c.height;
        PngImage back;
        ASSERT_TRUE(decodePngWithLibpng(ours.data(), ours.size(), back));
        ASSERT_EQ(back.format(), c.format);
        const std::size_t used = static_cast<std::size_t>(c.width) * back.bytesPerPixel();
        for (int y = 0; y < c.height; ++y) {
            ASSERT_EQ(0, std::memcmp(back.pixels() + y * back.rowBytes(),
                                     image->pixels() + y * image->rowBytes(), used));
        }
        // The quick reader takes what the writer writes.
        PngImage quick;
        // Only the verdict is checked here: Declined would mean that the writer produced something
        // the quick reader leaves to libpng.
        EXPECT_EQ(decodePngFast(ours.data(), ours.size(), quick), FastPngResult::Decoded);
    }
}

TEST(PngWriter, MarksTheKeyColourOnlyWithoutAlphaAndRefusesOtherFormats) {
    auto countTrns = [](const Bytes& png) {
        int found = 0;
        // The walk starts after the 8-byte signature. A chunk is length, type, data and CRC, 12
        // bytes plus the data, so IHDR with 13 data bytes leads from 8 to 33. The condition makes
        // sure that length and type can be read.
        for (std::size_t i = 8; i + 8 <= png.size();) {
            // The first byte is widened to unsigned before the shift, since shifting it by 24 as
            // an int could reach the sign bit.
            const std::uint32_t length =
                std::uint32_t{png[i]} << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3];
            found += std::memcmp(&png[i + 4], "tRNS", 4) == 0;
            i += 12 + length;
        }
        return found;
    };
    auto rgb = scene(PixelFormat::Rgb, 8, 8, 1);
    rgb->setKeyColour(kMagentaKey);
    auto rgba = scene(PixelFormat::Rgba, 8, 8, 1);
    rgba->setKeyColour(kMagentaKey);
    Bytes file;
    ASSERT_TRUE(encodePngFile(*rgb, file));
    EXPECT_EQ(countTrns(file), 1);
    ASSERT_TRUE(encodePngFile(*rgba, file));
    EXPECT_EQ(countTrns(file), 0); // libpng, too, leaves it out beside an alpha channel

    // This picture has pixels, so it is the format that is refused; the next one has no pixels at
    // all.
    PngImage grey;
    ASSERT_TRUE(grey.create(PixelFormat::Indexed, 4, 4, 8));
    EXPECT_FALSE(encodePngFile(grey, file));
    PngImage empty;
    EXPECT_FALSE(encodePngFile(empty, file));
}

// PngSuite (tests/data/pngsuite): every file read the same way by both readers.
TEST(PngFastDecoder, PngSuiteReadsAsLibpngReadsIt) {
    // The environment variable, when set, replaces the folder compiled in.
    const char* override = std::getenv("VEKSS_PNGSUITE_DIR");
    const std::filesystem::path folder = override != nullptr ? override : VEKSS_PNGSUITE;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << " is missing";
    int files = 0, accepted = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() != ".png") {
            continue;
        }
        const Bytes bytes = readBytes(item.path().string());
        expectSameAsLibpng(bytes, item.path().filename().string());
        PngImage image;
        // Loaded once more because expectSameAsLibpng keeps its images to itself.
        image.loadMemory(bytes.data(), bytes.size());
        ++files;
        accepted += !image.isEmpty();
        // The same pictures written by our writer take the quick road and read back the same.
        if (!image.isEmpty()) {
            Bytes ours;
            ASSERT_TRUE(encodePngFile(image, ours));
            PngImage quick;
            // decodePngFast is called directly, as an image from loadMemory does not tell which
            // reader made it.
            ASSERT_EQ(decodePngFast(ours.data(), ours.size(), quick), FastPngResult::Decoded);
            expectSameAsLibpng(ours, item.path().filename().string() + " rewritten");
        }
    }
    // Without a lower limit an almost empty folder would let the test pass with next to nothing
    // read.
    EXPECT_GT(files, 30);
    EXPECT_GE(accepted, 4); // the 8-bit RGB and RGBA files
}

// Streams that libdeflate inflates but zlib, and so libpng, refuses: symbols 286 and 287 and
// distance codes 30 and 31 of the fixed code. The reader must refuse them as libpng does.
TEST(PngFastDecoder, RefusesWhatZlibRefusesThoughLibdeflateTakesIt) {
    // One row of 86 pixels: the filter byte, then a 258-byte match at distance 1.
    auto lengthCase = [](int symbol) {
        BitWriter w;
        w.bits(1, 1); // final
        w.bits(1, 2); // fixed codes
        w.fixedSymbol(0);
        // Symbols from 280 on are 8-bit words counted from 0xC0, so 285 is 0xC5 and 286 is 0xC6.
        // None of the three tried is followed by extra bits here.
        w.fixedSymbol(symbol); // 285 is length 258 proper
        w.code(0, 5);          // distance 1
        w.fixedSymbol(256);
        // One filter byte and 86 * 3 = 258 sample bytes, all 0, which is just what the literal and
        // the match produce.
        return zlibWrap(w.finish(), Bytes(1 + 86 * 3, 0));
    };
    // Rows of 12000 pixels: a long run of zeros, then a distance far back.
    auto distanceCase = [](int code) {
        const std::size_t total = 3 * (1 + 12000 * 3);
        BitWriter w;
        w.bits(1, 1);
        w.bits(1, 2);
        std::size_t produced = 0;
        w.fixedSymbol(0);
        ++produced;
        // The loop stops while at least 3 bytes are still missing, enough for the match that
        // follows. With a total of 108003 it runs 418 times and reaches 107845; the match and 155
        // single zeros fill the rest.
        while (total - produced >= 258 + 3) {
            w.fixedSymbol(285);
            w.code(0, 5);
            produced += 258;
        }
        // Three bytes from 24577 back (code 29 is the proper one).
        w.fixedSymbol(257);
        // The 107845 bytes already produced reach back far enough for the distance of 24577. The
        // 13 extra bits belong to code 29 and are 0, which selects its smallest distance.
        w.code(static_cast<std::uint32_t>(code), 5);
        w.bits(0, 13);
        produced += 3;
        while (produced < total) {
            w.fixedSymbol(0);
            ++produced;
        }
        w.fixedSymbol(256);
        return zlibWrap(w.finish(), Bytes(total, 0));
    };
    // 285 is the valid control: it shows that the stream is sound apart from the symbol.
    for (int symbol : {285, 286, 287}) {
        const Bytes stream = lengthCase(symbol);
        // If libdeflate refused the stream as well, the two libraries would not differ and the
        // case would prove nothing.
        ASSERT_TRUE(libdeflateTakes(stream, 1 + 86 * 3)) << symbol;
        EXPECT_EQ(zlibTakes(stream, 1 + 86 * 3), symbol == 285) << symbol;
        const Bytes png = pngWithStream(86, 1, 3, stream);
        expectSameAsLibpng(png, "length symbol " + std::to_string(symbol));
        PngImage image;
        image.loadMemory(png.data(), png.size());
        // Agreement with libpng alone would also hold if both accepted the stream, so the refusal
        // is checked on its own.
        EXPECT_EQ(image.isEmpty(), symbol != 285) << symbol;
    }
    // Code 29 is the valid control here.
    for (int code : {29, 30, 31}) {
        const Bytes stream = distanceCase(code);
        const std::size_t total = 3 * (1 + 12000 * 3);
        ASSERT_TRUE(libdeflateTakes(stream, total)) << code;
        EXPECT_EQ(zlibTakes(stream, total), code == 29) << code;
        const Bytes png = pngWithStream(12000, 3, 3, stream);
        expectSameAsLibpng(png, "distance code " + std::to_string(code));
    }
}

// Damaged image data: random bit flips in a capture-like picture's stream, with the chunk CRC
// made right again so that the damage reaches the inflater.
TEST(PngFastDecoder, DamagedStreamsReadAsLibpngReadsThem) {
    const auto image = scene(PixelFormat::Rgb, 64, 24, 4);
    Bytes good;
    ASSERT_TRUE(encodePngFile(*image, good));
    // IHDR ends at 33; the IDAT chunk follows.
    const std::size_t idatLength =
        std::size_t{good[33]} << 24 | good[34] << 16 | good[35] << 8 | good[36];
    // The chunk at 33 has 4 bytes of length and 4 of type before its data, so the data starts at
    // 33 + 8 = 41.
    const std::size_t dataStart = 41;
    // A fixed seed repeats the same damage in every run, so a round number in a failure message is
    // enough to find the case again.
    std::mt19937 random(11);
    for (int round = 0; round < 1500; ++round) {
        // Each round starts from the intact file, so damage does not add up.
        Bytes bad = good;
        const int flips = 1 + static_cast<int>(random() % 3);
        for (int f = 0; f < flips; ++f) {
            // The modulo keeps the flips inside the image data; the chunk's length and type stay
            // intact, and the file can still be walked chunk by chunk.
            const std::size_t at = dataStart + random() % idatLength;
            bad[at] = static_cast<std::uint8_t>(bad[at] ^ (1u << (random() % 8)));
        }
        ASSERT_TRUE(vekss::testing::fixChunkCrc(bad, 33));
        expectSameAsLibpng(bad, "round " + std::to_string(round));
        // The helper's ASSERT returned only from the helper. Stopping here reports the first bad
        // round instead of possibly hundreds.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}
