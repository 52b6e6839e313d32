// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/PictureEditor.h"
#include "document/WorkingImage.h"
#include "res/Strings.h"
#include "view/ScaleFreeInput.h"

#include <gtest/gtest.h>

using namespace vekss;

namespace {

// A photo of width × height in the working image, with the view model over it.
struct Fixture {
    WorkingImage image;
    EditorViewModel model;
    // Takes the model by reference and the image by address, so both are declared above it:
    // members are built in declaration order and torn down in reverse.
    PictureEditor editor{model, &image};

    // The record makes the picture count as a capture; passing false leaves it out for the refusal
    // cases. The check is an EXPECT because an ASSERT returns from its function and cannot be used
    // in a constructor.
    Fixture(int width, int height, bool capture = true) {
        EXPECT_TRUE(image.create(width, height));
        if (capture) {
            CaptureRecord record;
            record.kind = CaptureKind::Photo;
            image.setRecord(record);
        }
        model.updateScrollSizes(width, height);
    }
    void select(const Rect& r) { model.select(r); }
    ViewPoint size() const {
        return {image.currentImage()->width(), image.currentImage()->height()};
    }
};

} // namespace

TEST(PictureEditor, ReductionsNeedRoomForTheSmallestSelection) {
    struct Case {
        int width, height;
        bool r25, r50, r75, free;
        // Smallest percentage for a free reduction, set by the tighter side of the 96 × 32
        // minimum: for 480 × 272, 96 / 480 is 20 % and 32 / 272 about 12 %, so 20. For 360 wide,
        // 96 / 360 is 26.67 % and the fraction is dropped.
        int lowerBound;
    };
    const Case cases[] = {
        {480, 272, true, true, true, true, 20},    {360, 204, false, true, true, true, 26},
        {120, 68, false, false, false, true, 80},  {200, 100, false, true, true, true, 48},
        {96, 32, false, false, false, false, 100},
    };
    // A fixed step is allowed when both reduced sides still reach the minimum: 360 × 204 at 25 %
    // would be 90 wide and is refused, while 200 × 100 at 50 % gives 100 × 50 and passes. At 96 ×
    // 32 the bound is 100 %, so the free reduction has nothing to offer either.
    for (const Case& c : cases) {
        Fixture f(c.width, c.height);
        EXPECT_EQ(f.editor.canReduce(0.25f), c.r25) << c.width;
        EXPECT_EQ(f.editor.canReduce(0.5f), c.r50) << c.width;
        EXPECT_EQ(f.editor.canReduce(0.75f), c.r75) << c.width;
        EXPECT_EQ(f.editor.canFreeReduce(), c.free) << c.width;
        EXPECT_EQ(PictureEditor::freeReduceLowerBound(c.width, c.height), c.lowerBound) << c.width;
    }
    // Without a capture, or in frame mode, nothing reduces.
    Fixture blank(480, 272, false);
    EXPECT_FALSE(blank.editor.canReduce(0.5f));
    EXPECT_FALSE(blank.editor.canFreeReduce());
    Fixture framed(480, 272);
    framed.model.frameState().turnOn();
    EXPECT_FALSE(framed.editor.canReduce(0.5f));
    // The action refuses by itself, without relying on the caller having asked canReduce first,
    // and the picture keeps its size.
    EXPECT_FALSE(framed.editor.reduce(0.5f));
    EXPECT_EQ(framed.size(), (ViewPoint{480, 272}));
}

TEST(PictureEditor, TheSelectionShapeIsChosenOnACaptureOutsideFrameMode) {
    Fixture f(480, 272);
    EXPECT_TRUE(f.editor.canChooseSelectionShape());
    f.model.frameState().turnOn();
    EXPECT_FALSE(f.editor.canChooseSelectionShape());
    Fixture blank(480, 272, false);
    EXPECT_FALSE(blank.editor.canChooseSelectionShape());
}

