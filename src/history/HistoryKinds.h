// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/KindCatalogue.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vekss {

// Every kind of the catalogue in one row: the animals, then the dogs, then the crops, each in
// catalogue order.
constexpr int kHistoryKindCount = 46;

using KindCounts = std::array<std::uint16_t, kHistoryKindCount>;

// The first column of a category's kinds; the column past the crops for category 3 and
// above, 0 for a negative one.
int historyKindOffset(int category);
// The column of a kind of a catalogue table; -1 when there is no such kind.
int historyKindIndex(int category, int kindIndex);
// The catalogue record of a column; none outside 0 … 45.
const KindRecord* historyKind(int column);

} // namespace vekss
