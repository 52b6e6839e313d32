// SPDX-License-Identifier: GPL-3.0-or-later
#include "frames/FrameMode.h"
#include "archive/ResourceArchive.h"
#include "core/ViewGeometry.h"
#include "frames/FrameCanvases.h"
#include "frames/FrameComment.h"
#include "frames/FrameMenu.h"
#include "frames/PhotoFrameState.h"
#include "image/DibCanvas.h"
#include "res/Strings.h"
#include "view/EditorViewModel.h"
#include "view/ViewFrameMode.h"

#include "support/BuiltArchives.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vekss;

namespace {

// Exercises the photo frame mode: when its commands are enabled, where the frame lands, what
// switching, fixing and commenting change, and how the menu and line ends behave. Most tests load
// a FrameChoice through choose, hand it to enterFrameMode, and then work on the PhotoFrameState,
// held alone or inside an EditorViewModel. Entering comes first, because applyFrame and
// toggleFrameFixed refuse while the state is Off. The frame list is shared between tests, so a
// test that needs broken entries changes a copy.
const ResourceArchive& common() {
    return vekss::testing::builtCommonArchive();
}

const std::vector<FrameEntry>& frames() {
    // Read from the archive on the first call only; later calls return the same list.
    static const std::vector<FrameEntry> list = readFrameList(common());
    return list;
}

// The first frame of the list with (or without) a comment box.
int frameWithComment(bool allowed) {
    for (const FrameEntry& entry : frames()) {
        if ((entry.commentAllowed != 0) == allowed) {
            return entry.index;
        }
    }
    // No frame of the wanted kind. A caller that uses the result as a position should rule out -1
    // first.
    return -1;
}

FrameChoice choose(int index, const std::string& comment = "") {
    FrameChoice choice;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. On
    // failure the test is marked failed and the choice is still returned.
    EXPECT_TRUE(makeFrameChoice(common(), frames(), index, comment, choice));
    return choice;
}

// The sizes and row lengths are compared first, so memcmp runs only when both buffers have the
// same byte count. Whole rows are compared, including any padding.
bool samePixels(const DibCanvas& a, const DibCanvas& b) {
    const RasterImage& x = *a.image();
    const RasterImage& y = *b.image();
    return x.width() == y.width() && x.height() == y.height() && x.rowBytes() == y.rowBytes() &&
           std::memcmp(x.pixels(), y.pixels(),
                       static_cast<std::size_t>(x.rowBytes()) *
                           static_cast<std::size_t>(x.height())) == 0;
}

} // namespace

TEST(FrameMode, CommandRules) {
    PhotoFrameState state;
    struct Case {
        int width, height;
        bool hasCapture, canUse;
    };
    // 480 x 272 is the smallest picture that can take a frame: one pixel less in either direction
    // disables the command. Without a capture the size does not matter.
    for (const Case& c :
         {Case{480, 272, true, true}, Case{479, 272, true, false}, Case{480, 271, true, false},
          Case{1920, 1088, true, true}, Case{1920, 1088, false, false}}) {
        EXPECT_EQ(
            frameCommandState(CommandId::FrameOn, state, c.hasCapture, c.width, c.height).enabled,
            c.canUse)
            << c.width << "x" << c.height;
    }
    // These three act on a frame that is already on, so a large enough capture does not enable
    // them while the state is Off.
    for (CommandId command : {CommandId::FrameFix, CommandId::EditComment, CommandId::FrameOff}) {
        EXPECT_FALSE(frameCommandState(command, state, true, 960, 544).enabled)
            << commandNumber(command);
    }
    // Without frames to choose from the frame cannot be put on, and the rule says why.
    const FrameCommandState none =
        frameCommandState(CommandId::FrameOn, state, true, 960, 544, false);
    EXPECT_FALSE(none.enabled);
    EXPECT_NE(none.reason.find("Common.dlz"), std::string_view::npos);
    EXPECT_TRUE(frameCommandState(CommandId::FrameOn, state, true, 960, 544).reason.empty());
    enterFrameMode(state, choose(frameWithComment(true)), 0, 0, 960, 544);
    EXPECT_TRUE(frameCommandState(CommandId::FrameFix, state, true, 960, 544).enabled);
    EXPECT_FALSE(frameCommandState(CommandId::FrameFix, state, true, 960, 544).checked);
    EXPECT_TRUE(frameCommandState(CommandId::EditComment, state, true, 960, 544).enabled);
    EXPECT_TRUE(frameCommandState(CommandId::FrameOff, state, true, 960, 544).enabled);
    // Being in frame mode is not enough: without a capture even FrameOff is disabled.
    EXPECT_FALSE(frameCommandState(CommandId::FrameOff, state, false, 960, 544).enabled);
    ASSERT_TRUE(toggleFrameFixed(state));
    EXPECT_TRUE(frameCommandState(CommandId::FrameFix, state, true, 960, 544).checked);
    // The new frame has no comment box, so EditComment goes off. The switch also ends the fixing
    // set just above, which clears the check on FrameFix.
    ASSERT_TRUE(applyFrame(state, common(), frames(), frameWithComment(false)));
    EXPECT_FALSE(frameCommandState(CommandId::EditComment, state, true, 960, 544).enabled);
    EXPECT_FALSE(frameCommandState(CommandId::FrameFix, state, true, 960, 544).checked);
}

