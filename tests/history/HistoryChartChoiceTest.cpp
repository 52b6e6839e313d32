// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryChartChoice.h"

#include <gtest/gtest.h>

using namespace vekss;

TEST(HistoryChartChoice, AtMostEightKindsHighestLatestFirst) {
    std::vector<RanchHistoryRow> rows(2);
    // Ten animal kinds in the latest row, counts 1 … 10; one more only in the first row.
    for (int kind = 0; kind < 10; ++kind) {
        rows[1].counts[static_cast<std::size_t>(historyKindIndex(0, kind))] =
            static_cast<std::uint16_t>(kind + 1);
    }
    rows[0].counts[static_cast<std::size_t>(historyKindIndex(0, 15))] = 30;
    rows[1].counts[static_cast<std::size_t>(historyKindIndex(2, 4))] = 2;
    HistoryChartChoice choice;
    choice.reset(rows);

    EXPECT_EQ(choice.shownKinds(0), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(choice.listOrder(0).size(), 19u);
    EXPECT_EQ(choice.listOrder(0)[8], 1);
    // No room for a ninth; room again once one is hidden.
    EXPECT_FALSE(choice.setShown(0, 15, true));
    EXPECT_FALSE(choice.isShown(0, 15));
    EXPECT_TRUE(choice.setShown(0, 9, false));
    EXPECT_TRUE(choice.setShown(0, 15, true));
    EXPECT_EQ(choice.shownCount(0), 8);
    // A kind that appears in no photo is not shown at first; the other categories keep theirs.
    EXPECT_TRUE(choice.shownKinds(1).empty());
    EXPECT_EQ(choice.shownKinds(2), (std::vector<int>{4}));
    EXPECT_FALSE(choice.setShown(3, 0, true));
    EXPECT_FALSE(choice.setShown(0, 19, true));
    // A fresh history starts from its own counts.
    choice.reset({});
    EXPECT_EQ(choice.shownCount(0), 0);
}
