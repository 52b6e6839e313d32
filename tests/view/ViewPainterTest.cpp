// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ViewPainter.h"
#include "png/PngImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

using namespace vekss;

namespace {

// The background expected wherever no picture pixel lands.
constexpr std::uint32_t kWhite = 0x00FFFFFFu;

// A colour as 0x00BBGGRR.
std::uint32_t pixelAt(const RasterImage& image, int x, int y) {
    // Blue is the first byte in memory and red the third, so red ends up in the low byte of the
    // result. Rows are stepped by rowBytes() rather than by width times pixel size, and x and y
    // are not range-checked.
    const std::uint8_t* p = image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

void setPixel(RasterImage& image, int x, int y, std::uint32_t colour, std::uint8_t alpha = 255) {
    std::uint8_t* p = image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
    // An Rgb pixel has no fourth byte, so writing alpha there would overwrite the next pixel's
    // blue or run past the row.
    if (image.format() == PixelFormat::Rgba) {
        p[3] = alpha;
    }
}

std::unique_ptr<DibCanvas> canvas(int w, int h, std::uint32_t colour,
                                  PixelFormat format = PixelFormat::Rgb) {
    auto c = std::make_unique<DibCanvas>();
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and does
    // not compile in a function that returns one.
    EXPECT_TRUE(c->init(std::make_unique<PngImage>(), format, 8, w, h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            setPixel(*c->image(), x, y, colour);
        }
    }
    return c;
}

// A picture whose every pixel says where it is: red = x * 10, green = y * 10.
std::unique_ptr<DibCanvas> coordinatePicture(int w, int h) {
    auto c = canvas(w, h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red and green stay apart only for x and y up to 25: at x = 26 the value 260 no
            // longer fits a byte and spills into green. Tests that expect exact colours stay below
            // that; PartialPaintsAgreeWithAWholePaint goes beyond it but only compares two paints
            // of the same picture.
            setPixel(*c->image(), x, y, static_cast<std::uint32_t>(y * 10) << 8 | (x * 10));
        }
    }
    return c;
}

// Repeats v in all three colour bytes, so grey(100) is 0x646464. Needs v from 0 to 255.
std::uint32_t grey(int v) {
    return static_cast<std::uint32_t>(v * 0x010101);
}

// Pairs a painter with the model it draws from. The buffer size stands for the view and the
// picture size feeds the model's scroll range, so the picture passed to paint() should have the
// size given here.
struct Fixture {
    EditorViewModel model;
    ViewPainter painter;
    Fixture(int bufferW, int bufferH, int pictureW, int pictureH) {
        EXPECT_TRUE(painter.resize(bufferW, bufferH));
        model.updateScrollSizes(pictureW, pictureH);
    }
    const RasterImage& out() const { return *painter.backBuffer().image(); }
};

} // namespace

TEST(ViewPainter, BackgroundOnlyWithoutACapture) {
    Fixture f(6, 4, 4, 4);
    const auto picture = canvas(4, 4, grey(9));
    // A null picture together with a true flag makes paint() fail, while a false flag below
    // succeeds and ignores the picture: grey(9) must not show anywhere.
    EXPECT_FALSE(f.painter.paint(f.model, nullptr, true));
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), false));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            ASSERT_EQ(pixelAt(f.out(), x, y), kWhite);
        }
    }
}

TEST(ViewPainter, PictureAtFullSizeStartsAtTheScrollOrigin) {
    Fixture f(6, 4, 5, 3);
    const auto picture = coordinatePicture(5, 3);
    // With origin (2, 1) a 5 × 3 picture has 3 columns and 2 rows left to show, so client column 3
    // and row 2 are the first to be background.
    f.model.refreshScrollOrigin(2, 1);
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
    EXPECT_EQ(pixelAt(f.out(), 0, 0), 0x000A14u); // picture (2, 1)
    EXPECT_EQ(pixelAt(f.out(), 2, 1), 0x001428u); // picture (4, 2)
    // Past the picture's right and bottom edges the background stays.
    EXPECT_EQ(pixelAt(f.out(), 3, 0), kWhite);
    EXPECT_EQ(pixelAt(f.out(), 0, 2), kWhite);
}

