// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureList.h"

#include "core/GameTextTable.h"
#include "profile/RanchPayload.h"
#include "res/Strings.h"
#include "text/TextFormat.h"

#include <unordered_map>

namespace vekss {

// Turns search entries into the lines the browser shows. captureListLines makes a line for each
// entry whose show is 1 and takes the text from that entry. The line's chosen index comes from the
// group's first entry that passes canStandForGroup, and its size from the group's very first
// entry, which may be a different one. chosenEntryIndex makes the same choice for a single group
// by scanning the list.
std::string captureListLineText(const CaptureListEntry& entry, ListFieldText fieldText) {
    if (entry.record.kind == CaptureKind::Photo) {
        const RanchPayload payload = entry.record.data.payloadHead();
        const std::string month = fieldText(monthName(payload.month()));
        const std::string name = fieldText(payload.name());
        const std::string file = fieldText(entry.baseName);
        // gameYear and gameDay are shown one higher than they are read, so 0 appears as 1; the
        // shot date's numbers are shown as read.
        return formatText(loadString(StringId::PhotoListLine), payload.gameYear() + 1, month,
                          payload.gameDay() + 1, name, zeroPadded(payload.shotYear(), 2),
                          payload.shotMonth(), payload.shotDay(), file);
    }
    std::string title;
    if (entry.record.kind == CaptureKind::TitleScreen) {
        title = fieldText(titleSlotText(entry.record.title));
    }
    return formatText(loadString(StringId::TitleListLine), title);
}

namespace {

bool canStandForGroup(const ListedCapture& record) {
    return record.partCount == 1 || (record.name.isValid() && record.data.isValid());
}

} // namespace

int chosenEntryIndex(const std::vector<CaptureListEntry>& entries, int group) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].group == group && canStandForGroup(entries[i].record)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<CaptureListLine> captureListLines(const std::vector<CaptureListEntry>& entries) {
    // First entry and first representative of every group, found in one pass.
    std::unordered_map<int, int> first;
    std::unordered_map<int, int> chosen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int group = entries[i].group;
        // try_emplace leaves an existing key alone, so the earliest entry of a group wins; a plain
        // assignment would keep the last one.
        first.try_emplace(group, static_cast<int>(i));
        if (canStandForGroup(entries[i].record)) {
            chosen.try_emplace(group, static_cast<int>(i));
        }
    }
    std::vector<CaptureListLine> lines;
    for (const CaptureListEntry& entry : entries) {
        if (entry.show != 1) {
            continue;
        }
        CaptureListLine line;
        line.group = entry.group;
        line.text = captureListLineText(entry);
        const auto found = chosen.find(entry.group);
        line.chosen = found == chosen.end() ? -1 : found->second;
        // The first pass entered every group into first, so this lookup finds its key and does not
        // insert a new one with index 0.
        const ListedCapture& head = entries[static_cast<std::size_t>(first[entry.group])].record;
        line.width = head.pictureWidth();
        line.height = head.pictureHeight();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace vekss
