// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/EditorViewModel.h"

#include <gtest/gtest.h>

using namespace vekss;

// Checks the view model's arithmetic without a window: scroll sizes, conversions between picture
// and client coordinates, zoom tables, wheel steps and the reset for a new document. Each test
// builds its own model, so no state passes between them. Within a test the order matters, since
// the scroll origin is derived from the zoom in force when it is refreshed.
TEST(EditorViewModel, ScrollSizesFollowZoomAndPicture) {
    struct Case {
        int width, height, percent;
        ViewPoint size;
    };
    // For 481x273 at 75 percent the exact size is 360.75 by 204.75, which gives 360 by 204.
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
        // The bounds stay in picture pixels, whatever the zoom.
        EXPECT_EQ(model.pictureBounds(), (Rect{0, 0, w, h}));
    }
}

TEST(EditorViewModel, ZoomChangeRecomputesTheScrollSize) {
    EditorViewModel model;
    model.updateScrollSizes(1000, 600);
    EXPECT_TRUE(model.setZoomPercent(50));
    EXPECT_EQ(model.scrollSize(), (ViewPoint{500, 300}));
    EXPECT_FALSE(model.setZoomPercent(50)); // the zoom in force: nothing changes
    // Horizontally 500 - 200 leaves 300; vertically 300 - 400 is negative and becomes 0.
    EXPECT_EQ(model.maxScrollPosition(200, 400), (ViewPoint{300, 0}));
}

TEST(EditorViewModel, PointConversionTruncates) {
    EditorViewModel model;
    model.setZoomPercent(75);
    // 100 / 0.75 is 133.33, cut to 133.
    EXPECT_EQ(model.toViewPoint({100, 100}), (ViewPoint{133, 133}));
    model.setZoomPercent(50);
    model.refreshScrollOrigin(120, 0);
    EXPECT_EQ(model.scrollOrigin(), (ViewPoint{240, 0}));
    // The client point is divided by the zoom and added to the origin: 3 / 0.5 + 240 = 246 and 5 /
    // 0.5 + 0 = 10.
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
    EXPECT_EQ(model.toClientRect({143, 99, 41, 1}), (Rect{0, 0, 77, 74}));
    // Truncation goes towards zero for negative values too: (10 - 40) * 0.75 = -22.5 becomes -22,
    // not -23.
    EXPECT_EQ(model.toClientRect({0, 0, 10, 10}), (Rect{-30, 0, -22, 7}));
}

TEST(EditorViewModel, ZoomTables) {
    EXPECT_EQ(zoomPercentIndex(25), 0);
    EXPECT_EQ(zoomPercentIndex(100), 3);
    EXPECT_EQ(zoomPercentIndex(60), -1);
    EXPECT_EQ(zoomCommandPercent(CommandId::Zoom25), 25);
    EXPECT_EQ(zoomCommandPercent(CommandId::Zoom100), 100);
    // One past the last zoom command and one before the first both give 0, meaning no zoom.
    EXPECT_EQ(zoomCommandPercent(nthCommand(CommandId::Zoom25, kZoomCommands)), 0);
    EXPECT_EQ(zoomCommandPercent(nthCommand(CommandId::Zoom25, -1)), 0);
}

TEST(EditorViewModel, WheelStepsToTheNextZoomFactor) {
    struct Case {
        float zoom;
        int delta, percent;
    };
    // A percent of 0 means no step is left in that direction, or no wheel movement. Only the sign
    // of delta counts, and a zoom between two factors goes to its neighbour: 0.6 gives 75 upwards
    // and 50 downwards.
    const Case cases[] = {
        {1.0f, 120, 0},    {1.0f, -120, 75}, {0.25f, -120, 0}, {0.25f, 120, 50},
        {0.5f, 0, 0},      {0.6f, 120, 75},  {0.6f, -120, 50}, {0.99f, 120, 100},
        {0.99f, -120, 75}, {1.5f, -15, 100}, {1.5f, 120, 0},   {0.1f, 1, 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wheelZoomPercent(c.zoom, c.delta), c.percent) << c.zoom << " " << c.delta;
    }
}

TEST(EditorViewModel, DocumentResetKeepsZoomAndComment) {
    EditorViewModel model;
    model.setZoomPercent(50);
    model.select({1, 2, 3, 4});
    // The frame and the selection must be set first, or the checks after the reset would pass on a
    // fresh model.
    model.frameState.turnOn();
    model.frameState.toggleFixed();
    model.frameState.frameRect = {0, 0, 480, 272};
    model.frameState.comment = "やあ";
    model.frameState.frameIndex = 2;
    model.resetForDocument();
    EXPECT_EQ(model.selectionState(), SelectionState::None);
    EXPECT_TRUE(model.selection.isEmpty());
    EXPECT_EQ(model.frameState.state(), FrameState::Off);
    EXPECT_EQ(model.frameState.frameRect, Rect{});
    EXPECT_EQ(model.frameState.comment, "やあ");
    EXPECT_EQ(model.frameState.frameIndex, 2);
    EXPECT_FLOAT_EQ(model.zoom(), 0.5f);
}
