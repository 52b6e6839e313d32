// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryRanch.h"

#include <algorithm>
#include <tuple>

namespace vekss {

// Splits a history by player name and nickname, so that each ranch can be listed, looked up and
// drawn alone. historyRanches groups the rows with HistoryRanch::holds, and rowsOfRanch filters by
// the same test, so a ranch's photo count matches the rows returned for it from the same history.
std::vector<HistoryRanch> historyRanches(const std::vector<RanchHistoryRow>& rows) {
    std::vector<HistoryRanch> ranches;
    for (const RanchHistoryRow& row : rows) {
        const auto known = std::find_if(ranches.begin(), ranches.end(),
                                        [&row](const HistoryRanch& r) { return r.holds(row); });
        if (known != ranches.end()) {
            ++known->photos;
        } else {
            ranches.push_back({row.name, row.nickname, 1});
        }
    }
    std::sort(ranches.begin(), ranches.end(), [](const HistoryRanch& a, const HistoryRanch& b) {
        // The photo counts are swapped between the two sides, which sorts them downwards while
        // names and nicknames still sort upwards.
        return std::tie(b.photos, a.name, a.nickname) < std::tie(a.photos, b.name, b.nickname);
    });
    return ranches;
}

std::vector<RanchHistoryRow> rowsOfRanch(const std::vector<RanchHistoryRow>& rows,
                                         const HistoryRanch& ranch) {
    std::vector<RanchHistoryRow> kept;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                 [&ranch](const RanchHistoryRow& row) { return ranch.holds(row); });
    // The copied marks were set against neighbours that may belong to another ranch, so they are
    // worked out again once only this ranch's rows are left.
    markRepeats(kept);
    return kept;
}

std::vector<HistoryRanch> ranchesNamed(const std::vector<HistoryRanch>& ranches,
                                       const std::string& name, const std::string& nickname) {
    std::vector<HistoryRanch> named;
    for (const HistoryRanch& ranch : ranches) {
        if (ranch.name == name && (nickname.empty() || ranch.nickname == nickname)) {
            named.push_back(ranch);
        }
    }
    return named;
}

std::string ranchLabel(const HistoryRanch& ranch) {
    std::string label = ranch.name.empty() ? std::string("(名前なし)") : ranch.name;
    if (!ranch.nickname.empty()) {
        label += " (" + ranch.nickname + ")";
    }
    return label;
}

} // namespace vekss
