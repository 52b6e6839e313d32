// SPDX-License-Identifier: GPL-3.0-or-later
#include "frames/FrameSelection.h"
#include "archive/ResourceArchive.h"
#include "frames/FrameCanvases.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"

#include "support/BuiltArchives.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vekss;

namespace {

// Checks how a frame is picked from a list, previewed and handed over. select builds the preview
// for a list position, setPreviewComment redraws it with text, accept settles on the selected
// frame with its comment, and takeChoice gives the finished canvases away once. accept refuses
// unless the last select succeeded. Expected pictures are built separately with buildFrameCanvases
// from the same archive and compared pixel by pixel.
const ResourceArchive& common() {
    return vekss::testing::builtCommonArchive();
}

bool samePixels(const DibCanvas& a, const DibCanvas& b) {
    const RasterImage& x = *a.image();
    const RasterImage& y = *b.image();
    return x.width() == y.width() && x.height() == y.height() &&
           std::memcmp(x.pixels(), y.pixels(),
                       static_cast<std::size_t>(x.rowBytes()) *
                           static_cast<std::size_t>(x.height())) == 0;
}

} // namespace

TEST(FrameSelection, GuidanceAndChoosing) {
    std::vector<FrameEntry> list = readFrameList(common());
    // Three entries are needed: one with a box, one without, and one to break.
    ASSERT_GE(list.size(), 3u);
    // Make entry 0 a frame with a 20 × 2 box, keep one without a box, and break one.
    list[0].commentChars = 20;
    list[0].commentLines = 2;
    int plain = -1;
    for (const FrameEntry& entry : list) {
        if (entry.commentAllowed == 0) {
            plain = entry.index;
        }
    }
    ASSERT_GE(plain, 0);
    // Picks an entry that is neither 0 nor the plain one: 2 when plain is 1, otherwise 1.
    const int broken = plain == 1 ? 2 : 1;
    list[static_cast<std::size_t>(broken)].pictureEntry = "P_NOWHERE";

    FrameSelection selection(common(), list);
    EXPECT_EQ(selection.selected(), -1);
    EXPECT_FALSE(selection.canChoose());
    // Nothing has been selected yet, so there is no frame to accept.
    EXPECT_FALSE(selection.accept("x"));

    ASSERT_TRUE(selection.select(0));
    // The numbers in the text come from commentChars and commentLines, set to 20 and 2 above.
    EXPECT_EQ(selection.guidance(), "コメントを入れることができます。(20文字2行 程度)");
    EXPECT_TRUE(selection.commentEnabled());
    ASSERT_NE(selection.previewMask(), nullptr);

    ASSERT_TRUE(selection.select(plain));
    EXPECT_EQ(selection.guidance(), "コメントを入れることはできません。");
    EXPECT_FALSE(selection.commentEnabled());
    EXPECT_TRUE(selection.canChoose());

    // A frame whose picture is missing: no preview, no guidance, cannot be chosen.
    EXPECT_FALSE(selection.select(broken));
    EXPECT_FALSE(selection.canChoose());
    EXPECT_FALSE(selection.commentEnabled());
    EXPECT_EQ(selection.guidance(), "");
    // The plain frame selected before had a preview. A failed select must clear it, or the old
    // picture would stay on show for a frame that cannot be chosen.
    EXPECT_EQ(selection.previewMask(), nullptr);
    EXPECT_FALSE(selection.accept("x"));
    EXPECT_FALSE(selection.select(-1));
    EXPECT_FALSE(selection.select(static_cast<int>(list.size())));

    // Nothing selectable in an empty list.
    FrameSelection empty(common(), {});
    EXPECT_FALSE(empty.select(0));
    EXPECT_FALSE(empty.accept(""));
}

TEST(FrameSelection, ChosenFrameCarriesTheComment) {
    const std::vector<FrameEntry> list = readFrameList(common());
    ASSERT_NE(list[0].commentAllowed, 0);
    FrameSelection selection(common(), list);
    ASSERT_TRUE(selection.select(0));
    std::unique_ptr<DibCanvas> plainPaint, plainMask;
    // A null comment pointer builds the frame without text. These canvases are the reference for
    // the rest of the test.
    ASSERT_TRUE(buildFrameCanvases(common(), list[0], plainPaint, plainMask, nullptr));
    EXPECT_TRUE(samePixels(*selection.previewPaint(), *plainPaint));

    ASSERT_TRUE(selection.accept("ようこそ\r\n牧場へ"));
    EXPECT_EQ(selection.chosenIndex(), 0);
    EXPECT_TRUE(selection.chosenAllowsComment());
    FrameChoice choice = selection.takeChoice();
    ASSERT_NE(choice.paint, nullptr);
    ASSERT_NE(choice.mask, nullptr);
    // The comment changes the paint canvas and leaves the mask alone.
    EXPECT_FALSE(samePixels(*choice.paint, *plainPaint));
    EXPECT_TRUE(samePixels(*choice.mask, *plainMask));
    EXPECT_EQ(choice.index, 0);
    EXPECT_TRUE(choice.commentAllowed);
    // Handed over: the selection keeps nothing of it.
    EXPECT_EQ(selection.takeChoice().mask, nullptr);

    // A missing comment box still gives the frame, without the comment.
    std::vector<FrameEntry> noBox = list;
    // The picture is still there and only the layout entry is missing. applyFrame refuses such an
    // entry when it allows a comment, whereas accept succeeds here and leaves the text out.
    noBox[0].layoutEntry = "H_NOWHERE";
    FrameSelection withoutBox(common(), noBox);
    ASSERT_TRUE(withoutBox.select(0));
    ASSERT_TRUE(withoutBox.accept("ようこそ"));
    EXPECT_TRUE(samePixels(*withoutBox.takeChoice().paint, *plainPaint));
}

