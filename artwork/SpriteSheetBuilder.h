#pragma once

#include "ArtCanvas.h"

#include <cstdint>
#include <vector>

namespace vekss::artwork {

// Packs drawn cells into one sheet picture and writes the matching 12-byte cell table.
class SpriteSheetBuilder {
public:
    explicit SpriteSheetBuilder(int sheetWidth) : sheetWidth_(sheetWidth) {}

    // Adds a cell; the anchor is relative to the cell's top-left corner. Returns its number.
    int add(const ArtCanvas& cell, int anchorX = 0, int anchorY = 0);
    int count() const { return static_cast<int>(cells_.size()); }

    // The sheet as PNG bytes (magenta where nothing is drawn) and the cell table.
    bool build(std::vector<std::uint8_t>& png, std::vector<std::uint8_t>& table) const;

private:
    struct Placed {
        ArtCanvas canvas;
        int x, y, anchorX, anchorY;
    };

    int sheetWidth_;
    int cursorX_ = 1;
    int cursorY_ = 1;
    int shelfHeight_ = 0;
    std::vector<Placed> cells_;
};

// Encodes a picture as PNG in memory with the program's own writer.
bool encodePng(RasterImage& image, std::vector<std::uint8_t>& out);

// Appends a 12-byte cell record.
void appendCell(std::vector<std::uint8_t>& table, int x, int y, int width, int height,
                int anchorX = 0, int anchorY = 0);

} // namespace vekss::artwork