TEST(PictureEditor, FixedSizesAndPresetTrimsFollowThePictureSize) {
    Fixture f(480, 272);
    const auto& fixed = fixedSelectionSizes();
    EXPECT_TRUE(f.editor.canCreateFixedSelection(fixed[0]));
    for (std::size_t i = 1; i < fixed.size(); ++i) {
        EXPECT_FALSE(f.editor.canCreateFixedSelection(fixed[i])) << i;
    }
    // A preset trim wants a picture larger than the cut on both sides.
    EXPECT_FALSE(f.editor.canPresetTrim(presetTrimSizes()[0]));
    Fixture big(1920, 1088);
    EXPECT_TRUE(big.editor.canPresetTrim({1680, 1050}));
    EXPECT_FALSE(big.editor.canPresetTrim({1920, 1200}));
    EXPECT_TRUE(big.editor.canCreateFixedSelection({1920, 1088}));
    big.model.frameState().turnOn();
    EXPECT_FALSE(big.editor.canCreateFixedSelection(fixed[0]));
    EXPECT_TRUE(big.editor.canPresetTrim({480, 272})); // stays offered in frame mode
}

// The cut starts at the selection's upper left corner and takes the preset size, whatever the
// selection's own size. When that overruns either side, both axes go to the lower right corner:
// from (500, 100) only the width overruns (1300 > 1024), yet the top moves too, to 768 - 600 =
// 168.
TEST(PictureEditor, PresetTrimPlans) {
    struct Case {
        Rect selection; // empty: none
        int question;
        Rect cut;
    };
    const Case cases[] = {
        {{500, 100, 700, 300}, StringId::TrimPresetAdjusted, {224, 168, 1024, 768}},
        {{100, 100, 300, 300}, StringId::TrimPreset, {100, 100, 900, 700}},
        {{100, 200, 300, 300}, StringId::TrimPresetAdjusted, {224, 168, 1024, 768}},
        {{}, StringId::TrimPresetNoSelection, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        Fixture f(1024, 768);
        // An empty rectangle leaves the model without a selection, which the plan answers with a
        // cut from the picture's origin.
        if (!c.selection.isEmpty()) {
            f.select(c.selection);
        }
        const PresetTrimPlan plan = f.editor.planPresetTrim({800, 600});
        EXPECT_EQ(plan.question, c.question) << c.selection.left;
        EXPECT_EQ(plan.cut, c.cut) << c.selection.left;
    }
}

TEST(PictureEditor, TrimReturnsTo100PercentAndUndoKeepsTheZoom) {
    Fixture f(480, 272);
    f.model.setZoomPercent(50);
    EXPECT_FALSE(f.editor.trimToSelection()); // no selection
    f.select({100, 50, 300, 150});
    ASSERT_TRUE(f.editor.trimToSelection());
    EXPECT_EQ(f.size(), (ViewPoint{200, 100}));
    EXPECT_EQ(f.model.zoom(), 1.0f);
    EXPECT_EQ(f.model.scrollSize(), (ViewPoint{200, 100}));
    EXPECT_EQ(f.model.selectionState(), SelectionState::None);

    f.model.setZoomPercent(75);
    f.select({0, 0, 100, 40});
    ASSERT_TRUE(f.editor.canUndo());
    ASSERT_TRUE(f.editor.undo());
    EXPECT_EQ(f.size(), (ViewPoint{480, 272}));
    EXPECT_EQ(f.model.zoom(), 0.75f);
    EXPECT_EQ(f.model.pictureBounds(), (Rect{0, 0, 480, 272}));
    EXPECT_EQ(f.model.selectionState(),
              SelectionState::None); // the old selection does not come back
    EXPECT_FALSE(f.editor.undo());
    ASSERT_TRUE(f.editor.redo());
    EXPECT_EQ(f.size(), (ViewPoint{200, 100}));

    f.model.frameState().turnOn();
    // After the redo there is a step to undo again, so the refusal comes from frame mode alone.
    EXPECT_FALSE(f.editor.canUndo());
    EXPECT_FALSE(f.editor.undo());
}

TEST(PictureEditor, ReduceAndPresetTrim) {
    Fixture f(480, 272);
    f.model.setZoomPercent(25);
    ASSERT_TRUE(f.editor.reduce(0.25f));
    EXPECT_EQ(f.size(), (ViewPoint{120, 68}));
    EXPECT_EQ(f.model.zoom(), 1.0f);

    Fixture g(1024, 768);
    // Seeded with a value the call must overwrite, so the check below proves the result was
    // written.
    FrameAfterTrim frame = FrameAfterTrim::Kept;
    ASSERT_TRUE(g.editor.presetTrim({StringId::TrimPreset, {100, 100, 900, 700}}, frame));
    EXPECT_EQ(frame, FrameAfterTrim::NotInFrameMode);
    EXPECT_EQ(g.size(), (ViewPoint{800, 600}));
    // Not larger than the cut any more: refused.
    EXPECT_FALSE(g.editor.presetTrim({StringId::TrimPreset, {0, 0, 800, 600}}, frame));
}

TEST(PictureEditor, PresetTrimInFrameModeKeepsTheFrameOverTheSameContent) {
    struct Case {
        Rect frame, cut;
        FrameAfterTrim result;
        Rect after;
    };
    // The cut's corner is subtracted from the frame: (300, 200) less (100, 100) gives (200, 100).
    // The third row would end at (980, 672) in an 800 × 600 picture and is pushed back to 800 -
    // 480 = 320 and 600 - 272 = 328. A frame 272 high cannot fit into 200 rows.
    const Case cases[] = {
        {{300, 200, 780, 472}, {100, 100, 900, 700}, FrameAfterTrim::Kept, {200, 100, 680, 372}},
        // Partly cut away: shifted back inside the new picture.
        {{0, 0, 480, 272}, {100, 100, 900, 700}, FrameAfterTrim::Kept, {0, 0, 480, 272}},
        {{500, 400, 980, 672}, {0, 0, 800, 600}, FrameAfterTrim::Kept, {320, 328, 800, 600}},
        // Larger than what is left: frame mode ends.
        {{0, 0, 480, 272}, {0, 0, 480, 200}, FrameAfterTrim::Ended, {}},
    };
    for (const Case& c : cases) {
        Fixture f(1024, 768);
        f.model.frameState().turnOn();
        f.model.frameState().frameRect = c.frame;
        FrameAfterTrim result = FrameAfterTrim::NotInFrameMode;
        ASSERT_TRUE(f.editor.presetTrim({StringId::TrimPreset, c.cut}, result));
        EXPECT_EQ(result, c.result) << c.frame.left;
        if (c.result == FrameAfterTrim::Kept) {
            EXPECT_EQ(f.model.frameState().frameRect, c.after) << c.frame.left;
            EXPECT_EQ(f.model.frameState().state(), FrameState::On);
        } else {
            EXPECT_EQ(f.model.frameState().state(), FrameState::Off);
        }
    }
}

TEST(ScaleFreeInput, AcceptsOnlyTheRange) {
    ScaleFreeInput input;
    input.setLowerBound(20);
    struct Case {
        const char* text;
        int value;
        bool accepted;
    };
    const Case cases[] = {
        {"19", 19, false},  {"101", 101, false}, {"20", 20, true},
        {"100", 100, true}, {"", 0, false},      {"abc", 0, false},
        {"50x", 50, true},  {"0099", 99, true},  {"99999999999", 9999, false},
    };
    // The number is read from the leading digits and trailing text is ignored, so "50x" counts as
    // 50. No digits give 0, which lies under the bound. The long row stops at 9999, which fits an
    // int and is still out of range.
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleFreeInput::leadingNumber(c.text), c.value) << c.text;
        EXPECT_EQ(input.accepts(c.text), c.accepted) << c.text;
    }
    EXPECT_EQ(input.rangeText(), "縮小サイズを決めてください ( 20 – 100 % )");
    // The size the reduction makes, as it rounds; nothing for a value it refuses.
    EXPECT_EQ(input.resultText("50"), "");
    input.setPictureSize(480, 272);
    EXPECT_EQ(input.resultText("50"), "→ 240 × 136");
    // Both sides drop the fraction: 480 × 0.33 is 158.4 and 272 × 0.33 is 89.76, giving 89 where
    // rounding to the nearest would give 90.
    EXPECT_EQ(input.resultText("33"), "→ 158 × 89");
    EXPECT_EQ(input.resultText("100"), "→ 480 × 272");
    EXPECT_EQ(input.resultText("19"), "");
    EXPECT_EQ(input.resultText("abc"), "");
    EXPECT_EQ(input.outOfRangeMessage(), "20 ～ 100 の値を設定してください");
    // The bound is held to 1 to 100, so the range can neither become empty nor reach 0 %.
    input.setLowerBound(0);
    EXPECT_EQ(input.lowerBound(), 1);
    input.setLowerBound(250);
    EXPECT_EQ(input.lowerBound(), 100);
}
