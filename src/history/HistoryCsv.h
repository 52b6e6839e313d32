// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RanchHistory.h"

#include "image/Failure.h"

#include <string>
#include <string_view>
#include <vector>

namespace vekss {

// The rows as CSV: UTF-8 with a byte order mark (so that spreadsheet programs read the
// Japanese names), CRLF line ends, a header row, then one line per row. category 0, 1 or 2
// keeps that category's kinds; any other value keeps all 46, in catalogue order.
std::string ranchHistoryCsv(const std::vector<RanchHistoryRow>& rows, int category = -1);

// Writes ranchHistoryCsv (rows, category) to path through a temporary file. A failure
// carries the system's reason, "<path>: <reason>" as its detail, and as its message what the
// user is told: that the CSV file could not be written, the path, and why in Japanese.
Failure writeRanchHistoryCsv(const std::string& path, const std::vector<RanchHistoryRow>& rows,
                             int category = -1);

// The shot date as written: YYYY-MM-DD from the raw values, also for an impossible date.
std::string historyShotDate(const RanchHistoryRow& row);
// The in-game month's name, or its raw number when it has none.
std::string historyGameMonth(const RanchHistoryRow& row);

// The columns a category keeps: [first, first + count) of the 46.
struct HistoryColumns {
    int first = 0;
    int count = kHistoryKindCount;
};
HistoryColumns historyColumns(int category);

} // namespace vekss