TEST(FrameMode, FitRectInto) {
    struct Case {
        Rect r, bounds;
        bool fits;
        Rect expected;
    };
    const Rect b{0, 0, 960, 544};
    // A rectangle that sticks out is moved, not shrunk. In the second case 1080 is 120 past the
    // right edge and 672 is 128 past the bottom, so 600,400 becomes 480,272. In the third the top
    // goes to 0 as well, although 100 was inside. When the bounds are too small, as with 479 for a
    // width of 480, the call returns false and leaves the rectangle as it was.
    for (const Case& c : {
             Case{{300, 100, 780, 372}, b, true, {300, 100, 780, 372}},
             Case{{600, 400, 1080, 672}, b, true, {480, 272, 960, 544}},
             Case{{-5, 100, 475, 372}, b, true, {0, 0, 480, 272}}, // top-left outside
             Case{{0, 0, 480, 272}, {0, 0, 480, 272}, true, {0, 0, 480, 272}},
             Case{{780, 372, 300, 100}, b, true, {300, 100, 780, 372}}, // normalised
             Case{{0, 0, 480, 272}, {0, 0, 479, 272}, false, {0, 0, 480, 272}},
             Case{{10, 10, 490, 282}, {0, 0, 480, 271}, false, {10, 10, 490, 282}},
         }) {
        Rect r = c.r;
        EXPECT_EQ(fitRectInto(r, c.bounds), c.fits);
        EXPECT_EQ(r, c.expected) << c.r.left << "," << c.r.top;
    }
}

TEST(FrameMode, EnteringPlacesTheFrameAtTheViewsTopLeft) {
    struct Case {
        int scrollX, scrollY, width, height;
        Rect expected;
    };
    // The first frame sits exactly at the scroll position. In the second, 600,400 would push it
    // over the edges, so it is moved back to 480,272. The third picture is as large as the frame,
    // which leaves 0,0 as the only place.
    for (const Case& c :
         {Case{300, 100, 960, 544, {300, 100, 780, 372}},
          Case{600, 400, 960, 544, {480, 272, 960, 544}}, Case{0, 0, 480, 272, {0, 0, 480, 272}}}) {
        EditorViewModel model;
        model.updateScrollSizes(c.width, c.height);
        model.refreshScrollOrigin(c.scrollX, c.scrollY);
        // A selection is made first so that the checks below can show that entering frame mode
        // removes it.
        model.select({1, 2, 100, 50});
        enterFrameMode(model, choose(0));
        EXPECT_EQ(model.frameState().frameRect, c.expected);
        EXPECT_EQ(model.frameState().state(), FrameState::On);
        EXPECT_EQ(model.selectionState(), SelectionState::None);
        EXPECT_EQ(model.selection(), Rect{});
    }
    // At 50 % the view's top-left picture point is the scroll position doubled.
    EditorViewModel model;
    model.updateScrollSizes(1920, 1088);
    ASSERT_TRUE(model.setZoomPercent(50));
    model.refreshScrollOrigin(100, 50);
    enterFrameMode(model, choose(1));
    // Scroll position 100,50 becomes picture point 200,100; adding 480 and 272 gives the right and
    // bottom edges. The frame's size is in picture pixels and does not change with the zoom.
    EXPECT_EQ(model.frameState().frameRect, (Rect{200, 100, 680, 372}));
    // Entering again (another frame through the dialog) keeps the frame where it is.
    model.frameState().frameRect = {700, 300, 1180, 572};
    // The view is scrolled elsewhere so that placing the frame anew would give 0,0 and be noticed.
    model.refreshScrollOrigin(0, 0);
    enterFrameMode(model, choose(2));
    EXPECT_EQ(model.frameState().frameRect, (Rect{700, 300, 1180, 572}));
    EXPECT_EQ(model.frameState().frameIndex, 2);
}

