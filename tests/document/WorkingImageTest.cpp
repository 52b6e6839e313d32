// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/WorkingImage.h"
#include "image/PixelDrawing.h"

#include <gtest/gtest.h>

using namespace vekss;

namespace {

// A working image whose picture has pixel (x, y) = (x, y, 9), 8 bits each.
void openGradient(WorkingImage& working, int width, int height) {
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    ASSERT_TRUE(working.create(width, height));
    RasterImage& picture = *working.currentCanvas()->image();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.pixels() + y * picture.rowBytes() + x * 3;
            // Each pixel records where it came from, so a test can tell which part of the picture
            // survived an edit. Coordinates must stay below 256 to be unambiguous; the largest
            // picture opened here is 60 x 40.
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 9;
        }
    }
}

// The defaulted comparison lets EXPECT_EQ check width and height together.
struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};

// Needs an image that has been created, because currentCanvas() is null before that.
Size currentSize(const WorkingImage& working) {
    return {working.currentCanvas()->width(), working.currentCanvas()->height()};
}

// A record that counts as a capture. Its nameText() is "A", which the record test looks for after
// an edit.
CaptureRecord photoRecord() {
    CaptureRecord record;
    record.kind = CaptureKind::Photo;
    record.partCount = 1;
    record.name.length = 3;
    record.name.data()[0] = 'A';
    return record;
}

} // namespace

// Each step: the operation, then whether undo and redo are possible and the current size.
TEST(WorkingImage, UndoRedoStateTable) {
    enum class Op { Create, Trim, Reduce, Undo, Redo };
    struct Step {
        Op op;
        bool canUndo, canRedo;
        Size size;
    };
    const std::vector<std::vector<Step>> scripts = {
        // fresh: undo and redo do nothing
        {{Op::Create, false, false, {40, 20}},
         {Op::Undo, false, false, {40, 20}},
         {Op::Redo, false, false, {40, 20}}},
        // trim, undo, redo
        {{Op::Create, false, false, {40, 20}},
         {Op::Trim, true, false, {10, 6}},
         {Op::Redo, true, false, {10, 6}},
         {Op::Undo, false, true, {40, 20}},
         {Op::Undo, false, true, {40, 20}},
         {Op::Redo, true, false, {10, 6}}},
        // trim, undo, reduce: the trimmed state is gone
        {{Op::Create, false, false, {40, 20}},
         {Op::Trim, true, false, {10, 6}},
         {Op::Undo, false, true, {40, 20}},
         {Op::Reduce, true, false, {20, 10}},
         {Op::Undo, false, true, {40, 20}},
         {Op::Redo, true, false, {20, 10}}},
        // two edits in a row: undo returns to the first edit's result, then to the opened
        // picture; redo walks forward again
        {{Op::Create, false, false, {40, 20}},
         {Op::Reduce, true, false, {20, 10}},
         {Op::Trim, true, false, {10, 6}},
         {Op::Undo, true, true, {20, 10}},
         {Op::Undo, false, true, {40, 20}},
         {Op::Undo, false, true, {40, 20}},
         {Op::Redo, true, true, {20, 10}},
         {Op::Redo, true, false, {10, 6}}},
        // a new edit after two undos drops both states ahead
        {{Op::Create, false, false, {40, 20}},
         {Op::Reduce, true, false, {20, 10}},
         {Op::Trim, true, false, {10, 6}},
         {Op::Undo, true, true, {20, 10}},
         {Op::Undo, false, true, {40, 20}},
         {Op::Trim, true, false, {10, 6}},
         {Op::Redo, true, false, {10, 6}},
         {Op::Undo, false, true, {40, 20}}},
    };
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        WorkingImage working;
        for (std::size_t i = 0; i < scripts[s].size(); ++i) {
            const Step& step = scripts[s][i];
            switch (step.op) {
            case Op::Create:
                openGradient(working, 40, 20);
                break;
            case Op::Trim:
                ASSERT_TRUE(working.trim(2, 3, 10, 6));
                break;
            case Op::Reduce:
                ASSERT_TRUE(working.reduce(0.5f));
                break;
            case Op::Undo:
                working.undo();
                break;
            case Op::Redo:
                working.redo();
                break;
            }
            EXPECT_EQ(working.canUndo(), step.canUndo) << "script " << s << " step " << i;
            EXPECT_EQ(working.canRedo(), step.canRedo) << "script " << s << " step " << i;
            EXPECT_EQ(currentSize(working), step.size) << "script " << s << " step " << i;
        }
    }
}

TEST(WorkingImage, TrimKeepsExactlyTheRectangle) {
    WorkingImage working;
    openGradient(working, 30, 20);
    ASSERT_TRUE(working.trim(5, 7, 4, 3));
    const RasterImage& picture = *working.currentCanvas()->image();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t* p = picture.pixels() + y * picture.rowBytes() + x * 3;
            // Pixel (0, 0) of the result comes from (5, 7) of the source, so the first channel
            // starts at 5 and the second at 7.
            ASSERT_EQ(p[0], 5 + x);
            ASSERT_EQ(p[1], 7 + y);
        }
    }
    working.undo();
    EXPECT_EQ(working.currentCanvas()->image()->pixels()[0], 0); // the opened picture again
}

