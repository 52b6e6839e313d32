// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RanchData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vekss {

// One kind the ranch has, as the profile sheet lists it.
struct ProfileEntry {
    KindCounter* counter = nullptr;
    std::uint8_t kindIndex = 0;
    std::uint8_t orderInCategory = 0;
    std::uint8_t sortedPosition = 0;
    std::uint8_t category = 0;
};

// The present kinds of every category, sorted by count (larger first; equal counts keep
// category and catalogue order), and the number of entries per category plus the number of
// kinds in the saved custom selection.
void buildProfileEntries(RanchData& ranch, std::vector<ProfileEntry>& entries,
                         std::array<int, 4>& counts);

// Body panel cell for a number of rows: 4 up to 5 rows, 3 for 6-7, 2 for 8-13, 1 beyond.
int bodyCellForRows(int rows);

// Badge cell of the common sheet for a badge value.
int badgeCell(int badgeValue, bool badgeFlag, int design);

// The digits a count shows, units first, at most three.
std::vector<int> countDigits(int count);

} // namespace vekss