TEST(ViewPainter, ReducedPictureIsAveragedAndAnchoredTopLeft) {
    Fixture f(6, 4, 4, 4);
    auto picture = canvas(4, 4, grey(0));
    // Top-left 2 × 2 block: 0, 100, 200, 100 → mean 100.
    setPixel(*picture->image(), 1, 0, grey(100));
    setPixel(*picture->image(), 0, 1, grey(200));
    setPixel(*picture->image(), 1, 1, grey(100));
    // At 50 % the 4 × 4 picture becomes 2 × 2 client pixels, each the mean of one block. Client
    // (1, 1) therefore comes from the all-black bottom-right block, and column 2 and row 2 are
    // already background.
    f.model.setZoomPercent(50);
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
    EXPECT_EQ(pixelAt(f.out(), 0, 0), grey(100));
    EXPECT_EQ(pixelAt(f.out(), 1, 1), grey(0));
    EXPECT_EQ(pixelAt(f.out(), 2, 0), kWhite);
    EXPECT_EQ(pixelAt(f.out(), 0, 2), kWhite);
}

TEST(ViewPainter, SelectionOutlineAndMovingShade) {
    for (const bool moving : {false, true}) {
        Fixture f(8, 8, 8, 8);
        const auto picture = canvas(8, 8, grey(200));
        // Normalises to left and top 1, right and bottom 6. Since right and bottom are exclusive,
        // the outline's last column is 5 and column 6 is plain picture.
        f.model.select({6, 6, 1, 1}); // reversed, as while drawing up and left
        if (moving) {
            f.model.beginSelectionMove();
        }
        ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
        // The outline is dashed, so these two probes must fall on a stretch drawn in
        // kSelectionColour. Changing the dash length or where the pattern starts can move them off
        // it.
        EXPECT_EQ(pixelAt(f.out(), 1, 1), ViewPainter::kSelectionColour);
        EXPECT_EQ(pixelAt(f.out(), 5, 3), ViewPainter::kSelectionColour);
        EXPECT_EQ(pixelAt(f.out(), 6, 3), grey(200)); // right edge is exclusive
        // 200 × (1 − 128 × 128 / 255²) = 149.6
        EXPECT_EQ(pixelAt(f.out(), 3, 3), moving ? grey(150) : grey(200));
        EXPECT_EQ(pixelAt(f.out(), 0, 0), grey(200));
    }
}

TEST(ViewPainter, SelectionOutlineShowsOnDarkAndLightPictures) {
    // Along every edge, each stretch of two dashes holds a pixel that stands out from the
    // picture, whatever its brightness.
    constexpr int kWindow = 2 * ViewPainter::kSelectionDash;
    for (const int level : {0, 4, 128, 251, 255}) {
        Fixture f(40, 30, 40, 30);
        const auto picture = canvas(40, 30, grey(level));
        f.model.select({3, 2, 35, 27});
        ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
        const auto standsOut = [&](int x, int y) {
            // Only the red byte is compared, as the picture is grey. A single outline colour could
            // not pass at all levels: level 128 needs a red of at most 8 or at least 248, level 0
            // needs at least 120 and level 255 at most 135.
            return std::abs(static_cast<int>(pixelAt(f.out(), x, y) & 0xFF) - level) >= 120;
        };
        // Slides a window of two dashes along the edge one pixel at a time, so it holds whatever
        // the dash phase. The window must fit the edge: with a dash over 12 the 25-pixel sides
        // would have no window and pass unchecked. A failed ASSERT leaves only this lambda, so the
        // other edges are still checked.
        const auto checkEdge = [&](auto point, int length, const char* edge) {
            for (int start = 0; start + kWindow <= length; ++start) {
                bool seen = false;
                for (int i = start; i < start + kWindow && !seen; ++i) {
                    const auto [x, y] = point(i);
                    seen = standsOut(x, y);
                }
                ASSERT_TRUE(seen) << "grey " << level << ", " << edge << " from " << start;
            }
        };
        checkEdge([](int i) { return std::pair{3 + i, 2}; }, 32, "top");
        checkEdge([](int i) { return std::pair{3 + i, 26}; }, 32, "bottom");
        checkEdge([](int i) { return std::pair{3, 2 + i}; }, 25, "left");
        // Column 34 is the last one inside the exclusive right edge 35, just as row 26 is for the
        // bottom edge 27.
        checkEdge([](int i) { return std::pair{34, 2 + i}; }, 25, "right");
        EXPECT_EQ(pixelAt(f.out(), 10, 10), grey(level)); // inside stays the picture
    }
}

