// SPDX-License-Identifier: GPL-3.0-or-later
#include "png/PngImage.h"

#include <gtest/gtest.h>

#include <array>

using namespace vekss;

// Tests the picture base through PngImage: size arithmetic, clipped and keyed copying,
// recolouring, and creating and resetting pixel memory. The pattern helper writes a pixel's
// position and a tag into its bytes, so after a copy the tag tells which picture a pixel came from
// and the first byte which column.
TEST(RasterImage, BytesPerPixelAndRowBytes) {
    struct Case {
        PixelFormat format;
        int bits;
        int expected;
    };
    // Channels times bits are divided by 8 and cut off: Rgb with 4 bits gives 12 / 8 = 1, and
    // Indexed with 4 bits gives 0. Packed16 takes 2 bytes although its bit count is 5, and an
    // unknown format yields 0.
    const std::array cases = {
        Case{PixelFormat::Rgb, 8, 3},           Case{PixelFormat::Rgba, 8, 4},
        Case{PixelFormat::Indexed, 8, 1},       Case{PixelFormat::Packed16, 5, 2},
        Case{PixelFormat::Rgb, 4, 1},           Case{PixelFormat::Indexed, 4, 0},
        Case{static_cast<PixelFormat>(7), 8, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(bytesPerPixel(c.format, c.bits), c.expected) << static_cast<int>(c.format);
    }
    // Five pixels take 15 bytes; the last argument asks for padding to a multiple of 4.
    EXPECT_EQ(rowBytes(PixelFormat::Rgb, 8, 5, true), 16);
    EXPECT_EQ(rowBytes(PixelFormat::Rgb, 8, 5, false), 15);
}

namespace {

// A picture whose pixel (x, y) has blue = x, green = y, red = tag.
void fillPattern(RasterImage& image, std::uint8_t tag) {
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.pixels() + y * image.rowBytes();
        for (int x = 0; x < image.width(); ++x, p += image.bytesPerPixel()) {
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = tag;
            // A nonzero alpha, so that a copied alpha can be told from one set to 0.
            if (image.bytesPerPixel() == 4) {
                p[3] = 0x77;
            }
        }
    }
}

const std::uint8_t* pixelAt(const RasterImage& image, int x, int y) {
    return image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
}

} // namespace

TEST(RasterImage, BlitClipsNegativeOffsets) {
    PngImage dst, src;
    ASSERT_TRUE(dst.create(PixelFormat::Rgb, 10, 4, 8));
    ASSERT_TRUE(src.create(PixelFormat::Rgb, 10, 4, 8));
    fillPattern(dst, 1);
    fillPattern(src, 2);
    // The first three source columns fall off the left side, so columns 0 to 6 are overwritten and
    // 7 to 9 keep tag 1.
    EXPECT_TRUE(dst.blitFrom(src, -3, 0, 0, 0, 10, 4, false));
    for (int x = 0; x < 10; ++x) {
        const std::uint8_t* p = pixelAt(dst, x, 1);
        if (x <= 6) {
            EXPECT_EQ(p[2], 2);
            EXPECT_EQ(p[0], x + 3); // source columns 3 .. 9
        } else {
            EXPECT_EQ(p[2], 1);
        }
    }
    // Fully clipped or extreme rectangles copy nothing and still report true.
    EXPECT_TRUE(dst.blitFrom(src, 10, 0, 0, 0, 5, 5, false));
    // Offset plus size is exactly 0 here, so the rectangle ends just before the first pixel.
    EXPECT_TRUE(dst.blitFrom(src, -2147483647, -2147483647, 0, 0, 2147483647, 2147483647, false));
    EXPECT_TRUE(dst.blitFrom(src, 0, 0, -5, -5, 3, 3, false));
    PngImage empty;
    EXPECT_FALSE(empty.blitAll(src, 0, 0, false));
}

