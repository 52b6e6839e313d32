// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/ProfileExportModel.h"
#include "TestRanch.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "support/BuiltArchives.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace vekss;

namespace {

const ResourceArchive* common() {
    return &vekss::testing::builtCommonArchive();
}

// Binary mode keeps the bytes as they are on disk, which the comparison of whole PNG files needs.
// A file that cannot be opened reads as an empty string, so callers first assert that the write
// succeeded.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Packs the first three stored bytes of a pixel in memory order, the first one highest: bytes C0
// D0 E0 give 0x00C0D0E0. The fourth byte of an Rgba pixel counts only towards the step from pixel
// to pixel and is left out of the result.
std::uint32_t pixelAt(const RasterImage& image, int x, int y) {
    const std::uint8_t* p =
        image.pixels() + static_cast<std::size_t>(y) * image.rowBytes() +
        static_cast<std::size_t>(x) * (image.format() == PixelFormat::Rgba ? 4 : 3);
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

} // namespace

// The suffix is appended to the path as given, so an empty path leaves just the suffix.
TEST(ProfileExportModel, ProposedPathIsBesideTheCapture) {
    EXPECT_EQ(ProfileExportModel::proposedPath("/cap/PIC"), "/cap/PIC_Profile.png");
    EXPECT_EQ(ProfileExportModel::proposedPath(""), "_Profile.png");
}

TEST(ProfileExportModel, ChoicesLiveInTheRanchAndTheBackgroundStartsWhite) {
    auto ranch = vekss::testing::ranchWithKinds(4, 2, 3);
    {
        // The inner scope destroys this model before the ranch is checked, so the values found
        // afterwards can only have been stored in the ranch.
        ProfileExportModel model;
        ASSERT_TRUE(model.open(common(), ranch.get(), "/tmp/x.png"));
        EXPECT_EQ(model.design(), 0);
        EXPECT_TRUE(model.useName());
        EXPECT_EQ(model.category(), 0);
        EXPECT_FALSE(model.customSettingsEnabled());
        EXPECT_EQ(model.backgroundColour(), 0x00FFFFFFu);
        EXPECT_TRUE(model.setDesign(1));
        EXPECT_FALSE(model.setDesign(1)); // unchanged: no redraw
        // An index outside the two designs is refused and leaves design 1 in force, as the check
        // on the ranch after this block confirms.
        EXPECT_FALSE(model.setDesign(2));
        EXPECT_TRUE(model.setUseName(false));
        EXPECT_TRUE(model.setCategory(3));
        EXPECT_TRUE(model.customSettingsEnabled());
        model.setBackgroundIndex(1);
        EXPECT_EQ(model.backgroundColour(), 0x00000000u);
    }
    EXPECT_EQ(ranch->design(), 1);
    EXPECT_FALSE(ranch->useName());
    EXPECT_EQ(ranch->category(), 3);
    // A second model on the same ranch takes up its design, name and category choices. The
    // background index belongs to the model, so it is back at 0 although the first model had set
    // 1.
    ProfileExportModel again;
    ASSERT_TRUE(again.open(common(), ranch.get(), "/tmp/x.png"));
    EXPECT_EQ(again.design(), 1);
    EXPECT_FALSE(again.useName());
    EXPECT_EQ(again.category(), 3);
    EXPECT_TRUE(again.customSettingsEnabled());
    EXPECT_EQ(again.backgroundIndex(), 0);
    EXPECT_EQ(again.sheet().rows(), 0); // custom with nothing selected: an empty sheet
    EXPECT_EQ(again.sheet().columns(), 1);
}

TEST(ProfileExportModel, WithoutRanchDataThereIsNothingToWrite) {
    RanchData empty;
    // The cast gives both list elements the type RanchData*; a bare nullptr would stop the list's
    // type from being deduced.
    for (RanchData* ranch : {static_cast<RanchData*>(nullptr), &empty}) {
        ProfileExportModel model;
        EXPECT_FALSE(model.open(common(), ranch, "/tmp/none.png"));
        EXPECT_FALSE(model.hasPicture());
        EXPECT_TRUE(model.setCategory(2)); // kept in the ranch, if any; nothing breaks
        // Having nothing to write is reported as its own status, apart from Failed, which stands
        // for a write that was tried.
        EXPECT_EQ(model.writeSheet().status, ProfileExportModel::WriteResult::Status::NoPicture);
    }
}

TEST(ProfileExportModel, PreviewShowsTheSheetOnItsBackgroundUnscaled) {
    auto ranch = vekss::testing::ranchWithKinds(3, 0, 0);
    ProfileExportModel model;
    ASSERT_TRUE(model.open(common(), ranch.get(), ""));
    // This reference is used across all the cases below, so changing the background or drawing the
    // preview must not replace the sheet's image.
    const RasterImage& sheet = *model.sheet().sheet().image();
    // Three different bytes, so swapped colour channels would show; the value also differs from
    // both backgrounds.
    const std::uint32_t face = 0x00C0D0E0;
    struct Case {
        int width, height, background;
    };
    // The first case leaves a margin of face colour right of and below the sheet, the second cuts
    // the sheet off, and the third repeats the first on the other background.
    for (const Case& c : {Case{sheet.width() + 40, sheet.height() + 30, 0},
                          Case{sheet.width() / 2, sheet.height() / 3, 0},
                          Case{sheet.width() + 40, sheet.height() + 30, 1}}) {
        model.setBackgroundIndex(c.background);
        const std::uint32_t background = model.backgroundColour();
        DibCanvas canvas;
        ASSERT_TRUE(model.drawPreview(canvas, c.width, c.height, face));
        ASSERT_EQ(canvas.width(), c.width);
        ASSERT_EQ(canvas.height(), c.height);
        const RasterImage& shown = *canvas.image();
        int faceSeen = 0, sheetSeen = 0;
        for (int y = 0; y < c.height; y += 3) {
            for (int x = 0; x < c.width; x += 3) {
                const std::uint32_t got = pixelAt(shown, x, y);
                if (x >= sheet.width() || y >= sheet.height()) {
                    ASSERT_EQ(got, face) << x << "," << y;
                    continue;
                }
                // The sheet itself must still hold its magenta here: the background is put in only
                // on the preview canvas. Inside the sheet, faceSeen counts these magenta pixels
                // and sheetSeen the rest.
                const std::uint32_t own = pixelAt(sheet, x, y);
                // Transparent (magenta) parts of the sheet show the background it is written
                // with.
                ASSERT_EQ(got, own == 0x00FF00FFu ? background : own) << x << "," << y;
                (own == 0x00FF00FFu ? faceSeen : sheetSeen)++;
            }
        }
        // Without both counts above zero, the loop could pass having compared only one kind of
        // pixel.
        EXPECT_GT(sheetSeen, 0);
        EXPECT_GT(faceSeen, 0);
    }
    DibCanvas none;
    EXPECT_FALSE(model.drawPreview(none, 0, 10, face));
}

// The preview control is sized so that the sheet's last device pixels stay inside it however
// the screen is scaled, and not a unit larger.
TEST(ProfileExportModel, PreviewExtentHoldsTheWholeSheetAtAnyScale) {
    auto ranch = vekss::testing::ranchWithKinds(19, 0, 0);
    ProfileExportModel model;
    ASSERT_TRUE(model.open(common(), ranch.get(), ""));
    const RasterImage& sheet = *model.sheet().sheet().image();
    EXPECT_EQ(model.previewExtent(1), (ProfileExportModel::Extent{sheet.width(), sheet.height()}));
    // The ratio is device pixels per unit, and the extent is the pixel count divided by it,
    // rounded up. For 100 pixels at 1.5 that is 67 units: 67 cover 100.5 pixels, while 66 cover
    // only 99.
    for (const double ratio : {1.25, 1.5, 2.0, 3.0}) {
        const ProfileExportModel::Extent extent = model.previewExtent(ratio);
        for (const auto& [units, pixels] :
             {std::pair{extent.width, sheet.width()}, std::pair{extent.height, sheet.height()}}) {
            EXPECT_GE(units * ratio, pixels) << ratio;
            EXPECT_LT((units - 1) * ratio, pixels) << ratio;
        }
    }
    // A ratio that is zero, negative or not a number cannot be divided by usefully, so it counts
    // as 1.
    for (const double unusable : {0.0, -2.0, std::nan("")}) {
        EXPECT_EQ(model.previewExtent(unusable), model.previewExtent(1));
    }
    ProfileExportModel none;
    EXPECT_FALSE(none.open(common(), nullptr, ""));
    EXPECT_EQ(none.previewExtent(2), ProfileExportModel::Extent{});
}

TEST(ProfileExportModel, WritesWhatTheSheetBuiltWithTheSameChoicesWrites) {
    // The window changes its choices one by one; the command line builds with them set.
    vekss::testing::TempFolder dir;
    auto ranch = vekss::testing::ranchWithKinds(6, 4, 5);
    ProfileExportModel model;
    ASSERT_TRUE(model.open(common(), ranch.get(), dir.file("window.png")));
    model.setCategory(2);
    model.setDesign(1);
    model.setUseName(false);
    model.setBackgroundIndex(1);
    EXPECT_FALSE(model.outputExists());
    const auto result = model.writeSheet();
    ASSERT_EQ(result.status, ProfileExportModel::WriteResult::Status::Written)
        << result.failure.detail;
    EXPECT_EQ(result.message,
              "ファイル保存成功したよ。\nがんばったよ、ぼく。\nもっと褒めてくれてもいいんだよ？");
    EXPECT_TRUE(model.outputExists());

    // The model keeps its choices in the ranch it was given, so the direct build needs a ranch of
    // its own, with the same kinds and the choices set before build.
    auto fresh = vekss::testing::ranchWithKinds(6, 4, 5);
    fresh->setCategory(2);
    fresh->setDesign(1);
    fresh->setUseName(false);
    ProfileSheet sheet;
    ASSERT_TRUE(sheet.build(common(), fresh.get()));
    // Black is the colour that background index 1 selects in the model.
    ASSERT_TRUE(sheet.writePicture(dir.file("direct.png"), 0x00000000).ok());
    // Equal bytes, not just equal pixels: nothing that varies from one write to the next, such as
    // a time, may go into the PNG.
    EXPECT_EQ(readFile(dir.file("window.png")), readFile(dir.file("direct.png")));
}

TEST(ProfileExportModel, FailedWriteNamesThePathAndAnExistingFileIsAskedAbout) {
    vekss::testing::TempFolder dir;
    auto ranch = vekss::testing::ranchWithKinds(2, 0, 0);
    ProfileExportModel model;
    // Opening succeeds although the folder does not exist; the output path matters only once the
    // sheet is written.
    ASSERT_TRUE(model.open(common(), ranch.get(), dir.file("missing/sheet.png")));
    const auto result = model.writeSheet();
    EXPECT_EQ(result.status, ProfileExportModel::WriteResult::Status::Failed);
    EXPECT_EQ(result.message, "\"" + dir.file("missing/sheet.png") +
                                  "\"\n保存に失敗しちゃったよ。\nどうしよう・・・。\n\n"
                                  "出力先のフォルダがありません。");

    dir.writeBytes("old.png", "old contents");
    model.setOutputPath(dir.file("old.png"));
    EXPECT_TRUE(model.outputExists());
    EXPECT_EQ(model.overwriteQuestion(),
              dir.file("old.png") + "は\nすでに存在しているよ～\n上書きするかい？");
    // The write replaces the old file without asking, so a caller has to check outputExists and
    // put the question beforehand.
    ASSERT_EQ(model.writeSheet().status, ProfileExportModel::WriteResult::Status::Written);
    // A PNG file starts with a non-text byte followed by the letters PNG; the old contents would
    // give "ld " here.
    EXPECT_EQ(readFile(dir.file("old.png")).substr(1, 3), "PNG");
}

TEST(ProfileExportModel, DesignsSwitchBackAndForthToTheSamePictures) {
    auto ranch = vekss::testing::ranchWithKinds(5, 2, 0);
    ProfileExportModel model;
    ASSERT_TRUE(model.open(common(), ranch.get(), ""));
    // Fetches the image anew on each call and copies its whole buffer, so a later change of design
    // cannot alter a picture already taken.
    auto pixels = [&] {
        const RasterImage& image = *model.sheet().sheet().image();
        return std::vector<std::uint8_t>(image.pixels(),
                                         image.pixels() + image.rowBytes() * image.height());
    };
    const auto cloth = pixels();
    model.setDesign(1);
    const auto blackboard = pixels();
    EXPECT_NE(blackboard, cloth);
    model.setDesign(0);
    EXPECT_EQ(pixels(), cloth);
    // The second switch to design 1 shows that drawing design 0 in between left nothing behind.
    model.setDesign(1);
    EXPECT_EQ(pixels(), blackboard);
}