TEST(ViewPainter, NoSelectionDrawnWhenFlagsAreClear) {
    Fixture f(8, 8, 8, 8);
    const auto picture = canvas(8, 8, grey(200));
    // reshapeSelection() changes the rectangle without making the selection visible; select() or
    // beginSelectionMove() does that in the other tests.
    f.model.reshapeSelection({1, 1, 6, 6});
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
    EXPECT_EQ(pixelAt(f.out(), 1, 1), grey(200));
}

namespace {

// A 4 × 4 frame at (2, 2) whose left half is a window (white in the mask, near-black in
// the paint picture) and whose right half is red.
void putFrame(EditorViewModel& model, FrameState state) {
    auto mask = canvas(4, 4, 0, PixelFormat::Rgba);
    auto paint = canvas(4, 4, 0x000000FFu, PixelFormat::Rgba);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            setPixel(*mask->image(), x, y, 0x00FBFBFBu);
            setPixel(*paint->image(), x, y, 0x00040404u);
        }
    }
    model.frameState().turnOn();
    if (state == FrameState::Fixed) {
        model.frameState().toggleFixed();
    } else if (state == FrameState::Moving) {
        model.frameState().beginMove();
    }
    model.frameState().frameRect = {2, 2, 6, 6};
    model.frameState().maskCanvas = std::move(mask);
    model.frameState().paintCanvas = std::move(paint);
}

} // namespace

TEST(ViewPainter, FrameCombinesMaskAndPaint) {
    Fixture f(8, 8, 8, 8);
    const auto picture = canvas(8, 8, grey(200));
    putFrame(f.model, FrameState::On);
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
    // 200 AND 251 is still 200, and OR 4 makes it 204.
    EXPECT_EQ(pixelAt(f.out(), 2, 2), grey((200 & 251) | 4)); // the window
    EXPECT_EQ(pixelAt(f.out(), 4, 2), 0x000000FFu);           // the frame
    EXPECT_EQ(pixelAt(f.out(), 1, 1), grey(200));             // outside
}

TEST(ViewPainter, FixedFrameShadesEverythingOutside) {
    Fixture f(8, 8, 8, 8);
    const auto picture = canvas(8, 8, grey(200));
    putFrame(f.model, FrameState::Fixed);
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
    // 200 × (1 − 128 × 192 / 255²) = 124.4
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 7}, {1, 3}, {6, 3}, {3, 1}, {3, 6}}) {
        EXPECT_EQ(pixelAt(f.out(), x, y), grey(124)) << x << "," << y;
    }
    EXPECT_EQ(pixelAt(f.out(), 2, 2), grey(204));
    EXPECT_EQ(pixelAt(f.out(), 5, 5), 0x000000FFu);
}

TEST(ViewPainter, DraggedFrameIsHalfPhotoHalfFrame) {
    // The frame's paint canvas carries alpha 0 as the built frames do: it must not be added
    // to the photo. Red (255, 0, 0) over grey g gives ((g + 255) / 2, g / 2, g / 2) where the
    // frame is opaque; the photo shows unchanged through the window.
    struct Case {
        int photo;
        std::uint32_t opaque;
    };
    for (const Case& c : {Case{200, 0x006464E4u}, Case{255, 0x008080FFu}, Case{0, 0x00000080u}}) {
        Fixture f(8, 8, 8, 8);
        const auto picture = canvas(8, 8, grey(c.photo));
        putFrame(f.model, FrameState::Moving);
        // Must follow putFrame(), whose setPixel() calls leave alpha at 255. Rgba at 8 bits has 4
        // bytes per pixel, with alpha at offset 3.
        RasterImage& paint = *f.model.frameState().paintCanvas->image();
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                paint.pixels()[y * paint.rowBytes() + x * 4 + 3] = 0;
            }
        }
        ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
        EXPECT_EQ(pixelAt(f.out(), 2, 2), ViewPainter::kFrameDragColour) << c.photo;
        // For photo 200 the red byte is 227.5, rounded up to 228 (0xE4), and the other two are 100
        // (0x64). The probe avoids the frame's border, which is drawn in kFrameDragColour as (2,
        // 2) shows.
        EXPECT_EQ(pixelAt(f.out(), 4, 4), c.opaque) << c.photo;
        EXPECT_EQ(pixelAt(f.out(), 3, 3), grey(c.photo)) << c.photo; // the window
        EXPECT_EQ(pixelAt(f.out(), 1, 1), grey(c.photo)) << c.photo; // outside
    }
}

