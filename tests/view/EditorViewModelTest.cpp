// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/EditorViewModel.h"

#include <gtest/gtest.h>

using namespace vekss;

// Checks the editor view's arithmetic on bare model objects, without a window: scroll sizes,
// conversions between picture and client pixels, the selection's states, and the chosen, wheel and
// fit zooms. The tests feed a model its zoom, picture size and viewport, then read the values
// derived from them. Several change one input midway to see that the derived values follow without
// being asked.
TEST(EditorViewModel, ScrollSizesFollowZoomAndPicture) {
    struct Case {
        int width, height, percent;
        ViewPoint size;
    };
    // In the truncated case 481 × 0.75 is 360.75 and 273 × 0.75 is 204.75; rounding would give 361
    // and 205.
    const Case cases[] = {
        {480, 272, 100, {480, 272}}, {480, 272, 50, {240, 136}}, {480, 272, 75, {360, 204}},
        {480, 272, 25, {120, 68}},   {481, 273, 75, {360, 204}}, // truncated, not rounded
        {0, 0, 100, {480, 272}},                                 // no picture: the blank size
    };
    for (const Case& c : cases) {
        EditorViewModel model;
        model.setZoomPercent(c.percent);
        model.updateScrollSizes(c.width, c.height);
        EXPECT_EQ(model.scrollSize(), c.size) << c.width << "x" << c.height << " " << c.percent;
        const int w = c.width > 0 ? c.width : 480;
        const int h = c.height > 0 ? c.height : 272;
        EXPECT_EQ(model.pictureBounds(), (Rect{0, 0, w, h}));
    }
}

TEST(EditorViewModel, ZoomChangeRecomputesTheScrollSize) {
    EditorViewModel model;
    model.updateScrollSizes(1000, 600);
    // The result tells whether the zoom changed; the scroll size follows with no second
    // updateScrollSizes().
    EXPECT_TRUE(model.setZoomPercent(50));
    EXPECT_EQ(model.scrollSize(), (ViewPoint{500, 300}));
    EXPECT_FALSE(model.setZoomPercent(50)); // the zoom in force: nothing changes
    // Scroll size less viewport: 500 - 200 leaves 300, while 300 - 400 would be negative and is
    // held at 0.
    EXPECT_EQ(model.maxScrollPosition(200, 400), (ViewPoint{300, 0}));
}

TEST(EditorViewModel, PointConversionTruncates) {
    EditorViewModel model;
    model.setZoomPercent(75);
    // 100 / 0.75 is 133.33, cut to 133.
    EXPECT_EQ(model.toViewPoint({100, 100}), (ViewPoint{133, 133}));
    model.setZoomPercent(50);
    // The arguments are client pixels and the origin is kept in picture pixels: 120 / 0.5 = 240.
    model.refreshScrollOrigin(120, 0);
    EXPECT_EQ(model.scrollOrigin(), (ViewPoint{240, 0}));
    // The origin is added after scaling: 3 / 0.5 + 240 = 246 and 5 / 0.5 + 0 = 10.
    EXPECT_EQ(model.toPicturePoint({3, 5}), (ViewPoint{246, 10}));
    model.setZoomPercent(25);
    model.refreshScrollOrigin(3, 7); // 12, 28
    EXPECT_EQ(model.scrollOrigin(), (ViewPoint{12, 28}));
}

TEST(EditorViewModel, PictureRectToClientRect) {
    EditorViewModel model;
    model.setZoomPercent(75);
    model.refreshScrollOrigin(30, 0); // origin (40, 0)
    // Each edge is scaled and truncated on its own, then the rectangle is normalised.
    EXPECT_EQ(model.toClientRect({41, 1, 143, 99}), (Rect{0, 0, 77, 74}));
    // Swapped corners give the same rectangle: (143 - 40) × 0.75 = 77.25 becomes 77, and (41 - 40)
    // × 0.75 = 0.75 becomes 0.
    EXPECT_EQ(model.toClientRect({143, 99, 41, 1}), (Rect{0, 0, 77, 74}));
    // Truncation goes towards zero on the negative side too: (10 - 40) × 0.75 = -22.5 becomes -22,
    // not -23.
    EXPECT_EQ(model.toClientRect({0, 0, 10, 10}), (Rect{-30, 0, -22, 7}));
}

