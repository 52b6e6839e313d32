// SPDX-License-Identifier: GPL-3.0-or-later
#include "frames/ExportPicture.h"
#include "archive/ResourceArchive.h"
#include "core/CaptureRecord.h"
#include "core/SpriteCell.h"
#include "frames/FrameCanvases.h"
#include "frames/PhotoFrameState.h"
#include "image/DibCanvas.h"
#include "png/PngImage.h"

#include "support/BuiltArchives.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

using namespace vekss;

namespace {

// Checks how a photo frame is laid over a picture and what the exported picture then looks like,
// using the entries of a built common archive. The frame tests read the frame list, build a paint
// and a mask canvas for an entry and combine them with a uniform photo, so the expected bytes can
// be worked out by hand. The export tests hand such a photo to composeExportPicture with a
// PhotoFrameState: with frame mode on and both canvases built, the result has the frame's size;
// otherwise the photo keeps its size and gets the corner mark.
const ResourceArchive& common() {
    return vekss::testing::builtCommonArchive();
}

// Colours are stored in blue, green, red byte order, three bytes a pixel, and each row starts at a
// multiple of rowBytes(), which need not equal width * 3. The init check is an EXPECT because
// GoogleTest's ASSERT macros cannot be used in a function that returns a value.
std::unique_ptr<DibCanvas> uniformPhoto(int width, int height, std::uint8_t b, std::uint8_t g,
                                        std::uint8_t r) {
    auto canvas = std::make_unique<DibCanvas>();
    EXPECT_TRUE(canvas->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height));
    RasterImage& image = *canvas->image();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = image.pixels() + static_cast<std::size_t>(y) * image.rowBytes();
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = b, p[1] = g, p[2] = r;
        }
    }
    return canvas;
}

const std::uint8_t* pixel(const DibCanvas& canvas, int x, int y) {
    const RasterImage& image = *canvas.image();
    return image.pixels() + static_cast<std::size_t>(y) * image.rowBytes() +
           static_cast<std::size_t>(x) * image.bytesPerPixel();
}

// The decoded frame picture of the list entry.
void framePicture(const FrameEntry& entry, PngImage& picture) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t size = 0;
    EXPECT_TRUE(common().loadEntry(entry.pictureEntry, bytes, size));
    picture.loadMemory(bytes.data(), bytes.size());
}

} // namespace

