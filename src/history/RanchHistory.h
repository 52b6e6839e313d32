// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HistoryKinds.h"
#include "browser/CaptureListEntry.h"

#include <string>
#include <vector>

namespace vekss {

class RanchCountCollector;

// One photo of a folder (one row per picture: a panorama once) with the ranch it carries. The
// dates are the payload's raw values, also when they name no real day.
struct RanchHistoryRow {
    std::string path; // the part whose payload the browser opens
    std::string fileName;
    int shotYear = 0;     // years since 2000
    int shotMonth = 0;    // 1 … 12 when valid
    int shotDay = 0;      // 1 … 31 when valid
    int gameYear = 0;     // years since the first, as stored
    int gameMonth = 0;    // 0 … 3 when valid
    int gameDay = 0;      // days since the first, as stored
    std::string name;     // the player's
    std::string nickname; // the player's; with the name it tells one ranch from another
    int badgeValue = 0;
    KindCounts counts{};
    // The shot date is a day of the calendar and the in-game month has a name.
    bool validDate = true;
    // Dates, ranch, badge and counts equal those of the row before: the same moment shot again.
    bool repeat = false;
};

// Marks each row that repeats the one before it (see RanchHistoryRow::repeat).
void markRepeats(std::vector<RanchHistoryRow>& rows);

// Whether the year, month and day name a day of the calendar.
bool isCalendarDate(int year, int month, int day);

// The rows of a finished folder search, from the photos its list shows (title screens and
// groups without a line are left out), with the counts collector gathered during the search.
// Ordered by shot date, then in-game date, then file name; rows with impossible dates last.
std::vector<RanchHistoryRow> buildRanchHistory(const std::vector<CaptureListEntry>& entries,
                                               const RanchCountCollector& collector);

// Searches folder as the capture browser does and builds its rows.
std::vector<RanchHistoryRow> scanRanchHistory(const std::string& folder, int decodeThreads = 0);

// The kinds of a category (indices into its catalogue table) by their count in the latest row
// with a valid date, highest first; equal counts in catalogue order. Empty for a category
// without a table.
std::vector<int> kindsByLatestCount(const std::vector<RanchHistoryRow>& rows, int category);

} // namespace vekss