TEST(EditorViewModel, ZoomTables) {
    EXPECT_EQ(zoomPercentIndex(25), 0);
    EXPECT_EQ(zoomPercentIndex(100), 3);
    // A percentage that is not in the table gives -1.
    EXPECT_EQ(zoomPercentIndex(60), -1);
    EXPECT_EQ(zoomCommandPercent(CommandId::Zoom25), 25);
    EXPECT_EQ(zoomCommandPercent(CommandId::Zoom100), 100);
    // Positions kZoomCommands and -1 fall just outside the run that starts at Zoom25; both give 0,
    // meaning no zoom.
    EXPECT_EQ(zoomCommandPercent(nthCommand(CommandId::Zoom25, kZoomCommands)), 0);
    EXPECT_EQ(zoomCommandPercent(nthCommand(CommandId::Zoom25, -1)), 0);
}

// The zoom commands' check marks: the zoom in force, none while the zoom follows the window,
// even when the fit happens to be one of the factors.
TEST(EditorViewModel, OnlyAChosenZoomShowsAsChosen) {
    EditorViewModel model;
    model.updateScrollSizes(480, 272);
    model.setViewportSize(960, 544);
    EXPECT_TRUE(model.showsZoomPercent(100));
    model.setZoomPercent(75);
    EXPECT_TRUE(model.showsZoomPercent(75));
    EXPECT_FALSE(model.showsZoomPercent(100));
    model.setZoomPercent(kFitZoomPercent);
    // 960 / 480 and 544 / 272 are both 2, so the fit equals the 200 percent factor and still must
    // not be marked as that choice.
    EXPECT_EQ(model.zoom(), 2.0f);
    EXPECT_FALSE(model.showsZoomPercent(200));
}

// A shape is custom when no ratio command gives it, even one of a command's proportion.
TEST(EditorViewModel, ATypedShapeIsCustomUnlessACommandGivesIt) {
    using Kind = SelectionShape::Kind;
    EXPECT_FALSE(isCustomShape({}));
    EXPECT_FALSE(isCustomShape({Kind::Ratio, {16, 9}}));
    EXPECT_FALSE(isCustomShape({Kind::Picture, {}}));
    EXPECT_TRUE(isCustomShape({Kind::Ratio, {5, 4}}));
    // 32:18 reduces to 16:9 but counts as custom, so the terms are not reduced before the
    // comparison.
    EXPECT_TRUE(isCustomShape({Kind::Ratio, {32, 18}}));
}

// Drawn towards the top-left, a rectangle stands in normal form; an empty one does not stand.
TEST(EditorViewModel, ASettledSelectionIsInNormalForm) {
    EditorViewModel model;
    model.beginDrawing();
    model.reshapeSelection({200, 120, 10, 20});
    // While being drawn the rectangle is shown but does not yet count as a selection; settling it
    // decides that.
    EXPECT_TRUE(model.showsSelection());
    EXPECT_FALSE(model.hasSelection());
    model.settleSelection();
    EXPECT_EQ(model.selectionState(), SelectionState::Present);
    EXPECT_EQ(model.selection(), (Rect{10, 20, 200, 120}));
    model.beginDrawing();
    // Left and right are both 50, so the width is zero; settling drops it, and the earlier
    // selection does not come back.
    model.reshapeSelection({50, 80, 50, 20});
    model.settleSelection();
    EXPECT_EQ(model.selectionState(), SelectionState::None);
}

TEST(EditorViewModel, WheelStepsToTheNextZoomFactor) {
    struct Case {
        float zoom;
        int delta, percent;
    };
    // Only the sign of delta matters: 1 and -15 step as a full 120 does. A zoom between factors
    // goes to the neighbour on that side, so 0.99 steps up to 100, not 200. The result 0 means no
    // step, for a zero delta or at the ends, 0.25 and 8.
    const Case cases[] = {
        {1.0f, 120, 200},  {1.0f, -120, 75},  {0.25f, -120, 0}, {0.25f, 120, 50},
        {0.5f, 0, 0},      {0.6f, 120, 75},   {0.6f, -120, 50}, {0.99f, 120, 100},
        {0.99f, -120, 75}, {1.5f, -15, 100},  {1.5f, 120, 200}, {0.1f, 1, 25},
        {4.0f, 120, 600},  {5.0f, -120, 400}, {8.0f, 120, 0},   {8.0f, -120, 600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wheelZoomPercent(c.zoom, c.delta), c.percent) << c.zoom << " " << c.delta;
    }
}

TEST(EditorViewModel, DocumentResetKeepsZoomAndComment) {
    EditorViewModel model;
    model.setZoomPercent(50);
    model.select({1, 2, 3, 4});
    model.frameState().turnOn();
    model.frameState().toggleFixed();
    model.frameState().frameRect = {0, 0, 480, 272};
    model.frameState().comment = "やあ";
    model.frameState().frameIndex = 2;
    model.resetForDocument();
    EXPECT_EQ(model.selectionState(), SelectionState::None);
    EXPECT_TRUE(model.selection().isEmpty());
    EXPECT_EQ(model.frameState().state(), FrameState::Off);
    EXPECT_EQ(model.frameState().frameRect, Rect{});
    EXPECT_EQ(model.frameState().comment, "やあ");
    // The frame index survives the reset as well, unlike the frame's rectangle and its on state.
    EXPECT_EQ(model.frameState().frameIndex, 2);
    EXPECT_FLOAT_EQ(model.zoom(), 0.5f);
}

