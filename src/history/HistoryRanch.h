// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RanchHistory.h"

#include <string>
#include <vector>

namespace vekss {

// One ranch of a folder: the player's name and nickname its photos carry, and how many photos
// of it the history holds. A folder may hold the photos of several players, whose counts must
// not be drawn as one line.
struct HistoryRanch {
    std::string name;
    std::string nickname;
    int photos = 0;

    bool holds(const RanchHistoryRow& row) const {
        return row.name == name && row.nickname == nickname;
    }
    bool operator==(const HistoryRanch&) const = default;
};

// The ranches of rows, the one with the most photos first; equal counts by name, then
// nickname.
std::vector<HistoryRanch> historyRanches(const std::vector<RanchHistoryRow>& rows);

// The rows of one ranch, in their order, each marked as a repeat only of the ranch's own row
// before it.
std::vector<RanchHistoryRow> rowsOfRanch(const std::vector<RanchHistoryRow>& rows,
                                         const HistoryRanch& ranch);

// The ranches whose player is called name (one player may keep ranches under several
// nicknames; nickname, when not empty, picks one of them).
std::vector<HistoryRanch> ranchesNamed(const std::vector<HistoryRanch>& ranches,
                                       const std::string& name, const std::string& nickname = {});

// How a ranch is named to the user: "name (nickname)", or the name alone when the nickname is
// empty; "(名前なし)" for a ranch without a name.
std::string ranchLabel(const HistoryRanch& ranch);

} // namespace vekss