// A rectangle reaching past the picture would show pixels of the undo state there: refused,
// nothing changed, sizes computed without wrapping.
TEST(WorkingImage, TrimOutsideThePictureIsRefused) {
    struct Case {
        int x, y, w, h;
    };
    // The current picture is 30 x 20. {0, 0, 31, 20} and {25, 0, 10, 5} would fit the 60 x 40 undo
    // picture, so they catch a check against the wrong size. {29, 19, 2, 1} is over by a single
    // pixel, and for {2147483647, 0, 1, 1} the sum x + w does not fit in an int.
    const Case outside[] = {
        {25, 0, 10, 5},        {0, 15, 5, 10}, {-1, 0, 5, 5},
        {0, -3, 5, 5},         {0, 0, 31, 20}, {0, 0, 2147483647, 2147483647},
        {2147483647, 0, 1, 1}, {1, 1, -5, 4},  {29, 19, 2, 1},
    };
    WorkingImage working;
    openGradient(working, 60, 40);
    ASSERT_TRUE(working.reduce(0.5f)); // 30 x 20 now; the 60 x 40 picture is the undo state
    for (const Case& c : outside) {
        // trimFits() is the question and trim() the action; both must give the same answer for a
        // rectangle.
        EXPECT_FALSE(working.trimFits(c.x, c.y, c.w, c.h)) << c.x << "," << c.y << "," << c.w;
        EXPECT_FALSE(working.trim(c.x, c.y, c.w, c.h)) << c.x << "," << c.y << "," << c.w;
        EXPECT_EQ(currentSize(working), (Size{30, 20}));
    }
    EXPECT_TRUE(working.trim(0, 0, 30, 20)); // the whole picture is inside
}

TEST(WorkingImage, ReducedSizesAreTruncated) {
    struct Case {
        Size from;
        float factor;
        Size to;
    };
    // Fractions are dropped, not rounded: 481 * 0.5 = 240.5 gives 240, and 480 * 0.37 = 177.6
    // gives 177. A factor of 1.0 is accepted and keeps the size.
    const Case cases[] = {
        {{481, 273}, 0.5f, {240, 136}}, {{480, 272}, 0.75f, {360, 204}},
        {{480, 272}, 0.25f, {120, 68}}, {{480, 272}, 37 * 0.01f, {177, 100}},
        {{480, 272}, 1.0f, {480, 272}}, {{4, 2}, 0.5f, {2, 1}},
    };
    for (const Case& c : cases) {
        WorkingImage working;
        ASSERT_TRUE(working.create(c.from.width, c.from.height));
        ASSERT_TRUE(working.reduce(c.factor));
        EXPECT_EQ(currentSize(working), c.to) << c.from.width << " by " << c.factor;
    }
}

// A picture a few pixels wide cannot lose a side: the edit is refused and nothing changes.
TEST(WorkingImage, ReductionToNoPixelsIsRefused) {
    WorkingImage working;
    openGradient(working, 3, 40);
    // 3 * 0.25 = 0.75 truncates to a width of 0, although the height would still be 10. The other
    // factors lie outside the accepted range, above 0 and up to 1.
    for (float factor : {0.25f, 0.0f, -1.0f, 1.5f}) {
        EXPECT_FALSE(working.reduce(factor)) << factor;
    }
    EXPECT_FALSE(working.trim(0, 0, 0, 5));
    // A refused edit must not leave an undo step behind.
    EXPECT_FALSE(working.canUndo());
    EXPECT_EQ(currentSize(working), (Size{3, 40}));

    // Before create() there is no canvas, and edits are refused instead of reaching for one.
    WorkingImage none;
    EXPECT_EQ(none.currentCanvas(), nullptr);
    EXPECT_FALSE(none.reduce(0.5f));
    EXPECT_FALSE(none.trim(0, 0, 1, 1));
}

TEST(WorkingImage, EveryStateCarriesTheCaptureRecord) {
    WorkingImage working;
    openGradient(working, 40, 20);
    working.setRecord(photoRecord());
    // ASSERT rather than EXPECT here and after the reduction, because a null record would make the
    // later dereferences crash.
    ASSERT_NE(working.currentImage()->record(), nullptr);
    ASSERT_TRUE(working.reduce(0.5f));
    ASSERT_NE(working.currentImage()->record(), nullptr);
    EXPECT_EQ(working.currentImage()->record()->kind, CaptureKind::Photo);
    EXPECT_EQ(working.currentImage()->record()->nameText(), "A");
    ASSERT_TRUE(working.trim(0, 0, 5, 5));
    EXPECT_NE(working.currentImage()->record(), nullptr);
    // Undoing the trim returns to the reduced picture, which must have kept its own record.
    working.undo();
    EXPECT_NE(working.currentImage()->record(), nullptr);
    ASSERT_NE(working.recordIfCapture(), nullptr);

    WorkingImage plain;
    openGradient(plain, 40, 20);
    // A default record does not count as a capture, so the images carry none, neither after an
    // edit nor after undoing it.
    plain.setRecord(CaptureRecord{});
    ASSERT_TRUE(plain.trim(0, 0, 5, 5));
    EXPECT_EQ(plain.currentImage()->record(), nullptr);
    plain.undo();
    EXPECT_EQ(plain.currentImage()->record(), nullptr);
    EXPECT_EQ(plain.recordIfCapture(), nullptr);
}

