// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SpriteSheetBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vekss::artwork {

// The profile sheet's common cells: 160 marks (five per animal and dog kind) and the seven
// badges 160-166.
void addCommonProfileCells(SpriteSheetBuilder& sheet);

// The 67 cells of a profile design (0 cloth, 1 blackboard) and its layout table.
void addDesignCells(SpriteSheetBuilder& sheet, int design);
std::vector<std::uint8_t> designLayout();

// The left and right borders of a sheet's body (the cloth's stitching, the board's wooden
// frame) lie within this many pixels of the sheet's edges; items keep a few pixels clear of
// them.
constexpr int kBodyBorderInset = 12;

// Where a kind's name goes in its picture cell: one glyph at a time, each a full-width
// character cell of pixelHeight, on a plate that is part of the cell. Names longer than six
// characters take two lines rather than a smaller size.
struct KindLabelGlyph {
    std::string text; // one character, UTF-8
    int x = 0, y = 0; // top-left of its character cell, in the kind cell
};
struct KindLabel {
    int pixelHeight = 0;
    std::vector<KindLabelGlyph> glyphs;
};
KindLabel kindLabel(const std::string& name);

} // namespace vekss::artwork
