// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../image/DibCanvas.h"
#include "CaptureListEntry.h"

#include <vector>

namespace vekss {

// Top-left pixel of a part in a composed picture, by the entry's layout, row and column.
// False for cells outside the table (layouts other than 0, 1, 2, rows or columns outside
// 0 ... 4, and the unused cells of layout 0).
bool partPosition(int layout, int row, int column, int& x, int& y);

// Composes the picture of a list line as the browser does when the line is selected: the
// canvas gets a new owned Rgb picture, sized by the picture-size slot of the group's first
// entry, and every part of the group that loads is drawn, hidden start bits cleared, at its
// cell in array order (later parts over earlier ones). Parts that do not load, or have no
// cell, leave their area as it was. False when the group has no entry.
// With chosenRecord, the whole record of entries[chosen] is read from its file on the way
// (list entries keep only a summary); a record that cannot be read, or no longer is the one
// listed, leaves chosenRecord with kind None.
bool composeGroup(const std::vector<CaptureListEntry>& entries, int group, DibCanvas& canvas,
                  int chosen = -1, CaptureRecord* chosenRecord = nullptr);

// The whole record of a listed capture, read from its file again. False when the file cannot
// be read or no longer holds the capture that was listed.
bool readListedRecord(const CaptureListEntry& entry, CaptureRecord& record);

} // namespace vekss
