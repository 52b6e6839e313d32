// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/SelectionController.h"

#include <gtest/gtest.h>

using namespace vekss;

namespace {

// A model over a width × height picture at percent, with its controller and a viewport.
struct Fixture {
    EditorViewModel model;
    SelectionController controller{model};
    Viewport viewport{{0, 0}, 800, 600};

    Fixture(int width, int height, int percent = 100) {
        model.setZoomPercent(percent);
        model.updateScrollSizes(width, height);
    }

    // The controller reports a new scroll position in its outcome and this plays the view's part
    // by storing it. Without it the next event would be judged from the old position.
    void apply(const InteractionOutcome& out) {
        if (out.scrolled) {
            viewport.scroll = out.scroll;
        }
    }
    void press(ViewPoint c) { apply(controller.leftPress(c, viewport)); }
    InteractionOutcome move(ViewPoint c, bool down = true) {
        InteractionOutcome out = controller.mouseMove(c, down, viewport);
        apply(out);
        return out;
    }
    void release(ViewPoint c) { apply(controller.leftRelease(c, viewport)); }
    void drag(ViewPoint from, ViewPoint to) {
        press(from);
        move(to);
        release(to);
    }
    bool hasSelection() const { return model.hasSelection(); }
};

} // namespace

TEST(SelectionController, ReleaseKeepsDragsOfTheSmallestSizeInAnyDirection) {
    struct Case {
        ViewPoint from, to;
        bool made;
        Rect selection;
    };
    // The minimum is 96 × 32, inclusive: 196 - 100 = 96 and 82 - 50 = 32 pass, while one pixel
    // less on either side drops the drag.
    const Case cases[] = {
        {{100, 50}, {196, 82}, true, {100, 50, 196, 82}},
        {{100, 50}, {195, 82}, false, {}},
        {{100, 50}, {196, 81}, false, {}},
        // Towards the upper left: measured on the normal form, so it counts by its size.
        {{300, 200}, {100, 50}, true, {100, 50, 300, 200}},
        {{300, 200}, {205, 169}, false, {}},
        {{300, 50}, {100, 150}, true, {100, 50, 300, 150}},
        // Past the picture's edge: clipped there.
        {{300, 200}, {700, 500}, true, {300, 200, 480, 272}},
        {{100, 100}, {-50, -50}, true, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        Fixture f(480, 272);
        f.drag(c.from, c.to);
        EXPECT_EQ(f.hasSelection(), c.made) << c.from.x << "," << c.from.y << " → " << c.to.x;
        EXPECT_EQ(f.model.selectionState(),
                  c.made ? SelectionState::Present : SelectionState::None);
        if (c.made) {
            EXPECT_EQ(f.model.selection(), c.selection) << c.from.x << "," << c.from.y;
        }
    }
}

TEST(SelectionController, DrawingKeepsTheAnchorAndRepaintsOnlyTheOutlines) {
    Fixture f(480, 272);
    f.press({100, 50});
    EXPECT_EQ(f.model.selectionState(), SelectionState::Drawing);
    const InteractionOutcome out = f.move({150, 80});
    EXPECT_FALSE(out.repaintAll);
    // The outline before the move was the bare point (100, 50) and the new one reaches (150, 80);
    // the area covering both is grown by one pixel on each side.
    EXPECT_EQ(out.repaint, (Rect{99, 49, 151, 81}));
    // Going left and up, the stored rectangle keeps the anchor in left and top.
    f.move({60, 30});
    EXPECT_EQ(f.model.selection(), (Rect{100, 50, 60, 30}));
    // A second press while drawing changes nothing.
    f.press({10, 10});
    EXPECT_EQ(f.model.selection(), (Rect{100, 50, 60, 30}));
    // The button came up where the view could not see it: the rectangle stands, normalised.
    f.move({60, 30}, false);
    // The smallest-size check of a normal release does not apply on this path: 40 × 20 would be
    // dropped there and is Present here.
    EXPECT_EQ(f.model.selectionState(), SelectionState::Present);
    EXPECT_EQ(f.model.selection(), (Rect{60, 30, 100, 50}));
}

TEST(SelectionController, RepaintScalesWithTheZoom) {
    Fixture f(480, 272, 50);
    f.press({50, 25}); // picture (100, 50)
    const InteractionOutcome out = f.move({75, 40});
    // In client pixels: the outline runs from (50, 25) to (75, 40), plus one pixel around it. The
    // selection itself is kept in picture pixels, twice those numbers at 50 %.
    EXPECT_EQ(out.repaint, (Rect{49, 24, 76, 41}));
    f.release({75, 40});
    // A refused drag leaves its rectangle readable in the model, so selection() alone does not
    // tell whether there is one; hasSelection() or the state does.
    EXPECT_EQ(f.model.selection(), (Rect{100, 50, 150, 80}));
    EXPECT_FALSE(f.hasSelection()); // 50 × 30 is below 96 × 32
}

TEST(SelectionController, MovingKeepsTheSizeInsideThePicture) {
    Fixture f(480, 272);
    f.drag({100, 50}, {300, 150});
    f.press({150, 100});
    EXPECT_EQ(f.model.selectionState(), SelectionState::Moving);
    // Each axis is held on its own. The pointer grabbed the selection 50 right of its left side,
    // so x would be 450 and stops at 480 - 200 = 280, while y stays at 50. The next move asks for
    // (-350, 350) and gets (0, 172), as 272 - 100 is 172.
    f.move({500, 100});
    EXPECT_EQ(f.model.selection(), (Rect{280, 50, 480, 150}));
    f.move({-300, 400});
    EXPECT_EQ(f.model.selection(), (Rect{0, 172, 200, 272}));
    f.release({-300, 400});
    EXPECT_EQ(f.model.selectionState(), SelectionState::Present);
    // A press outside drops it and starts a new one.
    f.press({400, 20});
    EXPECT_EQ(f.model.selectionState(), SelectionState::Drawing);
    f.release({400, 20});
    EXPECT_EQ(f.model.selectionState(), SelectionState::None);
}

TEST(SelectionController, AutoScrollsOnlyInTheBandAndOnAxesThatScroll) {
    struct Case {
        int width, height;
        ViewPoint scroll, client, after;
    };
    // In a 400 × 300 view the bands are 24 pixels deep: 23 scrolls and 24 does not, 377 scrolls
    // and 376 does not. A step is 8 pixels, taken on both axes at once near a corner. The end
    // limits are picture less view, 1920 - 400 = 1520 and 1088 - 300 = 788.
    const Case cases[] = {
        {1920, 1088, {100, 100}, {10, 150}, {92, 100}},
        {1920, 1088, {100, 100}, {23, 150}, {92, 100}},
        {1920, 1088, {100, 100}, {24, 150}, {100, 100}},
        {1920, 1088, {100, 100}, {377, 150}, {108, 100}},
        {1920, 1088, {100, 100}, {376, 150}, {100, 100}},
        {1920, 1088, {100, 100}, {5, 295}, {92, 108}},
        {1920, 1088, {4, 0}, {5, 5}, {0, 0}},               // clamped at the start
        {1920, 1088, {1520, 788}, {395, 295}, {1520, 788}}, // and at the end
        {1920, 200, {100, 0}, {200, 5}, {100, 0}},          // the picture fits in height
    };
    for (const Case& c : cases) {
        Fixture f(c.width, c.height);
        f.viewport = {c.scroll, 400, 300};
        f.press({200, 150});
        const InteractionOutcome out = f.move(c.client);
        EXPECT_EQ(f.viewport.scroll, c.after) << c.client.x << "," << c.client.y;
        EXPECT_EQ(out.repaintAll, c.after != c.scroll);
        EXPECT_EQ(f.model.scrollOrigin(), c.after);
    }
}

TEST(SelectionController, SpaceBarPansAndDropsTheRectangleBeingDrawn) {
    Fixture f(1920, 1088, 50);
    f.viewport = {{100, 0}, 400, 300};
    f.press({100, 100});
    f.move({200, 200});
    InteractionOutcome out = f.controller.spaceDown();
    EXPECT_TRUE(out.spaceIndicatorChanged && out.spaceIndicator && out.refreshCursor);
    EXPECT_TRUE(out.repaintAll);
    EXPECT_EQ(f.model.selectionState(), SelectionState::None);
    EXPECT_EQ(f.model.panState(), PanState::Armed);
    EXPECT_FALSE(f.controller.spaceDown().spaceIndicatorChanged); // key repeat
    EXPECT_EQ(f.controller.cursorAt({10, 10}), ViewCursor::Pan);

    f.press({100, 100});
    EXPECT_EQ(f.model.panState(), PanState::Panning);
    // At 50 % ten client pixels are twenty picture pixels, applied to the scroll position.
    f.move({110, 100});
    EXPECT_EQ(f.viewport.scroll, (ViewPoint{80, 0}));
    f.move({160, 100});
    EXPECT_EQ(f.viewport.scroll, (ViewPoint{0, 0}));
    // Each step counts from the previous pointer position and from the scroll as already limited.
    // The move before asked for 80 - 100 = -20 and stopped at 0; going back 60 client pixels adds
    // 120, giving 120 and not the 100 that a count from the press point would give.
    f.move({100, 90});
    EXPECT_EQ(f.viewport.scroll, (ViewPoint{120, 20}));
    EXPECT_EQ(f.model.selectionState(), SelectionState::None);

    out = f.controller.spaceUp(); // the button still held: the pan ends
    EXPECT_TRUE(out.spaceIndicatorChanged && !out.spaceIndicator);
    EXPECT_EQ(f.model.panState(), PanState::Off);
    // The button is still down, but without a new press after the pan the move neither scrolls nor
    // starts a rectangle.
    f.move({50, 50});
    EXPECT_EQ(f.viewport.scroll, (ViewPoint{120, 20}));
    f.release({50, 50});
    EXPECT_EQ(f.model.selectionState(), SelectionState::None);
}

TEST(SelectionController, SpaceBarKeepsACompletedSelection) {
    Fixture f(480, 272);
    f.drag({100, 50}, {300, 150});
    f.controller.spaceDown();
    EXPECT_EQ(f.model.selectionState(), SelectionState::Present);
    // Armed, the selection no longer offers the move cursor and a press pans.
    EXPECT_EQ(f.controller.cursorAt({150, 100}), ViewCursor::Pan);
    f.press({150, 100});
    f.release({150, 100});
    EXPECT_EQ(f.model.selectionState(), SelectionState::Present);
    // Releasing the button ends only the pan itself; space is still down, so the next press can
    // pan again.
    EXPECT_EQ(f.model.panState(), PanState::Armed);
    EXPECT_TRUE(f.controller.resetPanning());
    EXPECT_FALSE(f.controller.resetPanning());
}

TEST(SelectionController, CursorAndContextMenuFollowSelectionAndFrame) {
    Fixture f(1000, 800);
    EXPECT_EQ(f.controller.cursorAt({150, 100}), ViewCursor::Arrow);
    f.drag({100, 50}, {300, 150});
    EXPECT_EQ(f.controller.cursorAt({150, 100}), ViewCursor::Move);
    EXPECT_EQ(f.controller.cursorAt({300, 100}), ViewCursor::Arrow); // right edge excluded
    EXPECT_EQ(f.controller.rightPress({150, 100}, f.viewport), ContextMenuKind::Selection);
    EXPECT_EQ(f.controller.rightPress({350, 100}, f.viewport), ContextMenuKind::None);

    f.model.dropSelection();
    f.model.frameState().turnOn();
    f.model.frameState().frameRect = {0, 0, 480, 272};
    EXPECT_EQ(f.controller.cursorAt({10, 10}), ViewCursor::Move);
    EXPECT_EQ(f.controller.rightPress({10, 10}, f.viewport), ContextMenuKind::Frame);
    EXPECT_EQ(f.controller.rightPress({600, 10}, f.viewport), ContextMenuKind::None);
    f.model.frameState().toggleFixed();
    EXPECT_EQ(f.controller.cursorAt({10, 10}), ViewCursor::Arrow);
    EXPECT_EQ(f.controller.rightPress({10, 10}, f.viewport), ContextMenuKind::Frame);
}

TEST(SelectionController, DragsTheFrameInFrameModeUnlessFixed) {
    Fixture f(1000, 800);
    f.model.frameState().turnOn();
    f.model.frameState().frameRect = {0, 0, 480, 272};
    f.press({10, 10});
    EXPECT_EQ(f.model.frameState().state(), FrameState::Moving);
    f.move({610, 20});
    EXPECT_EQ(f.model.frameState().frameRect, (Rect{520, 10, 1000, 282}));
    // A drag counts from the press point, not from where the frame was last held: 0 + (110 - 10) =
    // 100, whereas stepping back from the held 520 would give 20. Panning works the other way,
    // step by step.
    f.release({110, 20});
    EXPECT_EQ(f.model.frameState().state(), FrameState::On);
    EXPECT_EQ(f.model.frameState().frameRect, (Rect{100, 10, 580, 282}));
    EXPECT_EQ(f.model.selectionState(), SelectionState::None); // no selection in frame mode

    f.model.frameState().toggleFixed();
    // The press lands inside the frame, so it is the fixed state that holds it back.
    f.press({150, 100});
    f.move({300, 300});
    f.release({300, 300});
    EXPECT_EQ(f.model.frameState().frameRect, (Rect{100, 10, 580, 282}));
    EXPECT_EQ(f.model.frameState().state(), FrameState::Fixed);
}

TEST(SelectionController, StatusTextShowsThePointAndTheCorners) {
    Fixture f(480, 272);
    EXPECT_EQ(f.controller.statusText({12, 34}), "座標(12,34) ");
    f.model.select({10, 20, 200, 120});
    EXPECT_EQ(f.controller.statusText({12, 34}), "座標(12,34) 開始(10,20)-終点(200,120)");
    // While drawing towards the upper left the corners are shown as stored.
    f.model.beginDrawing();
    f.model.reshapeSelection({200, 120, 10, 20});
    EXPECT_EQ(f.controller.statusText({12, 34}), "座標(12,34) 開始(200,120)-終点(10,20)");
    f.model.frameState().turnOn();
    f.model.frameState().frameRect = {5, 6, 485, 278};
    f.model.setZoomPercent(50);
    f.model.refreshScrollOrigin(10, 0); // origin (20, 0)
    // Client to picture at 50 %: 12 / 0.5 + 20 = 44 and 34 / 0.5 = 68. In frame mode the corners
    // shown are the frame's.
    EXPECT_EQ(f.controller.statusText({12, 34}), "座標(44,68) 開始(5,6)-終点(485,278)");
}

TEST(SelectionController, FitRectInto) {
    struct Case {
        Rect r, bounds;
        bool fits;
        Rect result;
    };
    // A rectangle that passes one edge is moved on both axes. Left of or above the bounds it goes
    // to the upper left corner: (-5, 10) ends at (0, 0), not (0, 10). Reaching the right or bottom
    // edge sends it to the lower right corner, so (60, 10) with its right side on 100 ends at (60,
    // 60). A rectangle turned around is normalised; one that is too wide returns false and stays
    // as it was.
    const Case cases[] = {
        {{10, 10, 50, 50}, {0, 0, 100, 100}, true, {10, 10, 50, 50}},
        {{-5, 10, 35, 50}, {0, 0, 100, 100}, true, {0, 0, 40, 40}},
        {{80, 90, 120, 100}, {0, 0, 100, 100}, true, {60, 90, 100, 100}},
        // Ending exactly on the edge counts as outside: shifted by nothing along that axis.
        {{60, 10, 100, 50}, {0, 0, 100, 100}, true, {60, 60, 100, 100}},
        {{50, 50, 10, 10}, {0, 0, 100, 100}, true, {10, 10, 50, 50}},
        {{0, 0, 101, 10}, {0, 0, 100, 100}, false, {0, 0, 101, 10}},
    };
    for (const Case& c : cases) {
        Rect r = c.r;
        EXPECT_EQ(fitRectInto(r, c.bounds), c.fits) << c.r.left;
        EXPECT_EQ(r, c.result) << c.r.left;
    }
}

TEST(SelectionController, FixedSelectionsStartAtTheSelectionOrTheViewCorner) {
    struct Case {
        int width, height;
        Rect selection; // empty: none
        ViewPoint scroll;
        int w, h;
        bool made;
        Rect result;
    };
    // A touched edge moves both axes, as in FitRectInto: from (520, 100) the right side is exactly
    // 1000, so the top goes to 800 - 272 = 528. From (100, 100) no edge is reached and the corner
    // stays.
    const Case cases[] = {
        // The whole of a 480 × 272 picture, wherever the view is scrolled.
        {480, 272, {}, {100, 50}, 480, 272, true, {0, 0, 480, 272}},
        {480, 272, {}, {0, 0}, 640, 480, false, {}},
        {1000, 800, {520, 100, 700, 200}, {0, 0}, 480, 272, true, {520, 528, 1000, 800}},
        {1000, 800, {100, 100, 300, 200}, {0, 0}, 480, 272, true, {100, 100, 580, 372}},
        {1000, 800, {}, {300, 200}, 480, 272, true, {300, 200, 780, 472}},
    };
    for (const Case& c : cases) {
        Fixture f(c.width, c.height);
        // The view is smaller than each requested size, so the results show that the picture, and
        // not the view, limits the selection.
        f.viewport = {c.scroll, 200, 100};
        if (!c.selection.isEmpty()) {
            f.model.select(c.selection);
        }
        InteractionOutcome out;
        EXPECT_EQ(f.controller.createFixedSelection(c.w, c.h, f.viewport, out), c.made);
        if (c.made) {
            EXPECT_EQ(f.model.selection(), c.result) << c.width << " " << c.selection.left;
            EXPECT_EQ(f.model.selectionState(), SelectionState::Present);
            EXPECT_TRUE(out.repaintAll);
        } else {
            EXPECT_EQ(f.model.selectionState(), SelectionState::None);
        }
    }
}

TEST(SelectionController, ClearDropsOnlyAPresentSelection) {
    Fixture f(480, 272);
    InteractionOutcome out;
    EXPECT_FALSE(f.controller.clearSelection(out));
    f.drag({100, 50}, {300, 150});
    EXPECT_TRUE(f.controller.clearSelection(out));
    EXPECT_EQ(f.model.selectionState(), SelectionState::None);
    EXPECT_EQ(out.repaint, (Rect{99, 49, 301, 151}));
}

TEST(SelectionController, ClearingOrFixingDuringADragEndsIt) {
    Fixture f(480, 272);
    f.drag({100, 50}, {300, 150});
    f.press({150, 100});
    ASSERT_EQ(f.model.selectionState(), SelectionState::Moving);
    InteractionOutcome out;
    // Clearing in mid-move must also end the drag: otherwise the move and the release that still
    // follow could bring the selection back.
    EXPECT_TRUE(f.controller.clearSelection(out));
    f.move({200, 120});
    f.release({200, 120});
    EXPECT_EQ(f.model.selectionState(), SelectionState::None); // the cleared one stays gone

    f.model.frameState().turnOn();
    f.model.frameState().frameRect = {0, 0, 480, 272};
    f.press({10, 10});
    ASSERT_EQ(f.model.frameState().state(), FrameState::Moving);
    // The model is changed here without going through the controller, which has to find out from
    // the frame's state that its drag is over when the next event comes.
    f.model.frameState().toggleFixed();
    f.move({60, 30});
    f.release({60, 30});
    EXPECT_EQ(f.model.frameState().state(), FrameState::Fixed);
    EXPECT_EQ(f.model.frameState().frameRect, (Rect{0, 0, 480, 272}));
}

TEST(SelectionController, KeyboardMenuOpensInsideTheFrameOrSelectionCorner) {
    struct Case {
        const char* what;
        Rect selection; // empty: none
        Rect frame;     // empty: frame mode off
        int percent;
        ViewPoint scroll;
        double ratio;
        std::optional<ViewPoint> anchor;
    };
    // The anchor is one point inside the corner. At 50 % and scrolled by 30, (100, 50) becomes (50
    // - 30, 25) = (20, 25), so (21, 26). With two device pixels a point, the halved corner (50,
    // 25) gives (51, 26). A corner out of view is held to the 400 × 300 points, 0 to 399 and 0 to
    // 299.
    const Case cases[] = {
        {"nothing", {}, {}, 100, {0, 0}, 1.0, std::nullopt},
        {"selection", {100, 50, 300, 150}, {}, 100, {0, 0}, 1.0, ViewPoint{101, 51}},
        {"zoomed and scrolled", {100, 50, 300, 150}, {}, 50, {30, 0}, 1.0, ViewPoint{21, 26}},
        {"two device pixels a point", {100, 50, 300, 150}, {}, 100, {0, 0}, 2.0, ViewPoint{51, 26}},
        {"scrolled past on the left",
         {100, 50, 300, 150},
         {},
         100,
         {200, 0},
         1.0,
         ViewPoint{0, 51}},
        {"beyond the bottom right",
         {600, 400, 900, 600},
         {},
         100,
         {0, 0},
         1.0,
         ViewPoint{399, 299}},
        {"the frame before the selection",
         {100, 50, 300, 150},
         {10, 20, 490, 292},
         100,
         {0, 0},
         1.0,
         ViewPoint{11, 21}},
    };
    for (const Case& c : cases) {
        Fixture f(1000, 800, c.percent);
        // Only the viewport is scrolled and the model is not told, so a call that refreshed the
        // origin from the viewport would show in the comparison below.
        f.viewport.scroll = c.scroll;
        if (!c.selection.isEmpty()) {
            f.model.select(c.selection);
        }
        if (!c.frame.isEmpty()) {
            f.model.frameState().turnOn();
            f.model.frameState().frameRect = c.frame;
        }
        const ViewPoint originBefore = f.model.scrollOrigin();
        EXPECT_EQ(f.controller.keyboardMenuAnchor(f.viewport, c.ratio, {400, 300}), c.anchor)
            << c.what;
        // Asking where the menu would go leaves the model as it was.
        EXPECT_EQ(f.model.scrollOrigin(), originBefore) << c.what;
    }
}

// Above 100 % every client point inside a picture pixel's square means that pixel: drawing,
// moving, the repaint, auto-scroll, panning and the frame all count whole picture pixels.
TEST(SelectionController, ZoomedInEditsArePixelExact) {
    for (const int percent : {300, 800}) {
        const int k = percent / 100;
        Fixture f(1920, 1088, percent);
        f.viewport = {{0, 0}, 1600, 1000};
        // The last client pixel of picture pixel 30 and the first of 150.
        f.press({30 * k + k - 1, 20 * k});
        // At 300 % the press at x = 92 is pixel 30, which covers 90 to 92, and the move to (450,
        // 182) is pixel (150, 60). The repaint follows the pixel edges, 89 to 451 across with its
        // margin, so the odd client pixels leave no trace.
        const InteractionOutcome drawn = f.move({150 * k, 60 * k + k - 1});
        EXPECT_EQ(drawn.repaint, (Rect{30 * k - 1, 20 * k - 1, 150 * k + 1, 60 * k + 1}))
            << percent;
        f.release({150 * k, 60 * k + k - 1});
        EXPECT_EQ(f.model.selection(), (Rect{30, 20, 150, 60})) << percent;
        EXPECT_EQ(f.model.toClientRect(f.model.selection()),
                  (Rect{30 * k, 20 * k, 150 * k, 60 * k}));

        // Moved by seven pixels and a fraction of one: by seven.
        f.press({40 * k, 30 * k});
        f.release({47 * k + k - 1, 30 * k});
        EXPECT_EQ(f.model.selection(), (Rect{37, 20, 157, 60})) << percent;

        // Auto-scroll moves the client position; the picture origin follows in whole pixels.
        f.press({10 * k, 500});
        // The scroll is already at 0, so the left band changes nothing; the next move, in the
        // right band, takes the one step.
        f.move({5, 500});
        f.move({1595, 500});
        EXPECT_EQ(f.viewport.scroll.x, SelectionController::kAutoScrollStep) << percent;
        // Whole-number division: 8 / 3 gives 2 at 300 % and 8 / 8 gives 1 at 800 %.
        EXPECT_EQ(f.model.scrollOrigin().x, SelectionController::kAutoScrollStep / k) << percent;
        f.release({1595, 500});

        // Panning by picture pixels.
        Fixture pan(1920, 1088, percent);
        pan.viewport = {{800, 800}, 800, 600};
        pan.apply(pan.controller.spaceDown());
        pan.press({100, 100});
        pan.move({100 - 5 * k, 100 + 3 * k});
        // The scroll changes by the number of picture pixels, 5 and 3, at either zoom: at 300 %
        // that is 15 and 9 client pixels of pointer travel.
        EXPECT_EQ(pan.viewport.scroll, (ViewPoint{805, 797})) << percent;
        pan.release({100 - 5 * k, 100 + 3 * k});

        // The frame moves by whole picture pixels.
        Fixture frame(1920, 1088, percent);
        frame.model.frameState().turnOn();
        frame.model.frameState().frameRect = {0, 0, 480, 272};
        frame.press({k - 1, k - 1});
        frame.release({16 * k + k - 1, 4 * k});
        EXPECT_EQ(frame.model.frameState().frameRect, (Rect{16, 4, 496, 276})) << percent;
    }
}

// With a chosen shape the drag's longer side decides the size, the other side follows the
// ratio, and the picture's edge shortens both; moving keeps the size.
TEST(SelectionController, ChosenShapesHoldWhileDrawing) {
    using Kind = SelectionShape::Kind;
    struct Case {
        SelectionShape shape;
        int percent;
        ViewPoint from, to;
        Rect selection;
    };
    // A 16:9 drag of 160 × 10 keeps 160 as the width and gets 160 × 9 / 16 = 90 as the height.
    // Going up and left, the press point stays the lower right corner. In the 3:2 row the picture
    // leaves 272 rows, so the width is 272 × 3 / 2 = 408. At 300 %, 512 / 3 is 170 after dropping
    // the fraction.
    const Case cases[] = {
        {{Kind::Ratio, {1, 1}}, 100, {100, 50}, {300, 120}, {100, 50, 300, 250}},
        {{Kind::Ratio, {1, 1}}, 100, {100, 50}, {150, 200}, {100, 50, 250, 200}},
        {{Kind::Ratio, {16, 9}}, 100, {10, 10}, {170, 20}, {10, 10, 170, 100}},
        {{Kind::Ratio, {4, 3}}, 100, {300, 200}, {100, 190}, {100, 50, 300, 200}},
        // Bounded by the bottom edge: 1:1 from y 172 has 100 rows left.
        {{Kind::Ratio, {1, 1}}, 100, {100, 172}, {400, 180}, {100, 172, 200, 272}},
        {{Kind::Ratio, {3, 2}}, 100, {0, 0}, {900, 900}, {0, 0, 408, 272}},
        {{Kind::Picture, {}}, 100, {0, 0}, {240, 10}, {0, 0, 240, 136}},
        {{Kind::Free, {}}, 100, {100, 50}, {300, 120}, {100, 50, 300, 120}},
        // Zoomed in: client points count whole picture pixels.
        {{Kind::Ratio, {16, 9}}, 300, {30, 30}, {30 + 480 + 2, 40}, {10, 10, 170, 100}},
    };
    for (const Case& c : cases) {
        Fixture f(480, 272, c.percent);
        f.model.setSelectionShape(c.shape);
        f.drag(c.from, c.to);
        ASSERT_TRUE(f.hasSelection()) << c.to.x << "," << c.to.y;
        EXPECT_EQ(f.model.selection(), c.selection) << c.to.x << "," << c.to.y;
    }

    Fixture f(480, 272);
    f.model.setSelectionShape({Kind::Ratio, {16, 9}});
    f.drag({10, 10}, {170, 20});
    // With a ratio chosen the text also gives the size; with no shape set, as in the earlier
    // status test, it ends at the corners.
    EXPECT_EQ(f.controller.statusText({0, 0}),
              "座標(0,0) 開始(10,10)-終点(170,100) 大きさ(160×90)");
    // The press is inside the selection: x would be 10 + 400 = 410 and is held at 480 - 160 = 320,
    // y becomes 60, and the size stays 160 × 90.
    f.drag({50, 50}, {450, 100}); // moved, and held at the right edge
    EXPECT_EQ(f.model.selection(), (Rect{320, 60, 480, 150}));
}