TEST(FrameSelection, PreviewGeometry) {
    struct Case {
        int w, h;
        Rect expected;
    };
    // The preview keeps the 480:272 shape and is centred. For 240 x 240 the width decides: 240 *
    // 272 / 480 = 136 high, with (240 - 136) / 2 = 52 above it. For 300 x 100 the height decides:
    // 100 * 480 / 272 gives 176 wide, with (300 - 176) / 2 = 62 to the left. An area without width
    // gives an empty rectangle.
    for (const Case& c : {Case{240, 240, {0, 52, 240, 188}}, Case{480, 272, {0, 0, 480, 272}},
                          Case{300, 100, {62, 0, 238, 100}}, Case{0, 100, {}}}) {
        EXPECT_EQ(framePreviewRect(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

TEST(FrameSelection, PreviewShowsTheBackgroundThroughTheWindow) {
    const std::vector<FrameEntry> list = readFrameList(common());
    FrameSelection selection(common(), list);
    ASSERT_TRUE(selection.select(0));
    PngImage target;
    ASSERT_TRUE(target.create(PixelFormat::Rgb, 240, 240, 8));
    const std::uint32_t background = 0x00C0A080; // b=0xC0, g=0xA0, r=0x80
    fillRect(target, {0, 0, 240, 240}, background);
    drawFramePreview(target, *selection.previewMask(), *selection.previewPaint());
    // Above and below the 240 × 136 preview the background is untouched.
    const std::uint8_t* above = target.pixels() + 10 * target.rowBytes() + 100 * 3;
    EXPECT_EQ(above[0], 0xC0);
    EXPECT_EQ(above[2], 0x80);
    // The middle of the frame's window shows the background, nearly unchanged.
    const std::uint8_t* middle = target.pixels() + 120 * target.rowBytes() + 120 * 3;
    // The tolerance of 8 allows for the small change that drawing the preview may make even inside
    // the window.
    EXPECT_NEAR(middle[0], 0xC0, 8);
    EXPECT_NEAR(middle[1], 0xA0, 8);
    EXPECT_NEAR(middle[2], 0x80, 8);
    // The frame's own picture covers the preview's top-left corner.
    const std::uint8_t* corner = target.pixels() + 53 * target.rowBytes() + 1 * 3;
    // One differing byte is enough to show that the frame was drawn here.
    EXPECT_FALSE(corner[0] == 0xC0 && corner[1] == 0xA0 && corner[2] == 0x80);
}

TEST(FrameSelection, PreviewShowsTheTypedComment) {
    std::vector<FrameEntry> list = readFrameList(common());
    ASSERT_NE(list[0].commentAllowed, 0);
    int plain = -1;
    for (const FrameEntry& entry : list) {
        // Ends up with the last frame that has no comment box, or -1 if there is none.
        plain = entry.commentAllowed == 0 ? entry.index : plain;
    }
    ASSERT_GE(plain, 0);
    FrameSelection selection(common(), list);
    ASSERT_TRUE(selection.select(0));
    const std::string comment = "ようこそ\r\n牧場へ";
    ASSERT_TRUE(selection.setPreviewComment(comment));
    std::unique_ptr<DibCanvas> paint, mask;
    ASSERT_TRUE(buildFrameCanvases(common(), list[0], paint, mask, &comment));
    // What the chosen frame will show.
    EXPECT_TRUE(samePixels(*selection.previewPaint(), *paint));
    EXPECT_TRUE(samePixels(*selection.previewMask(), *mask));
    ASSERT_TRUE(selection.accept(comment));
    // The accepted frame must match what the preview showed for the same comment.
    EXPECT_TRUE(samePixels(*selection.takeChoice().paint, *paint));

    // Emptied again: the frame alone.
    std::unique_ptr<DibCanvas> plainPaint, plainMask;
    ASSERT_TRUE(buildFrameCanvases(common(), list[0], plainPaint, plainMask, nullptr));
    ASSERT_TRUE(selection.setPreviewComment(""));
    // The earlier text is gone, so each preview is built from the bare frame and not drawn over
    // the last one.
    EXPECT_TRUE(samePixels(*selection.previewPaint(), *plainPaint));
    // A frame without a comment box, or nothing selected, keeps its preview.
    ASSERT_TRUE(selection.select(plain));
    EXPECT_FALSE(selection.setPreviewComment(comment));
    // The failed select leaves nothing selected, which sets up the second refusal below.
    ASSERT_FALSE(selection.select(-1));
    EXPECT_FALSE(selection.setPreviewComment(comment));
}