TEST(RasterImage, BlitKeyColourAndAlpha) {
    PngImage dst, src;
    ASSERT_TRUE(dst.create(PixelFormat::Rgba, 2, 1, 8));
    ASSERT_TRUE(src.create(PixelFormat::Rgb, 2, 1, 8));
    fillPattern(dst, 9);
    std::uint8_t* s = src.pixels();
    const std::uint8_t magenta[] = {0xFF, 0x00, 0xFF, 10, 20, 30};
    std::copy(magenta, magenta + 6, s);
    src.setKeyColour(kMagentaKey);
    dst.blitAll(src, 0, 0, true);
    EXPECT_EQ(pixelAt(dst, 0, 0)[2], 9); // magenta skipped
    EXPECT_EQ(pixelAt(dst, 1, 0)[0], 10);
    EXPECT_EQ(pixelAt(dst, 1, 0)[3], 0); // Rgb into Rgba sets alpha 0
    src.setKeyColour(kNoKeyMagenta);
    // The key is still asked for, but this value stands for no key, so the magenta pixel is
    // copied.
    dst.blitAll(src, 0, 0, true);
    EXPECT_EQ(pixelAt(dst, 0, 0)[2], 0xFF); // no key in force: copied

    PngImage rgba;
    ASSERT_TRUE(rgba.create(PixelFormat::Rgba, 2, 1, 8));
    fillPattern(rgba, 5);
    dst.blitAll(rgba, 0, 0, false);
    EXPECT_EQ(pixelAt(dst, 1, 0)[3], 0x77);
}

TEST(RasterImage, Recolouring) {
    PngImage image;
    ASSERT_TRUE(image.create(PixelFormat::Rgb, 3, 2, 8));
    fillPattern(image, 0);
    // (x=1, y=0) has blue 1, green 0, red 0: COLORREF 0x00010000.
    replaceColour(image.pixels(), 3, 2, PixelFormat::Rgb, 8, 0x00010000, 0x00030201);
    EXPECT_EQ(pixelAt(image, 1, 0)[0], 3);
    EXPECT_EQ(pixelAt(image, 1, 0)[2], 1);
    EXPECT_EQ(pixelAt(image, 2, 1)[0], 2);
    // Pixels equal to the first colour take the second one and the others become 0. Just (1, 0)
    // matches, because the replacement above gave it blue 3, green 2, red 1.
    maskColour(image.pixels(), 3, 2, PixelFormat::Rgb, 8, 0x00030201, 0x00FBFBFB);
    EXPECT_EQ(pixelAt(image, 1, 0)[1], 0xFB);
    EXPECT_EQ(pixelAt(image, 2, 1)[0], 0);
    EXPECT_EQ(pixelAt(image, 0, 0)[1], 0);
}

TEST(RasterImage, CreateRefusesUnusableSizes) {
    PngImage image;
    EXPECT_FALSE(image.create(PixelFormat::Rgb, 0, 10, 8));
    EXPECT_TRUE(image.isEmpty());
    // Three bytes times 2000000000 already exceeds 32 bits for one row, so the size has to be
    // refused before memory is requested.
    EXPECT_FALSE(image.create(PixelFormat::Rgb, 2000000000, 2000000000, 8));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_TRUE(image.create(PixelFormat::Rgb, 5, 2, 8));
    // A row of 15 bytes is padded to 16, and two rows make 32.
    EXPECT_EQ(image.bufferSize(), 32u);
    image.reset();
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.keyColour(), kNoKeyMagenta);
}

// A picture kept for reuse serves the next picture of the same byte size from its old buffer
// (and only that one); an ordinary picture frees its buffer, as does a buffer above the limit.
TEST(RasterImage, KeptBufferServesTheNextPictureOfItsSize) {
    PngImage reused;
    reused.keepBufferForReuse(true);
    ASSERT_TRUE(reused.create(PixelFormat::Rgb, 480, 272, 8));
    const std::uint8_t* first = reused.pixels();
    reused.reset();
    EXPECT_TRUE(reused.isEmpty());
    ASSERT_TRUE(reused.create(PixelFormat::Rgb, 480, 272, 8));
    // The same address shows that reset kept the memory although the picture reported itself
    // empty.
    EXPECT_EQ(reused.pixels(), first);
    EXPECT_EQ(reused.width(), 480);
    ASSERT_TRUE(reused.create(PixelFormat::Rgb, 200, 100, 8)); // another size: a new buffer
    ASSERT_TRUE(reused.create(PixelFormat::Rgb, 480, 272, 8));
    // Just a check for memory: after the size change the old buffer is gone, and the allocator may
    // or may not return the same address.
    EXPECT_NE(reused.pixels(), nullptr);

    PngImage large;
    large.keepBufferForReuse(true);
    ASSERT_TRUE(large.create(PixelFormat::Rgba, 2048, 1024, 8)); // 8 MiB: above the limit
    large.reset();
    ASSERT_TRUE(large.create(PixelFormat::Rgb, 480, 272, 8));
    EXPECT_EQ(large.height(), 272);
    // With keeping switched off, reset goes back to freeing the buffer.
    large.keepBufferForReuse(false);
    large.reset();
    EXPECT_TRUE(large.isEmpty());
}