TEST(ViewPainter, DraggedFrameAtAReducedZoomMixesByCoverage) {
    // At 50 % the 4 × 4 frame covers 3 × 3 client pixels; the middle column is half window,
    // half red, so the red shows at a quarter: (200 × 3 + 255) / 4 and 200 × 3 / 4.
    Fixture f(8, 8, 16, 16);
    const auto picture = canvas(16, 16, grey(200));
    f.model.setZoomPercent(50);
    putFrame(f.model, FrameState::Moving);
    // Each client column takes 4/3 of a frame column. The middle one spans 1.33 to 2.67, which the
    // window's edge at 2 splits evenly; halving that for the drag leaves red a quarter. The
    // tolerance of 2 below allows for rounding in scaling and mixing.
    f.model.frameState().frameRect = {0, 0, 6, 6}; // → client (0, 0, 3, 3)
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
    const std::uint32_t mixed = pixelAt(f.out(), 1, 1);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 214, 2);
    EXPECT_NEAR(static_cast<int>(mixed >> 16), 150, 2);
}

TEST(ViewPainter, FrameFollowsTheZoom) {
    Fixture f(8, 8, 16, 16);
    const auto picture = canvas(16, 16, grey(200));
    f.model.setZoomPercent(50);
    putFrame(f.model, FrameState::On);
    // The rectangle is in picture pixels, so at 50 % its 8 × 8 area becomes 4 × 4 on screen, the
    // size of the frame's canvases. Client (6, 6) is just outside.
    f.model.frameState().frameRect = {4, 4, 12, 12}; // → client (2, 2, 6, 6)
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
    EXPECT_EQ(pixelAt(f.out(), 2, 2), grey(204));
    EXPECT_EQ(pixelAt(f.out(), 5, 5), 0x000000FFu);
    EXPECT_EQ(pixelAt(f.out(), 6, 6), grey(200));
}

TEST(ViewPainter, ShadeIsClippedToThePicture) {
    PngImage image;
    ASSERT_TRUE(image.create(PixelFormat::Rgb, 3, 3, 8));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            setPixel(image, x, y, grey(255));
        }
    }
    // Normalises to x from -5 to 2 and y from 2 to 99, which clipped to the 3 × 3 image leaves
    // only (0, 2) and (1, 2). There 255 × (1 − 128 × 128 / 255²) = 190.75, rounded to 191.
    ViewPainter::shadeRect(image, {2, 2, -5, 99}, 128); // reversed and far outside
    EXPECT_EQ(pixelAt(image, 1, 2), grey(191));
    EXPECT_EQ(pixelAt(image, 2, 2), grey(255));
    EXPECT_EQ(pixelAt(image, 1, 1), grey(255));
    ViewPainter::shadeRect(image, {0, 0, 3, 3}, 0); // alpha 0 changes nothing
    // Still 191 from the first call: the image carries over, so any shading at alpha 0 would show
    // here as a darker value.
    EXPECT_EQ(pixelAt(image, 0, 2), grey(191));
    EXPECT_EQ(pixelAt(image, 0, 0), grey(255));
}

TEST(ViewPainter, PartialPaintsAgreeWithAWholePaint) {
    // A moving selection redrawn piece by piece, at 100 % and 50 %, over a kept zoomed layer,
    // ends the same inside the repainted part as a painter that composes everything anew.
    for (const int percent : {100, 50}) {
        Fixture f(40, 30, 64, 48);
        const auto picture = coordinatePicture(64, 48);
        f.model.setZoomPercent(percent);
        f.model.refreshScrollOrigin(3, 2);
        // A full paint before any selection exists, so that the clipped paints below have a
        // complete buffer to build on.
        ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true, {0, 0, 40, 30}));
        f.model.select({});
        f.model.beginSelectionMove();
        const Rect clip{4, 3, 30, 25};
        // The second selection overlaps the first. Its paint must restore the strip the first one
        // left behind at x 10 to 13 and must not shade the shared area twice. It also runs past
        // the clip's right edge at 30, so only pixels inside the clip are compared.
        for (const Rect& selection : {Rect{10, 8, 30, 20}, Rect{14, 10, 34, 22}}) {
            f.model.reshapeSelection(selection);
            ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true, clip));
        }
        Fixture whole(40, 30, 64, 48);
        whole.model.setZoomPercent(percent);
        whole.model.refreshScrollOrigin(3, 2);
        whole.model.select(f.model.selection());
        whole.model.beginSelectionMove();
        ASSERT_TRUE(whole.painter.paint(whole.model, picture.get(), true));
        for (int y = clip.top; y < clip.bottom; ++y) {
            for (int x = clip.left; x < clip.right; ++x) {
                ASSERT_EQ(pixelAt(f.out(), x, y), pixelAt(whole.out(), x, y))
                    << percent << "% at " << x << "," << y;
            }
        }
    }
}