TEST(FrameMode, ApplyFrameKeepsThePlaceAndEndsFixing) {
    PhotoFrameState state;
    const int plain = frameWithComment(false);
    const int boxed = frameWithComment(true);
    ASSERT_GE(plain, 0);
    ASSERT_GE(boxed, 0);
    // Not in frame mode: nothing to switch.
    EXPECT_FALSE(applyFrame(state, common(), frames(), boxed));
    EXPECT_EQ(state.state(), FrameState::Off);

    enterFrameMode(state, choose(boxed), 300, 100, 960, 544);
    toggleFrameFixed(state);
    ASSERT_TRUE(applyFrame(state, common(), frames(), plain));
    EXPECT_EQ(state.state(), FrameState::On);
    EXPECT_EQ(state.frameRect, (Rect{300, 100, 780, 372}));
    EXPECT_EQ(state.frameIndex, plain);
    EXPECT_EQ(state.commentAllowed, 0);

    // Failures change nothing: no such position, a broken picture, a missing comment box.
    const DibCanvas* mask = state.maskCanvas.get();
    std::vector<FrameEntry> broken = frames();
    broken[0].pictureEntry = "P_NOWHERE";
    broken[1].layoutEntry = "H_NOWHERE";
    // Forced on so that entry 1 needs its comment box, whose layout is now missing. Entry 0 fails
    // earlier, on its picture.
    broken[1].commentAllowed = 1;
    // The positions just before the first frame and just after the last.
    for (int i : {-1, static_cast<int>(frames().size())}) {
        EXPECT_FALSE(applyFrame(state, common(), frames(), i));
    }
    EXPECT_FALSE(applyFrame(state, common(), broken, 0));
    EXPECT_FALSE(applyFrame(state, common(), broken, 1));
    EXPECT_EQ(state.maskCanvas.get(), mask);
    EXPECT_EQ(state.frameIndex, plain);
}

TEST(FrameMode, CommentIsRedrawnAndSurvivesLeaving) {
    const int boxed = frameWithComment(true);
    EditorViewModel model;
    model.updateScrollSizes(960, 544);
    enterFrameMode(model, choose(boxed, model.frameState().comment));
    PhotoFrameState& state = model.frameState();

    // The same frame built without a comment, as the reference for the comparisons below.
    FrameChoice plain = choose(boxed);
    ASSERT_TRUE(changeFrameComment(state, common(), "ひつじ\nやぎ"));
    EXPECT_EQ(state.comment, "ひつじ\r\nやぎ");
    // The text goes into the paint canvas only; the mask, which is compared next, stays the same.
    EXPECT_FALSE(samePixels(*state.paintCanvas, *plain.paint));
    EXPECT_TRUE(samePixels(*state.maskCanvas, *plain.mask));
    // An empty comment draws no text.
    ASSERT_TRUE(changeFrameComment(state, common(), ""));
    // Equal to the bare frame again, so a redraw starts from a fresh picture and leaves nothing of
    // the earlier text behind.
    EXPECT_TRUE(samePixels(*state.paintCanvas, *plain.paint));

    ASSERT_TRUE(changeFrameComment(state, common(), "また\r\nね"));
    // Leaving drops the canvases but keeps the comment and the frame's index. Both also outlast
    // resetForDocument, so the next entry can use them again.
    leaveFrameMode(state);
    EXPECT_EQ(state.state(), FrameState::Off);
    EXPECT_EQ(state.maskCanvas, nullptr);
    model.resetForDocument();
    EXPECT_EQ(state.comment, "また\r\nね");
    EXPECT_EQ(state.frameIndex, boxed);
}

