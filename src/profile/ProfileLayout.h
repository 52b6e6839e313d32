// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/Rect.h"

#include <cstdint>
#include <vector>

namespace vekss {

// Where a profile sheet's parts go, from a design's layout table: 37 records of x, y, width
// and height (little-endian 16-bit, 12 bytes a record). Record 0 is the header, 1 to 4 the
// body panels, 5 the name, 6 the title, 7 the first icon, 27 the badge; the one-column
// layout takes its pitches and the places of count, label and marks from records 9 to 17,
// the two-column crop layout from records 28 to 36.
class ProfileLayout {
public:
    struct Record {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Place {
        int x = 0, y = 0;
    };
    static constexpr int kRecords = 37;

    // Whether every sheet the table can give (the header over each of the four body panels)
    // is a picture of a sensible size: a damaged table must not make the sheet's layers ask
    // for gigabytes.
    static bool fits(const std::vector<std::uint8_t>& table);

    // Takes table when it fits; a table that does not keeps the previous one. False then.
    bool setTable(const std::vector<std::uint8_t>& table);
    bool usable() const { return fits(table_); }
    // Record n; zeros outside the table.
    Record record(int n) const;
    // Derives the places and pitches of the one-column or the two-column (crop) layout.
    void derive(bool oneColumn);
    bool oneColumn() const { return oneColumn_; }

    Rect nameRect;
    Place title, icon, badge;
    int columnPitch = 0, rowPitch = 0;
    Place digits;
    int digitPitch = 0;
    Place label, marks;
    int markPitch = 0;

private:
    std::vector<std::uint8_t> table_;
    bool oneColumn_ = true;
};

} // namespace vekss
