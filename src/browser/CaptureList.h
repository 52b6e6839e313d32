// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"
#include "text/TextFormat.h"

#include <string>
#include <vector>

namespace vekss {

// One line of the capture browser's list: a single photo, a title screen or a whole panorama.
struct CaptureListLine {
    int group = -1;
    std::string text;
    // Index of the entry the browser hands to the open flow, -1 when the group has none.
    int chosen = -1;
    // Size of the composed picture: the picture-size slot of the group's first entry.
    int width = 0;
    int height = 0;
};

// What a list line makes of a text it takes from the file or its payload (names, title).
using ListFieldText = std::string (*)(std::string_view);

// The text the list shows for an entry that stands for its group. Every text from the file or
// its payload goes through fieldText first (by default one line each), so that only the
// wording's own line breaks divide the line.
std::string captureListLineText(const CaptureListEntry& entry,
                                ListFieldText fieldText = oneLineText);

// The group's representative: its first entry that is a single picture or carries its own
// numbering (name and data). -1 when there is none.
int chosenEntryIndex(const std::vector<CaptureListEntry>& entries, int group);

// The list lines of a finished search, in the order the list shows them.
std::vector<CaptureListLine> captureListLines(const std::vector<CaptureListEntry>& entries);

} // namespace vekss
