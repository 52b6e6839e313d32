// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SpriteCell.h"
#include "image/DibCanvas.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vekss {

// A picture with a table of cells; draws or blits one selected cell. The sheet keeps its
// own copy of the cell table, and owns its canvas or borrows it.
class SpriteSheet {
public:
    SpriteSheet() = default;
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    // Takes the cells of a stored table (size / 12 of them); the selection is cleared.
    void setCells(const std::uint8_t* table, std::size_t byteSize);
    void setCells(std::vector<SpriteCell> cells);
    // The selection is cleared.
    void setCanvas(std::unique_ptr<DibCanvas> canvas);
    void setCanvas(DibCanvas& canvas);
    void setup(const std::uint8_t* table, std::size_t byteSize, std::unique_ptr<DibCanvas> canvas);

    // An index outside the table selects cell 0; the current index again changes nothing;
    // nothing without cells.
    void selectCell(int index);
    const SpriteCell* currentCell() const;
    int currentIndex() const { return current_; }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    DibCanvas* canvas() { return canvas_; }

    // The current cell at 100 % with its top-left at (x, y).
    void drawCell(DibCanvas& target, int x, int y) const;
    // The current cell copied into the target's picture at (x, y), skipping the sheet
    // picture's key colour.
    void blitCell(DibCanvas& target, int x, int y) const;
    // The same at (x - anchor x, y - anchor y).
    void blitCellAnchored(DibCanvas& target, int x, int y) const;

private:
    std::vector<SpriteCell> cells_;
    int current_ = -1;
    DibCanvas* canvas_ = nullptr;
    std::unique_ptr<DibCanvas> ownedCanvas_;
};

} // namespace vekss
