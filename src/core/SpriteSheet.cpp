// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpriteSheet.h"

#include <utility>

namespace vekss {

// Pairs a table of cells with a canvas and copies the selected cell from that canvas to a target.
// Replacing the table or the canvas clears the selection, so selectCell has to come after both;
// until then the drawing methods return without effect. Drawing goes through canvas_ whether the
// canvas is owned or borrowed, while ownedCanvas_ only controls its lifetime.
void SpriteSheet::setCells(const std::uint8_t* table, std::size_t byteSize) {
    setCells(parseSpriteCells(table, byteSize));
}

void SpriteSheet::setCells(std::vector<SpriteCell> cells) {
    cells_ = std::move(cells);
    current_ = -1;
}

void SpriteSheet::setCanvas(std::unique_ptr<DibCanvas> canvas) {
    ownedCanvas_ = std::move(canvas);
    canvas_ = ownedCanvas_.get();
    current_ = -1;
}

void SpriteSheet::setCanvas(DibCanvas& canvas) {
    // Handing the sheet its own canvas must not release it, or the reference would dangle. A
    // borrowed canvas has to outlive its use here.
    if (&canvas != ownedCanvas_.get()) {
        ownedCanvas_.reset();
    }
    canvas_ = &canvas;
    current_ = -1;
}

void SpriteSheet::setup(const std::uint8_t* table, std::size_t byteSize,
                        std::unique_ptr<DibCanvas> canvas) {
    setCells(table, byteSize);
    setCanvas(std::move(canvas));
}

void SpriteSheet::selectCell(int index) {
    // With nothing selected, -1 equals current_ and leaves it so, while 99 in a table of 5 selects
    // cell 0.
    if (cells_.empty() || index == current_) {
        return;
    }
    current_ = index >= 0 && index < cellCount() ? index : 0;
}

const SpriteCell* SpriteSheet::currentCell() const {
    if (current_ < 0 || current_ >= cellCount()) {
        return nullptr;
    }
    return &cells_[static_cast<std::size_t>(current_)];
}

void SpriteSheet::drawCell(DibCanvas& target, int x, int y) const {
    const SpriteCell* cell = currentCell();
    if (canvas_ == nullptr || cell == nullptr) {
        return;
    }
    canvas_->drawScaled(target, x, y, cell->x, cell->y, cell->width, cell->height, 100);
}

void SpriteSheet::blitCell(DibCanvas& target, int x, int y) const {
    const SpriteCell* cell = currentCell();
    if (canvas_ == nullptr || cell == nullptr || !canvas_->hasPicture() || !target.hasPicture()) {
        return;
    }
    target.image()->blitFrom(*canvas_->image(), x, y, cell->x, cell->y, cell->width, cell->height,
                             true);
}

void SpriteSheet::blitCellAnchored(DibCanvas& target, int x, int y) const {
    const SpriteCell* cell = currentCell();
    if (cell != nullptr) {
        // With anchor (8, 16), a target position of (100, 50) puts the cell's top-left at (92,
        // 34).
        blitCell(target, x - cell->anchorX, y - cell->anchorY);
    }
}

} // namespace vekss
