// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/ProfileSheet.h"
#include "archive/ResourceArchive.h"
#include "capwriter/CaptureWriter.h"
#include "support/TempFolder.h"

#include "support/BuiltArchives.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>

using namespace vekss;

namespace {

// Builds profile sheets from made-up ranches and checks their layout, redraws, custom selection,
// PNG output and artwork errors. The usual path is ranchWith, which encodes items into a payload
// and parses it, then ProfileSheet::build with an archive and that ranch, then checks through the
// sheet's getters. The sheet and the ranch share state: design and name choices made on the sheet
// are read back from the ranch. The tests therefore declare the ranch before the sheet, so that it
// is destroyed after it.
const ResourceArchive& common() {
    return vekss::testing::builtCommonArchive();
}

// A ranch with the first `animals` animal kinds, `dogs` dog kinds and `crops` crop kinds,
// kind i having i + 1 items.
std::unique_ptr<RanchData> ranchWith(int animals, int dogs, int crops) {
    vekss::testing::RanchInfo info;
    info.name = "ハナコ";
    info.nickname = "ハナ";
    auto add = [&](int category, int count) {
        const auto table = kindCatalogue(category);
        for (int k = 0; k < count; ++k) {
            for (int n = 0; n <= k; ++n) {
                // The last digit of the item code is not part of the kind: code / 10 gives
                // kindCode back. The second value cycles through 0 to 4, so the sixth item of a
                // kind repeats the first one's.
                info.items.push_back({static_cast<std::int16_t>(
                                          table[static_cast<std::size_t>(k)].kindCode * 10 + 3),
                                      static_cast<std::uint8_t>(n % 5)});
            }
        }
    };
    add(0, animals);
    add(1, dogs);
    add(2, crops);
    const auto payload = vekss::testing::buildRanchPayload(info);
    auto ranch = std::make_unique<RanchData>();
    ranch->parse(payload.data(), payload.size());
    return ranch;
}

} // namespace

TEST(ProfileSheet, BodyCellFollowsTheRows) {
    struct Case {
        int animals, cell;
    };
    // The cases sit on the edges of the bands: 5 rows still give cell 4 while 6 give 3, and 13
    // still give 2 while 14 give 1. An empty category also builds, with 0 rows and cell 4.
    for (const Case& c :
         {Case{0, 4}, Case{5, 4}, Case{6, 3}, Case{8, 2}, Case{13, 2}, Case{14, 1}}) {
        auto ranch = ranchWith(c.animals, 0, 0);
        ProfileSheet sheet;
        ASSERT_TRUE(sheet.build(&common(), ranch.get())) << sheet.missingArtwork();
        // A fresh ranch shows category 0 in one column, so each animal kind takes one row.
        EXPECT_EQ(sheet.rows(), c.animals);
        EXPECT_EQ(sheet.panelKind(), c.cell) << c.animals;
        EXPECT_EQ(sheet.sheet().width(), 360);
    }
}

TEST(ProfileSheet, CropsUseTwoColumnsAndLayersRedrawOnlyWhenNeeded) {
    auto ranch = ranchWith(3, 2, 7);
    ProfileSheet sheet;
    ASSERT_TRUE(sheet.build(&common(), ranch.get()));
    // The draws made by build are the baseline; the checks below look at the difference from it.
    const int afterBuild = sheet.panelDraws();
    sheet.setCategory(1); // dogs: 2 rows, the same band as 3 animals
    EXPECT_EQ(sheet.panelDraws(), afterBuild);
    sheet.setCategory(2);
    EXPECT_EQ(sheet.columns(), 2);
    // Seven crops in two columns need (7 + 1) / 2 = 4 rows. That is still the band of cell 4, so
    // the panel drawn for 3 animals is kept.
    EXPECT_EQ(sheet.rows(), 4);
    EXPECT_EQ(sheet.panelKind(), 4);
    EXPECT_EQ(sheet.panelDraws(), afterBuild);
    sheet.setDesign(1); // a new design always redraws the panel
    EXPECT_EQ(sheet.panelDraws(), afterBuild + 1);
    // The sheet writes the choice through to the ranch it was built from.
    EXPECT_EQ(ranch->design(), 1);
    sheet.setUseName(false);
    EXPECT_FALSE(ranch->useName());
}

TEST(ProfileSheet, CustomSelection) {
    auto ranch = ranchWith(19, 13, 14);
    ProfileSheet sheet;
    ASSERT_TRUE(sheet.build(&common(), ranch.get()));
    // 19 + 13 + 14 = 46: entries run through the categories in order, animals at 0 to 18, dogs at
    // 19 to 31 and crops at 32 to 45.
    ASSERT_EQ(sheet.entries().size(), 46u);
    sheet.setCategory(3);
    sheet.beginCustomEdit();
    // Even indexes 0 to 36 take 10 animals, 6 dogs and 3 crops, which reaches the limit of 19
    // exactly. The question is asked before each selection, so it must still be true ahead of the
    // 19th.
    for (int i = 0; i < 19; ++i) {
        EXPECT_TRUE(sheet.canSelectMore());
        sheet.setEntrySelected(i * 2, true);
    }
    EXPECT_FALSE(sheet.canSelectMore());
    EXPECT_EQ(sheet.liveSelectedCount(), 19);
    EXPECT_EQ(sheet.rows(), 19);
    EXPECT_EQ(sheet.panelKind(), 1);
    // Cancelling returns to the saved selection. Nothing has been committed yet, so no rows are
    // left.
    sheet.cancelCustomEdit();
    EXPECT_EQ(sheet.rows(), 0);
    sheet.beginCustomEdit();
    sheet.setEntrySelected(0, true);
    sheet.setEntrySelected(45, true); // a crop among animals: one column still
    sheet.commitCustomEdit();
    // Committing makes the live selection the saved one, here entries 0 and 45.
    EXPECT_EQ(sheet.savedSelectedCount(), 2);
    EXPECT_EQ(sheet.columns(), 1);
}

