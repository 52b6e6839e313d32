// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/CustomSelectionModel.h"
#include "TestRanch.h"
#include "profile/ProfileSheet.h"
#include "support/BuiltArchives.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vekss;
using Box = CustomSelectionModel::BoxPicture;

namespace {

// Builds a ranch with the given number of kinds per category, a sheet over it and a selection
// model on that sheet, already opened with begin(). Members are destroyed in reverse order, so the
// model goes before the sheet it was constructed on, and the ranch that the sheet was built from
// goes last. Keep the declarations in this order.
struct Fixture {
    std::unique_ptr<RanchData> ranch;
    ProfileSheet sheet;
    CustomSelectionModel model{sheet};

    Fixture(int animals, int dogs, int crops)
        : ranch(vekss::testing::ranchWithKinds(animals, dogs, crops)) {
        // Category 3 is the custom selection. Choosing it before build() makes the sheet show the
        // ticked kinds, which is what the tests read through sheet.rows().
        ranch->setCategory(3);
        EXPECT_TRUE(sheet.build(&vekss::testing::builtCommonArchive(), ranch.get()))
            << sheet.missingArtwork();
        model.begin();
    }

    // Counts the rows whose box is greyed; each comparison adds 1 or 0.
    int greyed() const {
        int n = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            n += model.boxPicture(row) == Box::Greyed;
        }
        return n;
    }
};

// Returns a copy, so a picture taken before a redraw can still be compared afterwards. It takes
// whole rows of rowBytes(), and a change of height shows as a different length.
std::vector<std::uint8_t> pixelsOf(const ProfileSheet& sheet) {
    const RasterImage& image = *sheet.sheet().image();
    const auto* p = image.pixels();
    return {p, p + static_cast<std::size_t>(image.rowBytes()) * image.height()};
}

} // namespace

// The limit is 19 kinds, or the number of kinds if that is smaller. 19 + 6 kinds give 25 rows, so
// 19 are ticked and 6 greyed; 7 kinds are all ticked and none is greyed.
TEST(CustomSelectionModel, SelectAllStopsAtTheLimit) {
    struct Case {
        int animals, dogs, crops;
        const char* before;
        const char* after;
        int ticked, greyed;
    };
    for (const Case& c :
         {Case{19, 6, 0, " 0/19", "19/19", 19, 6}, Case{7, 0, 0, " 0/ 7", " 7/ 7", 7, 0},
          Case{19, 13, 14, " 0/19", "19/19", 19, 27}, Case{0, 0, 1, " 0/ 1", " 1/ 1", 1, 0}}) {
        SCOPED_TRACE(c.before);
        Fixture f(c.animals, c.dogs, c.crops);
        const int kinds = c.animals + c.dogs + c.crops;
        ASSERT_EQ(f.model.rowCount(), kinds);
        EXPECT_EQ(f.model.countText(), c.before);
        EXPECT_TRUE(f.model.selectAllEnabled());
        EXPECT_FALSE(f.model.clearEnabled());
        EXPECT_EQ(f.greyed(), 0);

        // The result lists the rows that this call ticked. Nothing was ticked before, so its size
        // equals the whole selection.
        const std::vector<int> ticked = f.model.selectAll();
        EXPECT_EQ(static_cast<int>(ticked.size()), c.ticked);
        EXPECT_EQ(f.model.countText(), c.after);
        // Rows are filled from the top, so the ticked ones are exactly rows 0 to c.ticked - 1.
        for (int row = 0; row < kinds; ++row) {
            EXPECT_EQ(f.model.isTicked(row), row < c.ticked) << row;
        }
        EXPECT_EQ(f.greyed(), c.greyed);
        EXPECT_FALSE(f.model.selectAllEnabled());
        EXPECT_TRUE(f.model.clearEnabled());
        EXPECT_EQ(f.sheet.rows(), c.ticked); // the sheet shows the live selection

        EXPECT_EQ(static_cast<int>(f.model.clearAll().size()), c.ticked);
        EXPECT_EQ(f.model.countText(), c.before);
        EXPECT_EQ(f.greyed(), 0);
        EXPECT_EQ(f.sheet.rows(), 0);
    }
}

TEST(CustomSelectionModel, RowsFollowTheSheetsSortedOrder) {
    Fixture f(3, 1, 2);
    const auto rows = f.model.rows();
    // The loop below indexes the six expected pairs by the size of rows, so a longer list has to
    // stop the test here.
    ASSERT_EQ(rows.size(), 6u);
    // Larger counts first; equal counts keep animals, dogs, crops order.
    const std::pair<const char*, int> expected[] = {{"ニワトリ", 3}, {"ウサギ", 2},
                                                    {"ダイコン", 2}, {"マーモット", 1},
                                                    {"テリア", 1},   {"カブ", 1}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i].first) << i;
        EXPECT_EQ(rows[i].count, expected[i].second) << i;
        EXPECT_FALSE(rows[i].ticked);
    }
}

