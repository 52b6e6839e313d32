// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileEntry.h"

#include <algorithm>

namespace vekss {

// Lists the kinds with a nonzero count, largest first, and maps rows, badge values and counts to
// the cells that draw them. Each entry points at its counter in the ranch, so later flag changes
// show through without a rebuild, and the ranch's counters must outlive the entries.
void buildProfileEntries(RanchData& ranch, std::vector<ProfileEntry>& entries,
                         std::array<int, 4>& counts) {
    counts = {0, 0, 0, 0};
    entries.clear();
    for (int category = 0; category < kCatalogueCategories; ++category) {
        const auto counters = ranch.counters(category);
        for (std::size_t i = 0; i < counters.size(); ++i) {
            if (counters[i].count == 0) {
                continue;
            }
            ProfileEntry entry;
            entry.counter = &counters[i];
            entry.kindIndex = static_cast<std::uint8_t>(i);
            // The value before the increment is the entry's order; kinds with a zero count do not
            // use up a number.
            entry.orderInCategory =
                static_cast<std::uint8_t>(counts[static_cast<std::size_t>(category)]++);
            entry.category = static_cast<std::uint8_t>(category);
            entries.push_back(entry);
            if (counters[i].flags & KindCounter::kSavedSelected) {
                // Slot 3 overlaps the others: a selected kind counts here and in its own category.
                ++counts[3];
            }
        }
    }
    // A stable sort keeps equal counts in category and catalogue order for any number of
    // entries.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ProfileEntry& a, const ProfileEntry& b) {
                         return a.counter->count > b.counter->count;
                     });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Equals the index in entries, which ProfileSelection::setSelected relies on.
        entries[i].sortedPosition = static_cast<std::uint8_t>(i);
    }
}

int bodyCellForRows(int rows) {
    if (rows <= 5) {
        return 4;
    }
    if (rows <= 7) {
        return 3;
    }
    if (rows <= 13) {
        return 2;
    }
    return 1;
}

int badgeCell(int badgeValue, bool badgeFlag, int design) {
    if (badgeValue < 99) {
        // Steps of 25 below 99: 60 / 25 is 2, giving cell 162, and 98 still gives 163.
        return 160 + std::min(badgeValue / 25, 3);
    }
    if (!badgeFlag) {
        return 164;
    }
    return design == 0 ? 166 : 165;
}

std::vector<int> countDigits(int count) {
    std::vector<int> digits;
    int n = count;
    // The body runs before the test, so 0 yields one digit. 1234 yields 4, 3, 2 and drops the
    // thousands.
    do {
        digits.push_back(n % 10);
        n /= 10;
    } while (n != 0 && digits.size() < 3);
    return digits;
}

} // namespace vekss
