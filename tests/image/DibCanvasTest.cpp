// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/DibCanvas.h"
#include "core/SpriteSheet.h"
#include "png/PngImage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vekss;

namespace {

// Checks DibCanvas and SpriteSheet pixel by pixel on small pictures held in memory. A test builds
// its canvases with canvasOf or gradientCanvas, makes a drawing or resizing call and reads single
// bytes back through at(). The gradient stores each pixel's own coordinates, so a pixel found
// elsewhere tells where it came from. Other tests follow ownership: a picture handed over by
// unique_ptr is deleted with the canvas, one handed over by reference is only reset. Rows are
// rowBytes() long, padding included, so pixel addresses are built from that and not from width *
// 3.
std::unique_ptr<DibCanvas> canvasOf(int width, int height, std::uint8_t value = 0) {
    auto canvas = std::make_unique<DibCanvas>();
    EXPECT_TRUE(canvas->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height));
    std::fill_n(canvas->image()->pixels(), canvas->image()->rowBytes() * height, value);
    return canvas;
}

// A picture whose pixel (x, y) is (x, y, 7).
std::unique_ptr<DibCanvas> gradientCanvas(int width, int height) {
    // The constant third byte keeps even pixel (0, 0) different from a cleared target. Coordinates
    // are stored in one byte, so they repeat from 256 on.
    auto canvas = canvasOf(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = canvas->image()->pixels() + y * canvas->image()->rowBytes() + x * 3;
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7;
        }
    }
    return canvas;
}

// The coordinates are not checked. The pointer goes into the picture's own memory, so fetch it
// again after a resize.
const std::uint8_t* at(const DibCanvas& canvas, int x, int y) {
    return canvas.image()->pixels() + y * canvas.image()->rowBytes() + x * 3;
}

// Bounding box of the pixels that are not 0.
struct Box {
    int width = 0, height = 0;
};
// The box is measured from (0, 0), so it equals the drawn size only for a drawing that starts
// there. Only the third byte is tested; with nothing painted the result is 0 x 0.
Box paintedBox(const DibCanvas& canvas) {
    int right = 0, bottom = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (at(canvas, x, y)[2] != 0) {
                right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
            }
        }
    }
    return {right, bottom};
}

} // namespace

TEST(DibCanvas, DrawScaledClampsThePercentage) {
    struct Case {
        int sw, sh, percent;
        int drawnWidth, drawnHeight;
    };
    const Case cases[] = {
        {100, 50, 5, 10, 5}, {40, 20, 300, 80, 40}, {1, 1, 10, 1, 1},
        {33, 17, 50, 16, 8}, {33, 17, 100, 33, 17}, {7, 3, 25, 1, 1},
    };
    for (const Case& c : cases) {
        // A uniform non-zero source leaves no gaps in the painted box, and the 100 x 100 target
        // holds the largest result, 80 x 40, without clipping.
        auto source = canvasOf(c.sw, c.sh, 200);
        auto target = canvasOf(100, 100);
        const int rows = source->drawScaled(*target, 0, 0, 0, 0, c.sw, c.sh, c.percent);
        const Box box = paintedBox(*target);
        EXPECT_EQ(box.width, c.drawnWidth) << c.sw << " at " << c.percent;
        EXPECT_EQ(box.height, c.drawnHeight) << c.sw << " at " << c.percent;
        EXPECT_EQ(rows, c.drawnHeight);
    }
}

// A canvas that was never initialised has no picture, so calls on it report 0 or false and leave
// the target's 9s alone.
TEST(DibCanvas, WithoutAPictureNothingIsDrawn) {
    DibCanvas none;
    auto target = canvasOf(4, 4, 9);
    EXPECT_EQ(none.drawScaled(*target, 0, 0, 0, 0, 4, 4, 50), 0);
    none.draw(*target, 0, 0);
    none.fillAll();
    EXPECT_FALSE(none.resizeCrop(3, 3));
    EXPECT_EQ(at(*target, 0, 0)[0], 9);
    // Drawing into a canvas without a picture is just as harmless.
    auto source = canvasOf(4, 4, 1);
    source->draw(none, 0, 0);
    EXPECT_EQ(source->drawScaled(none, 0, 0, 0, 0, 4, 4, 100), 0);
}