namespace {

std::vector<std::uint8_t> pixelsOf(const WorkingImage& working) {
    const RasterImage& picture = *working.currentCanvas()->image();
    const std::uint8_t* p = picture.pixels();
    return {p, p + static_cast<std::ptrdiff_t>(picture.rowBytes()) * picture.height()};
}

} // namespace

// Five edits walked back and forth: every state comes back byte for byte, and an edit made
// after three undos leaves nothing to redo.
TEST(WorkingImage, ManyStepsWalkBackAndForth) {
    WorkingImage working;
    openGradient(working, 90, 60);
    std::vector<std::vector<std::uint8_t>> states{pixelsOf(working)};
    ASSERT_TRUE(working.trim(3, 2, 80, 50));
    states.push_back(pixelsOf(working));
    ASSERT_TRUE(working.reduce(0.75f));
    states.push_back(pixelsOf(working));
    ASSERT_TRUE(working.trim(1, 1, 50, 30));
    states.push_back(pixelsOf(working));
    ASSERT_TRUE(working.reduce(0.5f));
    states.push_back(pixelsOf(working));
    ASSERT_TRUE(working.trim(2, 0, 20, 12));
    states.push_back(pixelsOf(working));

    for (int i = 4; i >= 0; --i) {
        ASSERT_TRUE(working.canUndo());
        working.undo();
        EXPECT_EQ(pixelsOf(working), states[static_cast<std::size_t>(i)]) << "undo to " << i;
    }
    EXPECT_FALSE(working.canUndo());
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(working.canRedo());
        working.redo();
        EXPECT_EQ(pixelsOf(working), states[static_cast<std::size_t>(i)]) << "redo to " << i;
    }
    EXPECT_FALSE(working.canRedo());

    working.undo();
    working.undo();
    working.undo();
    EXPECT_EQ(working.redoSteps(), 3);
    ASSERT_TRUE(working.reduce(0.5f));
    EXPECT_FALSE(working.canRedo());
    EXPECT_EQ(working.undoSteps(), 3);
    working.undo();
    EXPECT_EQ(pixelsOf(working), states[2]);
}

// What undo and redo would take: the kind of the edit and, for a reduction, its percentage.
TEST(WorkingImage, StepsNameTheirEdits) {
    WorkingImage working;
    openGradient(working, 40, 20);
    EXPECT_EQ(working.undoStep(), EditStep{});
    ASSERT_TRUE(working.trim(0, 0, 30, 20));
    ASSERT_TRUE(working.reduce(37 * 0.01f));
    EXPECT_EQ(working.undoStep(), (EditStep{EditStep::Kind::Reduce, 37}));
    EXPECT_EQ(working.redoStep(), EditStep{});
    working.undo();
    EXPECT_EQ(working.undoStep(), (EditStep{EditStep::Kind::Trim, 0}));
    EXPECT_EQ(working.redoStep(), (EditStep{EditStep::Kind::Reduce, 37}));
}

// The history keeps the newest steps within its limits: the step count, then the bytes of
// all pictures, and one step back whatever a picture costs.
TEST(WorkingImage, HistoryDropsTheOldestBeyondItsLimits) {
    WorkingImage working;
    openGradient(working, 200, 100);
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(working.trim(i % 2, 0, 199 - i, 100));
    }
    EXPECT_EQ(working.undoSteps(), HistoryLimits::kDefaultSteps);
    while (working.canUndo()) {
        working.undo();
    }
    EXPECT_EQ(currentSize(working), (Size{200 - 5, 100})); // after the fifth trim

    // 64 x 64 pictures hold 12 KiB each: 40 KiB keep three of them.
    WorkingImage small(HistoryLimits{20, 40 << 10});
    openGradient(small, 64, 64);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(small.trim(0, 0, 64, 64));
        EXPECT_LE(small.historyBytes(), std::size_t{40} << 10);
    }
    EXPECT_EQ(small.undoSteps(), 2);

    WorkingImage tight(HistoryLimits{20, 1});
    openGradient(tight, 64, 64);
    ASSERT_TRUE(tight.reduce(0.5f));
    ASSERT_TRUE(tight.reduce(0.5f));
    EXPECT_EQ(tight.undoSteps(), 1);
    tight.undo();
    EXPECT_EQ(currentSize(tight), (Size{32, 32}));
}
