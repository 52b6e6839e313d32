// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"
#include "image/DibCanvas.h"

#include <cstdint>
#include <vector>

namespace vekss {

// Top-left pixel of a part in a composed picture, by the entry's layout, row and column.
// False for cells outside the table (layouts other than 0, 1, 2, rows or columns outside
// 0 ... 4, and the unused cells of layout 0).
bool partPosition(int layout, int row, int column, int& x, int& y);

// The width and height of a part; the tiles of layouts 1 and 2 are narrower, never wider.
constexpr int kPartWidth = 480;
constexpr int kPartHeight = 272;

// The largest picture that parts can cover in layout when they are placed in the first
// `columns` columns and `rows` rows of its position table: up to the far edge of the farthest
// cell, at least one part. A layout without cells (other than 0, 1, 2) gives one part's size.
void coveredExtent(int layout, std::int64_t columns, std::int64_t rows, int& width, int& height);

// What the cells that entry's part can be placed in can cover: coveredExtent of its layout and
// of its block layout (its rows for a numbered part, every row for one placed by its file
// number; a title screen or single picture has the first cell alone).
void cellsExtent(const CaptureListEntry& entry, int& width, int& height);

// Whether the picture size entry declares lies within cellsExtent. A capture whose parts
// could not fill its picture is damaged: the search drops it.
bool pictureFitsItsCells(const CaptureListEntry& entry);

// Composes the picture of a list line as the browser does when the line is selected: the
// canvas gets a new owned Rgb picture, sized by the picture-size slot of the group's first
// entry, and every part of the group that loads is drawn, hidden start bits cleared, at its
// cell in array order (later parts over earlier ones). Parts that do not load, or have no
// cell, leave their area as it was. False when the group has no entry, or when its first entry
// declares a picture larger than the cells of all its entries can cover (cellsExtent); nothing
// is drawn then.
// With chosenRecord, the whole record of entries[chosen] is read from its file on the way
// (list entries keep only a summary); a record that cannot be read, or no longer is the one
// listed, leaves chosenRecord with kind None.
bool composeGroup(const std::vector<CaptureListEntry>& entries, int group, DibCanvas& canvas,
                  int chosen = -1, CaptureRecord* chosenRecord = nullptr);

// The whole record of a listed capture, read from its file again. False when the file cannot
// be read or no longer holds the capture that was listed.
bool readListedRecord(const CaptureListEntry& entry, CaptureRecord& record);

} // namespace vekss