// Two ticks near the end use up 2 of the 19 places. Select all then fills the remaining 17 from
// the top, rows 0 to 16, and reports only those; row 17 stays unticked although it comes before
// the ticked rows 22 and 24.
TEST(CustomSelectionModel, SelectAllCountsKindsAlreadyTicked) {
    Fixture f(19, 6, 0);
    f.model.setTicked(24, true);
    f.model.setTicked(22, true);
    const std::vector<int> ticked = f.model.selectAll();
    EXPECT_EQ(ticked.size(), 17u);
    EXPECT_EQ(ticked.back(), 16);
    EXPECT_TRUE(f.model.isTicked(24) && f.model.isTicked(22));
    EXPECT_FALSE(f.model.isTicked(17));
    EXPECT_EQ(f.model.countText(), "19/19");
}

TEST(CustomSelectionModel, UntickingOneOfNineteenLiftsTheGreyedBoxes) {
    Fixture f(19, 6, 0);
    f.model.selectAll();
    ASSERT_FALSE(f.model.canTick());
    EXPECT_EQ(f.model.boxPicture(20), Box::Greyed);
    EXPECT_EQ(f.model.boxPicture(3), Box::Ticked);
    // A tick beyond the limit is refused and changes nothing.
    EXPECT_FALSE(f.model.setTicked(20, true));
    EXPECT_FALSE(f.model.isTicked(20));
    EXPECT_EQ(f.model.countText(), "19/19");

    // Going from 19 to 18 makes ticking possible again, and the return value reports that switch.
    EXPECT_TRUE(f.model.setTicked(3, false)); // canTick changed: the list is redrawn
    EXPECT_EQ(f.model.countText(), "18/19");
    EXPECT_TRUE(f.model.canTick());
    EXPECT_EQ(f.greyed(), 0);
    EXPECT_EQ(f.model.boxPicture(20), Box::Unticked);
    EXPECT_EQ(f.model.boxPicture(3), Box::Unticked);
    EXPECT_TRUE(f.model.selectAllEnabled());
    EXPECT_TRUE(f.model.setTicked(20, true)); // 19 again: greyed once more
    EXPECT_FALSE(f.model.canTick());
    // 25 rows less 19 ticked leaves 6, and row 3, unticked above, is now one of them.
    EXPECT_EQ(f.greyed(), 6);
}

// A ticked box can be unticked even at the limit. An empty optional means that the click does
// nothing, which happens only for an unticked box while no further tick is allowed.
TEST(CustomSelectionModel, ClickOnABox) {
    struct Case {
        bool ticked, canTick;
        std::optional<bool> after;
    };
    for (const Case& c : {Case{true, true, false}, Case{true, false, false},
                          Case{false, true, true}, Case{false, false, std::nullopt}}) {
        EXPECT_EQ(CustomSelectionModel::tickAfterClick(c.ticked, c.canTick), c.after)
            << c.ticked << c.canTick;
    }
}

TEST(CustomSelectionModel, CancelRestoresTheSavedSelectionAndItsPicture) {
    Fixture f(5, 3, 2);
    f.model.setTicked(0, true);
    f.model.setTicked(4, true);
    f.model.commit();
    EXPECT_EQ(f.sheet.rows(), 2);
    const auto saved = pixelsOf(f.sheet);

    f.model.begin();
    EXPECT_TRUE(f.model.isTicked(0) && f.model.isTicked(4));
    EXPECT_EQ(f.model.countText(), " 2/10");
    // The live selection both loses a saved row and gains others, so cancel() has to undo changes
    // in both directions.
    f.model.setTicked(0, false);
    f.model.selectAll();
    EXPECT_EQ(f.sheet.rows(), 10);
    f.model.cancel();
    EXPECT_EQ(f.sheet.rows(), 2);
    // An equal row count would not reveal a sheet still showing other kinds, so the pixels are
    // compared too.
    EXPECT_EQ(pixelsOf(f.sheet), saved);
    f.model.begin(); // the next opening starts from the saved selection again
    EXPECT_TRUE(f.model.isTicked(0) && f.model.isTicked(4));
    EXPECT_EQ(f.model.countText(), " 2/10");
}

// With 19 of 25 kinds committed, the 6 others must be greyed as soon as the model is opened again,
// before any click.
TEST(CustomSelectionModel, StartsGreyedWhenTheSavedSelectionIsFull) {
    Fixture f(19, 6, 0);
    f.model.selectAll();
    f.model.commit();
    f.model.begin();
    EXPECT_FALSE(f.model.canTick());
    EXPECT_EQ(f.greyed(), 6);
}

TEST(CustomSelectionModel, EmptySheetHasNoRows) {
    ProfileSheet sheet; // never built: no ranch data
    CustomSelectionModel model(sheet);
    model.begin();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.countText(), " 0/ 0");
    EXPECT_FALSE(model.selectAllEnabled());
    EXPECT_TRUE(model.selectAll().empty());
    // Row 3 does not exist here; the call must refuse it rather than index into an empty list.
    EXPECT_FALSE(model.setTicked(3, true));
}