TEST(FrameMode, FixingNeedsFrameMode) {
    PhotoFrameState state;
    EXPECT_FALSE(toggleFrameFixed(state));
    EXPECT_EQ(state.state(), FrameState::Off);
    enterFrameMode(state, choose(0), 0, 0, 480, 272);
    EXPECT_TRUE(toggleFrameFixed(state));
    EXPECT_EQ(state.state(), FrameState::Fixed);
    // Toggling back returns to On, not to Off: the frame stays in place.
    EXPECT_TRUE(toggleFrameFixed(state));
    EXPECT_EQ(state.state(), FrameState::On);
}

TEST(FrameMenu, EveryFrameCanBeChosen) {
    // A list longer than thirty frames.
    std::vector<FrameEntry> list;
    for (int i = 0; i < 40; ++i) {
        FrameEntry entry;
        entry.name = "frame " + std::to_string(i);
        entry.index = static_cast<std::int16_t>(i);
        // Frames with an odd index have a comment box, those with an even index have none. The
        // checks with 35 and 34 below rely on this.
        entry.commentAllowed = static_cast<std::int16_t>(i % 2);
        list.push_back(entry);
    }
    PhotoFrameState state;
    state.turnOn();
    state.toggleFixed();
    state.frameIndex = 35;
    FrameMenu menu = frameMenu(list, state);
    ASSERT_EQ(menu.frames.size(), 40u);
    for (std::size_t i = 0; i < menu.frames.size(); ++i) {
        EXPECT_EQ(menu.frames[i].name, list[i].name);
        // The current frame is checked and disabled, so it cannot be chosen a second time.
        EXPECT_EQ(menu.frames[i].checked, i == 35);
        EXPECT_EQ(menu.frames[i].enabled, i != 35);
        // The command number must lead back to the position it was made from, also past the
        // thirtieth frame.
        EXPECT_EQ(frameMenuPosition(menu.frames[i].command, list.size()), static_cast<int>(i));
    }
    EXPECT_TRUE(menu.editCommentEnabled);
    EXPECT_TRUE(menu.fixChecked);
    state.frameIndex = 34;
    // turnOn also ends fixing, which is why fixChecked is false afterwards.
    state.turnOn();
    menu = frameMenu(list, state);
    EXPECT_FALSE(menu.editCommentEnabled);
    EXPECT_FALSE(menu.fixChecked);

    // For 40 frames the valid numbers run from kFrameChoiceFirst to kFrameChoiceFirst + 39. The
    // neighbours on both sides and commands of another kind give -1.
    EXPECT_EQ(frameMenuPosition(kFrameChoiceFirst - 1, 40), -1);
    EXPECT_EQ(frameMenuPosition(kFrameChoiceFirst + 40, 40), -1);
    EXPECT_EQ(frameMenuPosition(commandNumber(CommandId::FrameFix), 40), -1);
    EXPECT_TRUE(frameMenu({}, state).frames.empty());
}

TEST(FrameComment, LineEnds) {
    struct Case {
        const char* in;
        const char* crlf;
        const char* lf;
    };
    // A "\r\n" pair counts as one line end, a lone "\r" or "\n" as one each. So "\r\n\r" holds
    // two, and "\n\n" keeps its empty line.
    for (const Case& c :
         {Case{"", "", ""}, Case{"a", "a", "a"}, Case{"a\nb", "a\r\nb", "a\nb"},
          Case{"a\r\nb\r\n", "a\r\nb\r\n", "a\nb\n"},
          Case{"a\rb\n\nc", "a\r\nb\r\n\r\nc", "a\nb\n\nc"}, Case{"\r\n\r", "\r\n\r\n", "\n\n"}}) {
        EXPECT_EQ(commentWithCrLf(c.in), c.crlf) << c.in;
        EXPECT_EQ(commentWithLf(c.in), c.lf) << c.in;
    }
    // The default comment already has the program's line ends.
    const std::string initial(loadString(StringId::DefaultComment));
    // Converting text that already has "\r\n" must not double the "\r".
    EXPECT_EQ(commentWithCrLf(initial), initial);
}
