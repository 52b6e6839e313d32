// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextDrawing.h"
#include "png/PngImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace vekss;

namespace {

constexpr const char* kFixedFace = "ＭＳ ゴシック";

std::unique_ptr<DibCanvas> whiteCanvas(int width, int height) {
    auto canvas = std::make_unique<DibCanvas>();
    EXPECT_TRUE(canvas->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height));
    std::fill_n(canvas->image()->pixels(), canvas->image()->rowBytes() * height, 0xFF);
    return canvas;
}

// Bounding box of the pixels darker than mid-grey; empty when there is none.
Rect darkBox(const DibCanvas& canvas) {
    Rect box{canvas.width(), canvas.height(), 0, 0};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint8_t* p =
                canvas.image()->pixels() + y * canvas.image()->rowBytes() + x * 3;
            if (p[0] < 128 && p[1] < 128 && p[2] < 128) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

} // namespace

TEST(TextDrawing, JapaneseFaceIsFoundAndMeasuredAsAFixedPitchCell) {
    const auto font = TextFont::create(kFixedFace, 16, 400, false);
    ASSERT_NE(font, nullptr) << "install fonts-ipafont-gothic";
    EXPECT_EQ(std::filesystem::canonical(font->file()).filename(), "ipag.ttf") << font->file();
    // The cell is the font's Windows ascent plus descent, so IPAGothic's em is a little
    // smaller than the cell; every full-width character takes the same advance.
    int width = 0, height = 0;
    font->measure("ハ", width, height);
    EXPECT_EQ(height, 16);
    const int fullWidth = width;
    EXPECT_GE(fullWidth, 14);
    EXPECT_LE(fullWidth, 16);
    font->measure("ハナコ", width, height);
    EXPECT_EQ(width, 3 * fullWidth);
    font->measure("ABCD", width, height);
    EXPECT_EQ(width, 32); // half-width cells
    // Lines only at the text's own breaks, "\r\n" as "\n"; the widest line counts.
    font->measure("AB\r\nABCDEF\nA", width, height);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 48);
}

TEST(TextDrawing, CentredRectangleIsWrittenBack) {
    auto canvas = whiteCanvas(200, 100);
    struct Case {
        Rect rect;
        const char* text;
        Rect centred;
    };
    // Cells are 8 x 16 for the Latin letters; each half is taken separately.
    const Case cases[] = {
        {{0, 0, 200, 100}, "ABCDEF", {76, 42, 124, 58}},
        {{10, 20, 41, 51}, "ABC", {13, 27, 37, 43}},
        {{0, 0, 101, 33}, "AB\nABCDE", {30, 0, 70, 32}},
        {{50, 50, 60, 60}, "ABCDEFGHIJ", {15, 47, 95, 63}},
    };
    for (const Case& c : cases) {
        Rect rect = c.rect;
        ASSERT_TRUE(drawTextWithFont(*canvas, rect, c.text, 0, kFixedFace, 16, 400, false, true));
        EXPECT_EQ(rect, c.centred) << c.text;
    }
}

TEST(TextDrawing, JapaneseGlyphsAppearInsideTheirBlock) {
    auto canvas = whiteCanvas(120, 60);
    Rect rect{0, 0, 120, 60};
    ASSERT_TRUE(drawTextWithFont(*canvas, rect, "牧場の\nハナコ", 0x00000000, kFixedFace, 24, 400,
                                 false, true));
    const Rect dark = darkBox(*canvas);
    ASSERT_FALSE(dark.isEmpty()) << "no glyph was drawn";
    EXPECT_GE(dark.left, rect.left);
    EXPECT_GE(dark.top, rect.top);
    EXPECT_LE(dark.right, rect.right);
    EXPECT_LE(dark.bottom, rect.bottom);
    // Both lines are inked, and the glyphs fill most of their cells.
    EXPECT_LT(dark.top, rect.top + 8);
    EXPECT_GT(dark.bottom, rect.bottom - 8);
    EXPECT_GT(dark.width(), rect.width() * 3 / 4);
}

TEST(TextDrawing, OpaqueTextPaintsItsCellsWhiteAndDrawingIsClipped) {
    auto canvas = whiteCanvas(40, 20);
    std::fill_n(canvas->image()->pixels(), canvas->image()->rowBytes() * 20, 0x40);
    Rect rect{-30, -10, 10, 10}; // mostly outside the picture
    ASSERT_TRUE(
        drawTextWithFont(*canvas, rect, "WWWWWWWW", 0x00000000, kFixedFace, 16, 700, true, false));
    int width = 0, height = 0;
    TextFont::create(kFixedFace, 16, 700, true)->measure("WWWWWWWW", width, height);
    EXPECT_EQ(rect, (Rect{-10 - (width >> 1), -8, -10 - (width >> 1) + width, 8}));
    const std::uint8_t* outside = canvas->image()->pixels() + 10 * canvas->image()->rowBytes();
    EXPECT_EQ(outside[0], 0x40); // below the block: untouched
    bool white = false;
    for (int x = 0; x < 22; ++x) {
        white = white || canvas->image()->pixels()[x * 3] == 0xFF;
    }
    EXPECT_TRUE(white);
}