TEST(EditorViewModel, FitZoomIsTheLargestThatFits) {
    struct Case {
        int pw, ph, vw, vh;
        float zoom;
    };
    // Enlargements use whole factors: 959 / 480 is 1.99, which gives 1. Reductions are cut to
    // hundredths: 800 / 1760 is 0.4545, which gives 0.45. The result is never below 0.1, though
    // 400 / 5000 is 0.08, and a viewport of no width gives 1.
    const Case cases[] = {
        {480, 272, 1000, 600, 2.0f}, {480, 272, 960, 544, 2.0f},  {480, 272, 959, 2000, 1.0f},
        {96, 32, 1920, 1080, 20.0f}, {480, 272, 479, 300, 0.99f}, {1760, 816, 800, 600, 0.45f},
        {3, 2000, 400, 300, 0.15f},  {5000, 100, 400, 300, 0.1f}, {480, 272, 0, 300, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(fitZoom(c.pw, c.ph, c.vw, c.vh), c.zoom)
            << c.pw << "x" << c.ph << " in " << c.vw << "x" << c.vh;
        // At the 0.1 floor the picture may overflow (5000 × 0.1 = 500 in 400), and nothing fits a
        // zero width, so those cases skip the check.
        if (c.zoom > 0.1f && c.vw > 0) {
            EXPECT_LE(static_cast<int>(static_cast<float>(c.pw) * c.zoom), c.vw);
            EXPECT_LE(static_cast<int>(static_cast<float>(c.ph) * c.zoom), c.vh);
        }
    }
}

// Chosen once, the fit follows the viewport and the picture until another zoom is chosen.
TEST(EditorViewModel, FitFollowsTheWindowAndThePicture) {
    EditorViewModel model;
    model.updateScrollSizes(480, 272);
    model.setViewportSize(1000, 600);
    EXPECT_TRUE(model.setZoomPercent(kFitZoomPercent));
    EXPECT_EQ(model.zoom(), 2.0f);
    // zoomPercent() keeps reporting the fit choice, while zoom() holds the factor worked out from
    // it.
    EXPECT_EQ(model.zoomPercent(), kFitZoomPercent);
    EXPECT_TRUE(model.setViewportSize(1500, 900));
    EXPECT_EQ(model.zoom(), 3.0f);
    model.updateScrollSizes(1760, 816); // another picture
    // The width limits here: 1500 / 1760 is 0.852, cut to 0.85, while 900 / 816 would allow more
    // than 1.
    EXPECT_FLOAT_EQ(model.zoom(), 0.85f);
    EXPECT_TRUE(model.setZoomPercent(100));
    EXPECT_FALSE(model.fitsWindow());
    // With a fixed zoom a new viewport size leaves the zoom alone, hence false.
    EXPECT_FALSE(model.setViewportSize(400, 300));
    EXPECT_EQ(model.zoomPercent(), 100);
}

// A picture smaller than the viewport sits in its middle; the conversions count from there.
TEST(EditorViewModel, SmallPictureIsCentred) {
    EditorViewModel model;
    model.setZoomPercent(300);
    model.updateScrollSizes(100, 80); // 300 × 240 client pixels
    model.setViewportSize(501, 1000);
    // Half the spare room, truncated: (501 - 300) / 2 = 100.5 gives 100, and (1000 - 240) / 2 =
    // 380.
    EXPECT_EQ(model.centreOffset(), (ViewPoint{100, 380}));
    EXPECT_EQ(model.toPicturePoint({100, 380}), (ViewPoint{0, 0}));
    // The picture's last client pixel still maps to its last picture pixel: (399 - 100) / 3 =
    // 99.67 gives 99.
    EXPECT_EQ(model.toPicturePoint({399, 619}), (ViewPoint{99, 79}));
    // Edges are scaled and then shifted by the offset: 1 × 3 + 100 = 103 and 2 × 3 + 380 = 386.
    EXPECT_EQ(model.toClientRect({1, 2, 3, 4}), (Rect{103, 386, 109, 392}));
    model.setViewportSize(200, 100); // larger than the viewport: no offset
    EXPECT_EQ(model.centreOffset(), (ViewPoint{0, 0}));
    EXPECT_EQ(model.toPicturePoint({5, 5}), (ViewPoint{1, 1}));
}
