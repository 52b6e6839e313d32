// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArtCanvas.h"

#include <cstdint>
#include <vector>

namespace vekss::artwork {

// Packs drawn cells into one sheet picture and writes the matching 12-byte cell table. The
// cells go onto shelves tallest first, at the sheet width up to maxWidth that gives the smallest
// sheet: every program start decodes the whole sheet.
class SpriteSheetBuilder {
public:
    explicit SpriteSheetBuilder(int maxWidth) : maxWidth_(maxWidth) {}

    // Adds a cell; the anchor is relative to the cell's top-left corner. Returns its number.
    int add(const ArtCanvas& cell, int anchorX = 0, int anchorY = 0);
    int count() const { return static_cast<int>(cells_.size()); }
    // Keeps every drawn pixel off pure white and pure black (profile sheet artwork).
    void keepOffWhiteAndBlack() { offWhiteAndBlack_ = true; }

    // The sheet as PNG bytes (magenta where nothing is drawn) and the cell table.
    bool build(std::vector<std::uint8_t>& png, std::vector<std::uint8_t>& table) const;

private:
    struct Cell {
        ArtCanvas canvas;
        int anchorX, anchorY;
    };
    struct Place {
        int x = 0, y = 0;
    };

    // Places the cells on shelves of the given width; returns the sheet height (0 if a cell
    // does not fit).
    int pack(int width, std::vector<Place>& places) const;

    int maxWidth_;
    bool offWhiteAndBlack_ = false;
    std::vector<Cell> cells_;
};

// Encodes a picture as PNG in memory with the program's own writer.
bool encodePng(RasterImage& image, std::vector<std::uint8_t>& out);

// Appends a 12-byte cell record.
void appendCell(std::vector<std::uint8_t>& table, int x, int y, int width, int height,
                int anchorX = 0, int anchorY = 0);

} // namespace vekss::artwork