TEST(ViewPainter, ZoomedLayerFollowsPixelsChangedInPlaceOnlyWhenInvalidated) {
    Fixture f(4, 4, 4, 4);
    const auto picture = canvas(4, 4, grey(100));
    f.model.setZoomPercent(50);
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true, {0, 0, 4, 4}));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            setPixel(*picture->image(), x, y, grey(40));
        }
    }
    // This paint reuses the reduced layer built by the first one and so still shows 100. Code that
    // writes pixels in place has to call invalidatePicture() before painting, or the old picture
    // stays on screen.
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true, {0, 0, 4, 4}));
    EXPECT_EQ(pixelAt(f.out(), 0, 0), grey(100)); // kept
    f.painter.invalidatePicture();
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true, {0, 0, 4, 4}));
    EXPECT_EQ(pixelAt(f.out(), 0, 0), grey(40));
}

// Above 100 % each picture pixel is an exact square, from the scroll origin, also when only a
// part of the view is painted; a picture smaller than the view is centred on the background.
TEST(ViewPainter, ZoomedInPixelsAreExactSquares) {
    for (const int percent : {300, 800}) {
        const int k = percent / 100;
        Fixture f(40, 30, 5, 4);
        const auto picture = coordinatePicture(5, 4);
        f.model.setZoomPercent(percent);
        f.model.setViewportSize(40, 30);
        const ViewPoint at = f.model.centreOffset();
        // At 300 % the picture is 15 × 12, so it starts at (12, 9). At 800 % it is 40 × 32, taller
        // than the view: the negative vertical offset is held at 0 and the last two rows are cut
        // off.
        EXPECT_EQ(at, (ViewPoint{std::max(0, (40 - 5 * k) / 2), std::max(0, (30 - 4 * k) / 2)}));
        ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true));
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const int px = (x - at.x) / k;
                const int py = (y - at.y) / k;
                // The tests against at are needed as well as px and py, because integer division
                // rounds towards zero: at 300 %, x = 11 gives (11 − 12) / 3 = 0, which would pass
                // for picture column 0.
                const bool inside = x >= at.x && y >= at.y && px < 5 && py < 4;
                const std::uint32_t expected =
                    inside ? static_cast<std::uint32_t>(py * 10) << 8 | (px * 10) : kWhite;
                ASSERT_EQ(pixelAt(f.out(), x, y), expected) << percent << " at " << x << "," << y;
            }
        }
    }
    // Scrolled, and painted in two parts that meet inside a square.
    Fixture f(16, 16, 40, 40);
    const auto picture = coordinatePicture(40, 40);
    f.model.setZoomPercent(800);
    f.model.setViewportSize(16, 16);
    // The origin is in zoomed pixels: 17 / 8 gives picture column 2 and 40 / 8 gives row 5.
    // Although 17 lies one pixel into column 2, the expected colours start that column at x = 0,
    // so the view begins on a whole square.
    f.model.refreshScrollOrigin(17, 40); // picture (2, 5) at the corner
    // The parts meet at row 5, inside the first square's rows 0 to 7. If the second part started
    // its squares at its own top edge instead of the view's, the rows below would be off.
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true, {0, 0, 16, 5}));
    ASSERT_TRUE(f.painter.paint(f.model, picture.get(), true, {0, 5, 16, 16}));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(pixelAt(f.out(), x, y),
                      static_cast<std::uint32_t>((5 + y / 8) * 10) << 8 | ((2 + x / 8) * 10))
                << x << "," << y;
        }
    }
}