TEST(DibCanvas, ResizeCropKeepsTheTopLeftPart) {
    auto canvas = gradientCanvas(6, 4);
    ASSERT_TRUE(canvas->resizeCrop(9, 7));
    EXPECT_EQ(canvas->width(), 9);
    EXPECT_EQ(at(*canvas, 5, 3)[0], 5);
    EXPECT_EQ(at(*canvas, 5, 3)[1], 3);
    // The third byte is 7 all over the gradient, so a 0 here can only come from the added columns.
    EXPECT_EQ(at(*canvas, 6, 3)[2], 0); // new area
    // Shrinking leaves columns 0 and 1 and rows 0 to 2, so (1, 2) is the last pixel that survives.
    ASSERT_TRUE(canvas->resizeCrop(2, 3));
    EXPECT_EQ(canvas->image()->height(), 3);
    EXPECT_EQ(at(*canvas, 1, 2)[0], 1);
    EXPECT_EQ(at(*canvas, 1, 2)[1], 2);
    // The same size keeps the pixels and, like any resize, drops the key colour.
    canvas->image()->setKeyColour(0x00123456);
    ASSERT_TRUE(canvas->resizeCrop(2, 3));
    EXPECT_EQ(at(*canvas, 1, 2)[0], 1);
    EXPECT_EQ(canvas->image()->keyColour(), vekss::kNoKeyMagenta);
    // A size that cannot hold pixels changes nothing.
    EXPECT_FALSE(canvas->resizeCrop(0, 5));
    EXPECT_FALSE(canvas->resizeScaled(5, -1));
    EXPECT_EQ(canvas->width(), 2);
}

TEST(DibCanvas, ResizeScaledAveragesAndAnEmptyPictureGetsMemoryOnly) {
    auto canvas = canvasOf(8, 8, 100);
    // The upper four rows become 200 and the lower four stay 100. Scaled to 1 x 2, each new pixel
    // covers one 8 x 4 half, so a value between the two would mean that the halves were mixed.
    std::fill_n(canvas->image()->pixels(), canvas->image()->rowBytes() * 4, std::uint8_t{200});
    ASSERT_TRUE(canvas->resizeScaled(1, 2));
    EXPECT_EQ(at(*canvas, 0, 0)[0], 200);
    EXPECT_EQ(at(*canvas, 0, 1)[0], 100);

    // Declared before the canvas that borrows it, so that it is destroyed after it: the canvas
    // still resets the picture when it goes.
    PngImage empty;
    DibCanvas borrowed;
    ASSERT_TRUE(borrowed.init(empty, PixelFormat::Rgb, 8, 4, 4));
    borrowed.image()->reset(); // the picture object stays, without pixels
    ASSERT_TRUE(borrowed.resizeScaled(3, 2));
    // Asking the picture itself, not the canvas, shows that the new memory went into the borrowed
    // object.
    EXPECT_EQ(empty.width(), 3);
    EXPECT_EQ(at(borrowed, 2, 1)[0], 0);
}

TEST(DibCanvas, FillUsesTheKeyColourAndInitFromCopies) {
    auto canvas = gradientCanvas(5, 5);
    canvas->image()->setKeyColour(kMagentaKey);
    // The area is clipped to the picture: columns -2 to 1 become 0 and 1, rows 3 to 12 become 3
    // and 4. Pixel (1, 4) is thus the last one filled.
    canvas->fill(-2, 3, 4, 10);
    EXPECT_EQ(at(*canvas, 1, 4)[0], 0xFF);
    EXPECT_EQ(at(*canvas, 1, 4)[1], 0x00);
    EXPECT_EQ(at(*canvas, 2, 4)[1], 4); // right of the filled area

    DibCanvas copy;
    ASSERT_TRUE(copy.initFrom(std::make_unique<PngImage>(), canvas->image()));
    EXPECT_EQ(copy.width(), 5);
    EXPECT_EQ(at(copy, 4, 2)[0], 4);
    // Different addresses prove that the copy has its own memory.
    EXPECT_NE(copy.image()->pixels(), canvas->image()->pixels());
    PngImage nothing;
    EXPECT_FALSE(copy.initFrom(std::make_unique<PngImage>(), &nothing));
}

TEST(DibCanvas, ABorrowedPictureIsResetWhenTheMemoryGoes) {
    PngImage picture;
    {
        DibCanvas canvas;
        ASSERT_TRUE(canvas.init(picture, PixelFormat::Rgb, 8, 3, 3));
        EXPECT_FALSE(picture.isEmpty());
    }
    EXPECT_TRUE(picture.isEmpty());
}

