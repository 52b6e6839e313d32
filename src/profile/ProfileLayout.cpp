// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileLayout.h"

#include "archive/ResourceArchive.h"

namespace vekss {

namespace {

// Reads a design's layout bytes as 12-byte records and turns some of them into the places and
// pitches used for drawing. setTable() takes a table only if fits() accepts it, and derive() then
// fills the public fields. derive() has to run again after a new table or a change of column mode,
// since nothing else refreshes those fields.
constexpr std::size_t kRecordBytes = 12;

// Field i (0 x, 1 y, 2 width, 3 height) of record n; 0 outside the table.
int field(const std::vector<std::uint8_t>& table, int n, int i) {
    // The height (i = 3) of record 5 starts at 5 * 12 + 6 = 66.
    const std::size_t at =
        static_cast<std::size_t>(n) * kRecordBytes + static_cast<std::size_t>(i) * 2;
    if (n < 0 || at + 2 > table.size()) {
        return 0;
    }
    // The cast makes the value signed: the bytes FE FF give -2.
    return static_cast<std::int16_t>(table[at] | table[at + 1] << 8);
}

} // namespace

bool ProfileLayout::fits(const std::vector<std::uint8_t>& table) {
    if (table.size() < static_cast<std::size_t>(kRecords) * kRecordBytes) {
        return false;
    }
    const std::int64_t width = field(table, 0, 2);
    for (int body = 1; body <= 4; ++body) {
        // Only the sum has to be positive, as it is the height of the whole sheet for this body
        // panel.
        const std::int64_t height = std::int64_t{field(table, 0, 3)} + field(table, body, 3);
        if (width <= 0 || height <= 0 || width * height > kMaxArchivePicturePixels) {
            return false;
        }
    }
    return true;
}

bool ProfileLayout::setTable(const std::vector<std::uint8_t>& table) {
    if (!fits(table)) {
        return false;
    }
    table_ = table;
    return true;
}

ProfileLayout::Record ProfileLayout::record(int n) const {
    return {field(table_, n, 0), field(table_, n, 1), field(table_, n, 2), field(table_, n, 3)};
}

void ProfileLayout::derive(bool oneColumn) {
    oneColumn_ = oneColumn;
    const Record name = record(5);
    nameRect = {name.x, name.y, name.x + name.width, name.y + name.height};
    title = {record(6).x, record(6).y};
    icon = {record(7).x, record(7).y};
    badge = {record(27).x, record(27).y};
    if (oneColumn) {
        columnPitch = record(17).x - record(7).x;
        rowPitch = record(17).y - record(7).y;
        digits = {record(10).x, record(10).y};
        // Digits run from the units on, so with x 90 in record 9 and 100 in record 10 the pitch is
        // -10 and the tens land left of the units.
        digitPitch = record(9).x - record(10).x;
        label = {record(11).x, record(11).y};
        marks = {record(12).x, record(12).y};
        markPitch = record(13).x - record(12).x;
    } else {
        columnPitch = record(32).x - record(28).x;
        rowPitch = record(36).y - record(28).y;
        // The count's height relative to icon record 28 is carried over to record 7: with y 65, 50
        // and 40 in records 31, 28 and 7 it becomes 55.
        digits = {record(31).x, record(31).y - record(28).y + record(7).y};
        digitPitch = record(30).x - record(31).x;
        // Cleared so that no values of an earlier one-column layout remain.
        label = marks = {};
        markPitch = 0;
    }
}

} // namespace vekss
