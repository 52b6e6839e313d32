// SPDX-License-Identifier: GPL-3.0-or-later
#include "RanchHistory.h"

#include "RanchCountCollector.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "profile/RanchPayload.h"

#include <algorithm>
#include <tuple>

namespace vekss {

namespace {

// Turns a folder search into an ordered table of photo rows. scanRanchHistory runs the search with
// a collector's observer, and buildRanchHistory then joins the chosen entry of each list line with
// the counts stored under the same path, sorts the rows and marks the repeats. kindsByLatestCount
// works on such rows afterwards and depends on their order.
constexpr int kGameMonths = 4;

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

RanchHistoryRow rowOf(const CaptureListEntry& entry, const KindCounts& counts) {
    const RanchPayload payload = entry.record.data.payloadHead();
    RanchHistoryRow row;
    row.path = entry.path;
    row.fileName = fileNameOf(entry.path);
    row.shotYear = payload.shotYear();
    row.shotMonth = payload.shotMonth();
    row.shotDay = payload.shotDay();
    row.gameYear = payload.gameYear();
    row.gameMonth = payload.month();
    row.gameDay = payload.gameDay();
    row.name = payload.name();
    row.nickname = payload.nickname();
    row.badgeValue = payload.badgeValue();
    row.counts = counts;
    // The stored year counts from 2000: 24, 2, 29 passes as 29 February 2024, while 23, 2, 29
    // fails and the row sorts to the end.
    row.validDate = isCalendarDate(2000 + row.shotYear, row.shotMonth, row.shotDay) &&
                    row.gameMonth < kGameMonths;
    return row;
}

// The tuple holds references into row, so it must not outlive it. The path comes last to give
// files of the same name in different folders a fixed order.
auto orderKey(const RanchHistoryRow& row) {
    return std::tie(row.shotYear, row.shotMonth, row.shotDay, row.gameYear, row.gameMonth,
                    row.gameDay, row.fileName, row.path);
}

// The file name and path are left out, as they differ between two shots of one moment.
bool sameMoment(const RanchHistoryRow& a, const RanchHistoryRow& b) {
    return std::tie(a.shotYear, a.shotMonth, a.shotDay, a.gameYear, a.gameMonth, a.gameDay, a.name,
                    a.nickname, a.badgeValue, a.counts) ==
           std::tie(b.shotYear, b.shotMonth, b.shotDay, b.gameYear, b.gameMonth, b.gameDay, b.name,
                    b.nickname, b.badgeValue, b.counts);
}

} // namespace

bool isCalendarDate(int year, int month, int day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays.
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    // By this rule 2000 and 2024 are leap years, 1900 and 2023 are not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::vector<RanchHistoryRow> buildRanchHistory(const std::vector<CaptureListEntry>& entries,
                                               const RanchCountCollector& collector) {
    std::vector<RanchHistoryRow> rows;
    for (const CaptureListLine& line : captureListLines(entries)) {
        // A negative index means no entry was chosen for the line, so it must not reach the
        // subscript below.
        if (line.chosen < 0) {
            continue;
        }
        // The entry the browser opens for the line: its payload is the picture's ranch.
        const CaptureListEntry& entry = entries[static_cast<std::size_t>(line.chosen)];
        const KindCounts* counts = collector.find(entry.path);
        if (entry.record.kind != CaptureKind::Photo || !entry.record.data.isValid() ||
            counts == nullptr) {
            continue;
        }
        rows.push_back(rowOf(entry, *counts));
    }
    std::sort(rows.begin(), rows.end(), [](const RanchHistoryRow& a, const RanchHistoryRow& b) {
        // Rows with impossible dates go after every real one, in the same order among
        // themselves.
        if (a.validDate != b.validDate) {
            return a.validDate;
        }
        return orderKey(a) < orderKey(b);
    });
    // Has to follow the sort, since only neighbouring rows are compared.
    markRepeats(rows);
    return rows;
}

void markRepeats(std::vector<RanchHistoryRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each row is held against its direct predecessor, so three equal rows give false, true,
        // true.
        rows[i].repeat = i > 0 && sameMoment(rows[i - 1], rows[i]);
    }
}

std::vector<RanchHistoryRow> scanRanchHistory(const std::string& folder, int decodeThreads) {
    RanchCountCollector collector;
    // The search must finish before the rows are built: a photo without collected counts gets no
    // row.
    const std::vector<CaptureListEntry> entries =
        scanCaptureFolder(folder, decodeThreads, nullptr, collector.observer());
    return buildRanchHistory(entries, collector);
}

std::vector<int> kindsByLatestCount(const std::vector<RanchHistoryRow>& rows, int category) {
    const int size = static_cast<int>(kindCatalogue(category).size());
    const int offset = historyKindOffset(category);
    const RanchHistoryRow* latest = nullptr;
    // The last valid row wins, which is the latest only when the rows come in buildRanchHistory's
    // order.
    for (const RanchHistoryRow& row : rows) {
        if (row.validDate) {
            latest = &row;
        }
    }
    std::vector<int> kinds(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        kinds[static_cast<std::size_t>(i)] = i;
    }
    if (latest != nullptr) {
        const auto* counts = latest->counts.data() + offset; // the category's columns
        // Counts of 2, 5, 5 give the kinds 1, 2, 0: stability keeps 1 before 2. Without a valid
        // row the catalogue order stays.
        std::stable_sort(kinds.begin(), kinds.end(),
                         [counts](int a, int b) { return counts[a] > counts[b]; });
    }
    return kinds;
}

} // namespace vekss
