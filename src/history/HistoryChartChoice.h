// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RanchHistory.h"

#include <array>
#include <vector>

namespace vekss {

// Which kinds of each category the history chart shows: at most kMaxSeries at once; at first
// the kinds with the highest latest count among those the folder's photos hold at all.
class HistoryChartChoice {
public:
    static constexpr int kMaxSeries = 8;

    // Starts every category afresh from rows.
    void reset(const std::vector<RanchHistoryRow>& rows);
    // The kinds of category (indices into its catalogue table), highest latest count first:
    // the order of the list the user picks from.
    const std::vector<int>& listOrder(int category) const;
    bool isShown(int category, int kind) const;
    // The shown kinds in list order.
    std::vector<int> shownKinds(int category) const;
    int shownCount(int category) const;
    // Shows or hides a kind; false, with nothing changed, when that would show more than
    // kMaxSeries or the kind does not exist.
    bool setShown(int category, int kind, bool on);
    // The place 0 … kMaxSeries - 1 a shown kind keeps among the series (its colour and marker
    // follow from it) while it stays shown, so that showing or hiding one kind leaves the
    // others as they look; -1 for a hidden kind.
    int seriesSlot(int category, int kind) const;

private:
    static constexpr int kCategories = 3;
    int freeSlot(int category) const;

    std::array<std::vector<int>, kCategories> order_;
    std::array<std::vector<int>, kCategories> slot_; // by kind; -1 while hidden
};

} // namespace vekss
