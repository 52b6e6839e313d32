// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PrintPlacement.h"

#include <gtest/gtest.h>

using namespace vekss;

namespace {

// One row of the table: the picture in pixels, the printable area in device pixels, and the
// expected placement as x, y, width, height.
struct PlacementCase {
    const char* what;
    int pictureWidth, pictureHeight, areaWidth, areaHeight, dpi;
    PagePlacement expected;
};

} // namespace

// The scale is the smaller of dpi / 300 and what fits the area. Traced for the first row: 1200 /
// 300 = 4 gives 1920 × 1088, and centring gives x = (13500 - 1920) / 2 = 5790 and y = (9300 -
// 1088) / 2 = 4106. Sizes round to the nearest pixel (960 * 13500 / 4352 = 2977.9 becomes 2978),
// offsets round down, and a side is at least 1: 72 / 300 of one pixel still prints as one.
TEST(PrintPlacement, FitsCentresAndStopsAt300PixelsPerInch) {
    // A4 at 1200 dpi less margins is about 9300 × 13500 device pixels (landscape: swapped).
    const PlacementCase cases[] = {
        // 480 × 272 at 300 ppi is 1920 × 1088 at 1200 dpi: far smaller than the page.
        {"small photo stays at 300 ppi", 480, 272, 13500, 9300, 1200, {5790, 4106, 1920, 1088}},
        {"the cap follows the printer's resolution",
         480,
         272,
         3375,
         2325,
         300,
         {1447, 1026, 480, 272}},
        {"a 600 dpi printer doubles", 480, 272, 6750, 4650, 600, {2895, 2053, 960, 544}},
        // A wide panorama limited by the page's width; height follows the aspect.
        {"wide panorama fits the width", 7680, 2176, 13500, 9300, 1200, {0, 2737, 13500, 3825}},
        {"tall picture fits the height", 960, 4352, 9300, 13500, 1200, {3161, 0, 2978, 13500}},
        {"exactly the page at the cap", 1000, 500, 4000, 2000, 1200, {0, 0, 4000, 2000}},
        {"odd space splits down", 3, 3, 10, 4, 1200, {3, 0, 4, 4}},
        {"one pixel on a low-resolution device", 1, 1, 5, 5, 72, {2, 2, 1, 1}},
    };
    for (const PlacementCase& c : cases) {
        const PagePlacement got =
            placeOnPage(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight, c.dpi);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
        // Rounding a size up must not push the picture over the edge of the area.
        EXPECT_LE(got.x + got.width, c.areaWidth) << c.what;
        EXPECT_LE(got.y + got.height, c.areaHeight) << c.what;
    }
}

TEST(PrintPlacement, NothingWithoutPictureAreaOrResolution) {
    // Columns are picture width and height, area width and height, then dpi. Each row spoils a
    // single value, and zero or negative input must give an empty placement.
    const int cases[][5] = {
        {0, 272, 100, 100, 300},  {480, -1, 100, 100, 300}, {480, 272, 0, 100, 300},
        {480, 272, 100, -5, 300}, {480, 272, 100, 100, 0},
    };
    for (const auto& c : cases) {
        const PagePlacement got = placeOnPage(c[0], c[1], c[2], c[3], c[4]);
        EXPECT_EQ(got.width, 0);
        EXPECT_EQ(got.height, 0);
    }
}

TEST(PrintPlacement, HugeSizesNeitherOverflowNorLeaveTheArea) {
    // The width fits exactly at scale 1, so the height stays 1 and y = (2147483647 - 1) / 2 =
    // 1073741823. Products of such values need about 62 bits, so 32-bit arithmetic would overflow.
    const PagePlacement got = placeOnPage(2147483647, 1, 2147483647, 2147483647, 2147483647);
    EXPECT_EQ(got.width, 2147483647);
    EXPECT_EQ(got.height, 1);
    EXPECT_EQ(got.y, 1073741823);
}

TEST(PrintPlacement, OrientationFollowsThePicture) {
    EXPECT_TRUE(printsLandscape(480, 272));
    EXPECT_FALSE(printsLandscape(272, 480));
    // A square picture counts as portrait: landscape needs a width strictly greater than the
    // height.
    EXPECT_FALSE(printsLandscape(500, 500));
}

// Fitting the page: a smaller picture grows by whole device pixels per picture pixel, a
// larger one shrinks to the page, both centred with their aspect kept.
TEST(PrintPlacement, FitPageFillsThePageInWholePixels) {
    const PlacementCase cases[] = {
        // 480 × 272 on A4 landscape at 1200 dpi: 28 device pixels each, 99.6 % of the width.
        {"small photo grows 28 times", 480, 272, 13500, 9300, 1200, {30, 842, 13440, 7616}},
        {"limited by the height", 100, 100, 1000, 300, 300, {350, 0, 300, 300}},
        // Three times would be 86 % of the page: the exact fit instead.
        {"a whole factor too far below the fit", 100, 100, 1000, 350, 300, {325, 0, 350, 350}},
        {"exactly once", 400, 300, 400, 300, 72, {0, 0, 400, 300}},
        {"once would be 57 %: the exact fit",
         7680,
         2176,
         13500,
         9300,
         1200,
         {0, 2737, 13500, 3825}},
        {"larger, at a low resolution", 4000, 2000, 600, 600, 72, {0, 150, 600, 300}},
    };
    for (const PlacementCase& c : cases) {
        const PagePlacement got = placeOnPage(c.pictureWidth, c.pictureHeight, c.areaWidth,
                                              c.areaHeight, c.dpi, PrintScale::FitPage);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
    }
    // Without enlarging, the 300 ppi cap stays.
    const PagePlacement capped = placeOnPage(480, 272, 13500, 9300, 1200, PrintScale::NoEnlarge);
    EXPECT_EQ(capped.width, 1920);
}
