// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryChartChoice.h"

#include <algorithm>

namespace vekss {

namespace {

// Keeps two tables per category: the list order of its kinds, and by kind the series slot it
// holds, -1 when hidden. reset fills both from the rows and deals out slots 0, 1, 2 … in list
// order; setShown then changes single entries of the slot table. The queries read only these
// tables, so until the first reset the lists are empty and setShown refuses every kind.
bool appearsIn(const std::vector<RanchHistoryRow>& rows, int column) {
    return std::any_of(rows.begin(), rows.end(), [column](const RanchHistoryRow& row) {
        return row.counts[static_cast<std::size_t>(column)] > 0;
    });
}

} // namespace

void HistoryChartChoice::reset(const std::vector<RanchHistoryRow>& rows) {
    for (int category = 0; category < kCategories; ++category) {
        auto& order = order_[static_cast<std::size_t>(category)];
        auto& slots = slot_[static_cast<std::size_t>(category)];
        order = kindsByLatestCount(rows, category);
        // The table is sized by the list but indexed by kind, so the list must hold the kinds 0 …
        // size - 1 for the writes below to stay in range.
        slots.assign(order.size(), -1);
        int count = 0;
        for (const int kind : order) {
            // A kind that no row counts is passed over without using up a slot.
            if (count < kMaxSeries && appearsIn(rows, historyKindIndex(category, kind))) {
                slots[static_cast<std::size_t>(kind)] = count++;
            }
        }
    }
}

const std::vector<int>& HistoryChartChoice::listOrder(int category) const {
    static const std::vector<int> kNone;
    return category >= 0 && category < kCategories ? order_[static_cast<std::size_t>(category)]
                                                   : kNone;
}

int HistoryChartChoice::seriesSlot(int category, int kind) const {
    if (category < 0 || category >= kCategories) {
        return -1;
    }
    const auto& slots = slot_[static_cast<std::size_t>(category)];
    return kind >= 0 && kind < static_cast<int>(slots.size())
               ? slots[static_cast<std::size_t>(kind)]
               : -1;
}

bool HistoryChartChoice::isShown(int category, int kind) const {
    return seriesSlot(category, kind) >= 0;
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

// Gives the lowest slot no kind holds: with 0, 1 and 3 taken it is 2. category indexes the table
// unchecked, so the caller checks it first.
int HistoryChartChoice::freeSlot(int category) const {
    const auto& slots = slot_[static_cast<std::size_t>(category)];
    for (int slot = 0; slot < kMaxSeries; ++slot) {
        if (std::find(slots.begin(), slots.end(), slot) == slots.end()) {
            return slot;
        }
    }
    return -1;
}

bool HistoryChartChoice::setShown(int category, int kind, bool on) {
    if (category < 0 || category >= kCategories) {
        return false;
    }
    auto& slots = slot_[static_cast<std::size_t>(category)];
    if (kind < 0 || kind >= static_cast<int>(slots.size())) {
        return false;
    }
    int& slot = slots[static_cast<std::size_t>(kind)];
    if (!on) {
        slot = -1;
        return true;
    }
    // A kind already shown keeps its slot and reports success, even with all eight taken.
    if (slot < 0) {
        const int free = freeSlot(category);
        if (free < 0) {
            return false;
        }
        slot = free;
    }
    return true;
}

} // namespace vekss
