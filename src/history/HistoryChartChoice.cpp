// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryChartChoice.h"

#include <algorithm>

namespace vekss {

namespace {

// Keeps, for each category, a list order and a set of shown flags for the history chart. reset
// fills both from the rows and must run first; until then the lists are empty and setShown refuses
// every kind. The flags are indexed by kind number, not by place in the list, so shownKinds walks
// the order and looks each kind up. The number shown is counted anew from the flags on demand,
// which leaves no separate counter to keep in step.
bool appearsIn(const std::vector<RanchHistoryRow>& rows, int column) {
    return std::any_of(rows.begin(), rows.end(), [column](const RanchHistoryRow& row) {
        return row.counts[static_cast<std::size_t>(column)] > 0;
    });
}

} // namespace

void HistoryChartChoice::reset(const std::vector<RanchHistoryRow>& rows) {
    for (int category = 0; category < kCategories; ++category) {
        auto& order = order_[static_cast<std::size_t>(category)];
        auto& shown = shown_[static_cast<std::size_t>(category)];
        order = kindsByLatestCount(rows, category);
        shown.assign(order.size(), false);
        int count = 0;
        for (const int kind : order) {
            // Going through the kinds in list order gives the places to the highest latest counts.
            // A kind with no positive count in any row is passed over without using up a place:
            // with order 4, 0, 2 and kind 0 absent, 4 and 2 are shown. One that is zero in the
            // latest row but was present earlier still qualifies.
            if (count < kMaxSeries && appearsIn(rows, historyKindIndex(category, kind))) {
                shown[static_cast<std::size_t>(kind)] = true;
                ++count;
            }
        }
    }
}

const std::vector<int>& HistoryChartChoice::listOrder(int category) const {
    // The function returns a reference, so the empty answer for an unknown category needs an
    // object that outlives the call.
    static const std::vector<int> kNone;
    return category >= 0 && category < kCategories ? order_[static_cast<std::size_t>(category)]
                                                   : kNone;
}

bool HistoryChartChoice::isShown(int category, int kind) const {
    if (category < 0 || category >= kCategories) {
        return false;
    }
    const auto& shown = shown_[static_cast<std::size_t>(category)];
    return kind >= 0 && kind < static_cast<int>(shown.size()) &&
           shown[static_cast<std::size_t>(kind)];
}

std::vector<int> HistoryChartChoice::shownKinds(int category) const {
    std::vector<int> kinds;
    for (const int kind : listOrder(category)) {
        if (isShown(category, kind)) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

int HistoryChartChoice::shownCount(int category) const {
    return static_cast<int>(shownKinds(category).size());
}

bool HistoryChartChoice::setShown(int category, int kind, bool on) {
    if (category < 0 || category >= kCategories) {
        return false;
    }
    auto& shown = shown_[static_cast<std::size_t>(category)];
    if (kind < 0 || kind >= static_cast<int>(shown.size())) {
        return false;
    }
    // Only turning on a hidden kind can exceed the limit. With eight shown, a ninth is refused,
    // while hiding one or setting a shown one again still succeeds.
    if (on && !shown[static_cast<std::size_t>(kind)] && shownCount(category) >= kMaxSeries) {
        return false;
    }
    shown[static_cast<std::size_t>(kind)] = on;
    return true;
}

} // namespace vekss