TEST(ProfileSheet, WrittenPictureIsTransparentWhereTheSheetIsEmpty) {
    auto ranch = ranchWith(4, 1, 0);
    ProfileSheet sheet;
    ASSERT_TRUE(sheet.build(&common(), ranch.get()));
    vekss::testing::TempFolder dir;
    for (std::uint32_t background : {0x00FFFFFFu, 0x00000000u}) {
        const std::string path = dir.file("sheet.png");
        ASSERT_TRUE(sheet.writePicture(path, background).ok());
        std::FILE* file = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
        EXPECT_EQ(png_get_bit_depth(png, info), 8);
        png_color_16p trns = nullptr;
        ASSERT_TRUE(png_get_tRNS(png, info, nullptr, nullptr, &trns));
        EXPECT_EQ(trns->red, background & 0xFF);
        png_bytepp rows = png_get_rows(png, info);
        const RasterImage& image = *sheet.sheet().image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const std::uint8_t* s =
                    image.pixels() + static_cast<std::size_t>(y) * image.rowBytes() + x * 3;
                const std::uint8_t* f = rows[y] + x * 3;
                const bool empty = s[0] == 0xFF && s[1] == 0 && s[2] == 0xFF;
                const bool transparent = f[0] == (background & 0xFF) &&
                                         f[1] == (background & 0xFF) && f[2] == (background & 0xFF);
                if (empty) {
                    ASSERT_TRUE(transparent) << x << "," << y;
                } else {
                    ASSERT_EQ(f[0], s[2]);
                }
            }
        }
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
    }
    EXPECT_FALSE(sheet.writePicture(dir.file("missing/sheet.png"), 0).ok());
}

TEST(ProfileSheet, MissingArtworkIsNamed) {
    auto ranch = ranchWith(1, 0, 0);
    ResourceArchive empty;
    // This archive opens without error but lacks the sheet's artwork, so the failure comes from
    // build and not from opening.
    ASSERT_TRUE(empty.open(VEKSS_TEST_ARCHIVE));
    ProfileSheet sheet;
    EXPECT_FALSE(sheet.build(&empty, ranch.get()));
    EXPECT_NE(sheet.missingArtwork().find("Common.dlz"), std::string::npos);
    EXPECT_FALSE(sheet.isBuilt());
    sheet.setCategory(2); // nothing happens on an empty sheet
    EXPECT_FALSE(sheet.build(&common(), nullptr));
    // A ranch that has parsed no payload is refused just like a null one.
    RanchData noData;
    EXPECT_FALSE(sheet.build(&common(), &noData));
}

TEST(ProfileSheet, TheArchiveWithoutArtworkIsNamed) {
    const ResourceArchive notFound; // never opened: as when the file is not there
    auto ranch = ranchWith(2, 0, 0);
    ranch->setDesign(1);
    ProfileSheet sheet;
    // Design 1 takes its artwork from the archive given here, so build fails although the common
    // archive is complete.
    sheet.provideDesignArt(1, ProfileDesignArt::fromArchive(notFound));
    EXPECT_FALSE(sheet.build(&common(), ranch.get()));
    EXPECT_EQ(sheet.artworkProblem().fileName, "zp_prof_b.dlz");
    EXPECT_EQ(sheet.artworkProblem().state, ArchiveState::Missing);
    EXPECT_NE(sheet.missingArtwork().find("zp_prof_b.dlz"), std::string::npos);

    // A design change to a missing archive empties the sheet and names that archive; the
    // other design draws again.
    ranch->setDesign(0);
    ASSERT_TRUE(sheet.build(&common(), ranch.get()));
    // A successful build also clears the problem left by the failed one.
    EXPECT_EQ(sheet.artworkProblem().state, ArchiveState::Ok);
    sheet.provideDesignArt(1, ProfileDesignArt::fromArchive(notFound));
    sheet.setDesign(1);
    EXPECT_FALSE(sheet.isBuilt());
    EXPECT_FALSE(sheet.sheet().hasPicture());
    EXPECT_EQ(sheet.artworkProblem().fileName, "zp_prof_b.dlz");

    ResourceArchive withoutProfileCells;
    ASSERT_TRUE(withoutProfileCells.open(VEKSS_TEST_ARCHIVE));
    EXPECT_FALSE(sheet.build(&withoutProfileCells, ranch.get()));
    EXPECT_EQ(sheet.artworkProblem().fileName, "Common.dlz");
    // An archive that opens but lacks the cells counts as Damaged, while a null archive below
    // counts as Missing.
    EXPECT_EQ(sheet.artworkProblem().state, ArchiveState::Damaged);
    EXPECT_FALSE(sheet.build(nullptr, ranch.get()));
    EXPECT_EQ(sheet.artworkProblem().state, ArchiveState::Missing);
}
