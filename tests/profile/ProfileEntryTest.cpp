// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/ProfileEntry.h"
#include "capwriter/CaptureWriter.h"

#include <gtest/gtest.h>

using namespace vekss;

// Entries are sorted by falling count, and ties fall back to animals, dogs, crops. The dog items
// are added before the rabbit ones, so ウサギ ahead of ネコ shows that the order of the items does not
// decide a tie.
TEST(ProfileEntry, SortKeepsCatalogueOrderForEqualCounts) {
    vekss::testing::RanchInfo info;
    // ネコ (dogs) x2, ウサギ x2, カブ (crops) x2, ヤギ x3, マーモット x1
    for (std::int16_t code : {500, 500, 310, 311, 1010, 1011, 350, 351, 352, 300}) {
        info.items.push_back({code, 0xFF});
    }
    const auto payload = vekss::testing::buildRanchPayload(info);
    RanchData ranch;
    ranch.parse(payload.data(), payload.size());
    ranch.setLiveSelected(2, 0, true);
    ranch.commitLiveSelection();

    std::vector<ProfileEntry> entries;
    std::array<int, 4> counts{};
    buildProfileEntries(ranch, entries, counts);
    // Three animal kinds, one dog, one crop, and the one kind in the committed custom selection.
    EXPECT_EQ(counts, (std::array<int, 4>{3, 1, 1, 1}));
    std::vector<std::string_view> order;
    for (const ProfileEntry& entry : entries) {
        order.push_back(entry.counter->kind->name);
        // The name was just added, so size() - 1 is the index of this entry.
        EXPECT_EQ(entry.sortedPosition, order.size() - 1);
    }
    EXPECT_EQ(order,
              (std::vector<std::string_view>{"ヤギ", "ウサギ", "ネコ", "カブ", "マーモット"}));
    EXPECT_EQ(entries[1].orderInCategory, 1); // ウサギ comes after マーモット among animals
    EXPECT_EQ(entries[2].category, 1);
    EXPECT_EQ(entries[2].kindIndex, 12);
}

TEST(ProfileEntry, SheetNumbers) {
    struct Rows {
        int rows, cell;
    };
    // The values sit on both sides of each change: 5 and 6, 7 and 8, 13 and 14 rows.
    for (const Rows& c : {Rows{0, 4}, Rows{5, 4}, Rows{6, 3}, Rows{7, 3}, Rows{8, 2}, Rows{13, 2},
                          Rows{14, 1}, Rows{19, 1}}) {
        EXPECT_EQ(bodyCellForRows(c.rows), c.cell) << c.rows;
    }
    struct Badge {
        int value;
        bool flag;
        int design, cell;
    };
    // The flag has no effect at 98, which still gives 163; at 99 it replaces 164 by 166 or 165,
    // depending on the design.
    for (const Badge& c :
         {Badge{0, false, 0, 160}, Badge{24, false, 0, 160}, Badge{25, false, 0, 161},
          Badge{98, true, 0, 163}, Badge{99, false, 0, 164}, Badge{1000, false, 1, 164},
          Badge{99, true, 0, 166}, Badge{99, true, 1, 165}, Badge{65535, true, 1, 165}}) {
        EXPECT_EQ(badgeCell(c.value, c.flag, c.design), c.cell) << c.value;
    }
    // Digits come lowest first, and only three are kept, so 1000 gives three zeros.
    EXPECT_EQ(countDigits(0), (std::vector<int>{0}));
    EXPECT_EQ(countDigits(7), (std::vector<int>{7}));
    EXPECT_EQ(countDigits(42), (std::vector<int>{2, 4}));
    EXPECT_EQ(countDigits(305), (std::vector<int>{5, 0, 3}));
    EXPECT_EQ(countDigits(1000), (std::vector<int>{0, 0, 0}));
}