TEST(PhotoFrame, MaskAndPaintCombineOverThePhoto) {
    const std::vector<FrameEntry> frames = readFrameList(common());
    ASSERT_GE(frames.size(), 8u);
    std::unique_ptr<DibCanvas> paint, mask;
    ASSERT_TRUE(buildFrameCanvases(common(), frames[0], paint, mask, nullptr));
    ASSERT_EQ(mask->width(), 480);
    ASSERT_EQ(mask->height(), 272);
    // Nothing is rebuilt while the mask exists and no text comes.
    DibCanvas* kept = mask.get();
    ASSERT_TRUE(buildFrameCanvases(common(), frames[0], paint, mask, nullptr));
    // The address is what proves that nothing was rebuilt; equal pixels would not show it.
    EXPECT_EQ(mask.get(), kept);

    auto photo = uniformPhoto(480, 272, 50, 100, 200);
    combineFrame(*photo, 0, 0, *mask, *paint);
    PngImage picture;
    framePicture(frames[0], picture);
    // Counts the sampled pixels in the frame's window, so the test cannot pass on a picture
    // without one. Every third column and row gives 160 x 91 = 14560 samples, of which more than
    // 1000 must be window.
    int window = 0;
    for (int y = 0; y < 272; y += 3) {
        for (int x = 0; x < 480; x += 3) {
            const std::uint8_t* f =
                picture.pixels() + static_cast<std::size_t>(y) * picture.rowBytes() + x * 3;
            const std::uint8_t* p = pixel(*photo, x, y);
            // Magenta marks where the photo shows through. AND 251 clears bit 2 and OR 4 sets it
            // again: 50 becomes 54, 100 stays 100 and 200 becomes 204. Elsewhere the frame's bytes
            // replace the photo exactly.
            if (f[0] == 0xFF && f[1] == 0x00 && f[2] == 0xFF) {
                ++window; // (photo AND 251) OR 4
                ASSERT_EQ(p[0], (50 & 251) | 4);
                ASSERT_EQ(p[1], (100 & 251) | 4);
                ASSERT_EQ(p[2], (200 & 251) | 4);
            } else {
                ASSERT_EQ(0, std::memcmp(p, f, 3)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(window, 1000);
}

TEST(PhotoFrame, CommentGoesIntoTheBox) {
    const std::vector<FrameEntry> frames = readFrameList(common());
    std::unique_ptr<DibCanvas> plainPaint, plainMask, textPaint, textMask;
    ASSERT_TRUE(buildFrameCanvases(common(), frames[0], plainPaint, plainMask, nullptr));
    const std::string comment = "ひつじ牧場\r\nたのしい";
    ASSERT_TRUE(buildFrameCanvases(common(), frames[0], textPaint, textMask, &comment));
    std::vector<std::uint8_t> layout;
    std::uint32_t size = 0;
    ASSERT_TRUE(common().loadEntry(frames[0].layoutEntry, layout, size));
    // Cell 1 of the layout table is the comment box. Its right and bottom edges are exclusive in
    // the check below.
    const SpriteCell box = parseSpriteCells(layout.data(), layout.size())[1];
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < 272; ++y) {
        for (int x = 0; x < 480; ++x) {
            const bool differs =
                std::memcmp(pixel(*plainPaint, x, y), pixel(*textPaint, x, y), 3) != 0;
            const bool inside =
                x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
            (inside ? changedInside : changedOutside) += differs;
        }
    }
    EXPECT_GT(changedInside, 50);
    EXPECT_EQ(changedOutside, 0);
    // The mask never carries the text.
    for (int y = 0; y < 272; ++y) {
        ASSERT_EQ(0, std::memcmp(pixel(*plainMask, 0, y), pixel(*textMask, 0, y),
                                 static_cast<std::size_t>(plainMask->image()->rowBytes())));
    }
}

TEST(PhotoFrame, MissingEntries) {
    FrameEntry entry;
    entry.pictureEntry = "P_NOWHERE";
    std::unique_ptr<DibCanvas> paint, mask;
    EXPECT_FALSE(buildFrameCanvases(common(), entry, paint, mask, nullptr));
    EXPECT_EQ(mask, nullptr);
    // A comment box that is missing: the pictures are made but the result is false.
    entry = readFrameList(common())[0];
    entry.layoutEntry = "H_NOWHERE";
    const std::string comment = "x";
    // mask is still null from the failed call above, so this call really builds. A false result
    // therefore does not mean that paint and mask are empty.
    EXPECT_FALSE(buildFrameCanvases(common(), entry, paint, mask, &comment));
    EXPECT_NE(mask, nullptr);
}

TEST(ExportPicture, FrameModeKeepsTheFrameSize) {
    CaptureRecord record;
    PhotoFrameState state;
    auto photo = uniformPhoto(960, 544, 10, 20, 30);
    state.turnOn();
    // 780 - 300 = 480 and 372 - 100 = 272, the size expected of the export although the photo is
    // 960 x 544.
    state.frameRect = {300, 100, 780, 372};
    ASSERT_TRUE(buildFrameCanvases(common(), readFrameList(common())[1], state.paintCanvas,
                                   state.maskCanvas, nullptr));
    auto picture = composeExportPicture(photo.get(), &record, state, &common());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 480);
    EXPECT_EQ(picture->height(), 272);
    EXPECT_EQ(composeExportPicture(photo.get(), nullptr, state, &common()), nullptr);
    EXPECT_EQ(composeExportPicture(nullptr, &record, state, &common()), nullptr);
}

TEST(ExportPicture, CornerMarkInTheBottomRight) {
    CaptureRecord record;
    PhotoFrameState state;
    auto photo = uniformPhoto(640, 400, 0, 0, 0);
    auto picture = composeExportPicture(photo.get(), &record, state, &common());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), 640);
    std::vector<std::uint8_t> png, table;
    std::uint32_t size = 0;
    ASSERT_TRUE(common().loadEntry("P_CR", png, size));
    ASSERT_TRUE(common().loadEntry("H_CR", table, size));
    const auto cells = parseSpriteCells(table.data(), table.size());
    PngImage mark;
    mark.loadMemory(png.data(), png.size());
    // The mark is placed from the bottom right: cell 1 gives the offset, and the size and origin
    // of cell 0 are taken off. With a cell 0 of width 100 at x = 0 and a cell 1 at x = -4, x0
    // would be 640 - 4 - 100 - 0 = 536.
    const int x0 = 640 + cells[1].x - cells[0].width - cells[0].x;
    const int y0 = 400 + cells[1].y - cells[0].height - cells[0].y;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x) {
            const std::uint8_t* m =
                mark.pixels() + static_cast<std::size_t>(y) * mark.rowBytes() + x * 3;
            const std::uint8_t* p = pixel(*picture, x0 + x, y0 + y);
            // Magenta pixels of the mark must leave the black photo visible; the others must
            // arrive unchanged.
            const bool transparent = m[0] == 0xFF && m[1] == 0 && m[2] == 0xFF;
            ASSERT_EQ(0, std::memcmp(
                             p, transparent ? std::array<std::uint8_t, 3>{0, 0, 0}.data() : m, 3));
        }
    }
    // Without the archive the picture has no mark.
    auto plain = composeExportPicture(photo.get(), &record, state, nullptr);
    EXPECT_EQ(pixel(*plain, 630, 390)[0], 0);
}