TEST(DibCanvas, ItsOwnPictureHandedBackStaysOwned) {
    // A picture that says when it goes, to show the canvas still deletes it.
    struct TrackedPicture : PngImage {
        explicit TrackedPicture(bool& gone) : gone_(gone) {}
        // The base destructor is virtual, so this one also runs when the canvas deletes the
        // picture through a base pointer.
        ~TrackedPicture() override { gone_ = true; }
        bool& gone_;
    };
    // Must outlive the canvas, because the picture's destructor writes to it.
    bool gone = false;
    {
        DibCanvas canvas;
        ASSERT_TRUE(canvas.init(std::make_unique<TrackedPicture>(gone), PixelFormat::Rgb, 8, 2, 2));
        RasterImage* own = canvas.image();
        // By reference init would normally borrow. Given the picture it already owns, the canvas
        // must neither delete it during the call nor forget to delete it later.
        ASSERT_TRUE(canvas.init(*own, PixelFormat::Rgb, 8, 5, 4));
        EXPECT_EQ(canvas.image(), own);
        EXPECT_EQ(canvas.width(), 5);
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

TEST(SpriteSheet, CellsParseFromTheStoredTable) {
    std::uint8_t table[25] = {};
    const std::int16_t values[12] = {1, 2, 30, 40, -5, 6, 100, 0, 16, 16, 8, -16};
    // A cell is six signed 16-bit values, low byte first, so 12 bytes. For example -5 is 0xFFFB
    // and is stored as FB FF.
    for (int i = 0; i < 12; ++i) {
        table[2 * i] = static_cast<std::uint8_t>(values[i] & 0xFF);
        table[2 * i + 1] = static_cast<std::uint8_t>((values[i] >> 8) & 0xFF);
    }
    const std::vector<SpriteCell> cells = parseSpriteCells(table, sizeof table);
    ASSERT_EQ(cells.size(), 2u); // the 25th byte is ignored
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(cells[0], (SpriteCell{1, 2, 30, 40, -5, 6}));
    EXPECT_EQ(cells[1], (SpriteCell{100, 0, 16, 16, 8, -16}));

    SpriteSheet sheet;
    sheet.setCells(table, sizeof table);
    // Setting the table selects nothing; there is no current cell until selectCell is called.
    EXPECT_EQ(sheet.currentCell(), nullptr);
    sheet.selectCell(1);
    EXPECT_EQ(sheet.currentIndex(), 1);
    sheet.selectCell(2); // outside: cell 0
    EXPECT_EQ(sheet.currentIndex(), 0);
    sheet.selectCell(-1);
    EXPECT_EQ(sheet.currentIndex(), 0);
    SpriteSheet empty;
    // The fallback to cell 0 needs a cell 0, so an empty sheet stays without a current cell.
    empty.selectCell(0);
    EXPECT_EQ(empty.currentCell(), nullptr);
}

TEST(SpriteSheet, BlitsTheCellAtItsAnchorSkippingTheKey) {
    auto sheetCanvas = gradientCanvas(8, 8);
    // The key is written with the pixel's first byte highest, so 0x020307 matches the bytes 2, 3,
    // 7. It is set before the canvas moves into the sheet, since sheetCanvas is null afterwards.
    sheetCanvas->image()->setKeyColour(0x00020307u); // pixel (2, 3) is the key
    SpriteSheet sheet;
    sheet.setCells({SpriteCell{2, 2, 3, 3, 1, 2}});
    sheet.setCanvas(std::move(sheetCanvas));
    sheet.selectCell(0);
    auto target = canvasOf(6, 6);
    sheet.blitCellAnchored(*target, 3, 3); // top-left lands at (2, 1)
    EXPECT_EQ(at(*target, 2, 1)[0], 2);
    EXPECT_EQ(at(*target, 2, 1)[1], 2);
    // The cell's last pixel: source (4, 4) minus the cell's corner (2, 2) plus the landing point
    // (2, 1) gives (4, 3).
    EXPECT_EQ(at(*target, 4, 3)[0], 4);
    EXPECT_EQ(at(*target, 2, 2)[2], 0); // the key pixel (2, 3) was skipped
    EXPECT_EQ(at(*target, 5, 1)[2], 0);

    auto drawn = canvasOf(6, 6);
    sheet.drawCell(*drawn, 0, 0); // no key for the plain draw
    // Source (2, 3) lands at (0, 1), which also shows that drawCell ignores the anchor: shifted by
    // (-1, -2), this place would hold a 5.
    EXPECT_EQ(at(*drawn, 0, 1)[1], 3);
    EXPECT_EQ(at(*drawn, 0, 1)[2], 7);
}

// A loaded picture taken whole keeps its pixels in place; a borrowed or empty one is refused.
TEST(DibCanvas, AdoptTakesTheLoadedPixelsWithoutACopy) {
    auto picture = std::make_unique<PngImage>();
    ASSERT_TRUE(picture->create(PixelFormat::Rgb, 3, 2, 8));
    std::fill_n(picture->pixels(), picture->rowBytes() * 2, std::uint8_t{9});
    // Noted before the move, to compare with the address the canvas uses afterwards.
    const std::uint8_t* pixels = picture->pixels();
    DibCanvas canvas;
    ASSERT_TRUE(canvas.adopt(std::move(picture)));
    EXPECT_EQ(canvas.image()->pixels(), pixels);
    EXPECT_EQ(canvas.width(), 3);
    EXPECT_EQ(canvas.image()->pixels()[5], 9);
    ASSERT_TRUE(canvas.resizeCrop(4, 2)); // the canvas's own memory from now on
    // Byte 5 belongs to pixel (1, 0) at either width, because the first row starts at 0.
    EXPECT_EQ(canvas.image()->pixels()[5], 9);

    // A refused picture also costs the canvas the one it had.
    EXPECT_FALSE(canvas.adopt(std::make_unique<PngImage>()));
    EXPECT_FALSE(canvas.hasPicture());
    std::uint8_t outside[12] = {};
    auto borrowed = std::make_unique<PngImage>();
    borrowed->attach(PixelFormat::Rgb, 2, 2, 8, outside);
    EXPECT_FALSE(canvas.adopt(std::move(borrowed)));
}
