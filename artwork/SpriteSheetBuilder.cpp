#include "SpriteSheetBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vekss::artwork {

void appendCell(std::vector<std::uint8_t>& table, int x, int y, int width, int height, int anchorX,
                int anchorY) {
    for (int value : {x, y, width, height, anchorX, anchorY}) {
        const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        table.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        table.push_back(static_cast<std::uint8_t>(bits >> 8));
    }
}

bool encodePng(RasterImage& image, std::vector<std::uint8_t>& out) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    if (stream == nullptr) {
        return false;
    }
    const bool encoded = image.saveToStream(stream, 0) == ImageResult::Ok;
    std::fclose(stream);
    if (encoded) {
        out.assign(buffer, buffer + size);
    }
    std::free(buffer);
    return encoded;
}

int SpriteSheetBuilder::add(const ArtCanvas& cell, int anchorX, int anchorY) {
    if (cursorX_ + cell.width() + 1 > sheetWidth_) {
        cursorX_ = 1;
        cursorY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    cells_.push_back({cell, cursorX_, cursorY_, anchorX, anchorY});
    cursorX_ += cell.width() + 1;
    shelfHeight_ = std::max(shelfHeight_, cell.height());
    return static_cast<int>(cells_.size()) - 1;
}

bool SpriteSheetBuilder::build(std::vector<std::uint8_t>& png,
                               std::vector<std::uint8_t>& table) const {
    int height = 1;
    for (const Placed& placed : cells_) {
        height = std::max(height, placed.y + placed.canvas.height() + 1);
    }
    ArtCanvas sheet(sheetWidth_, height);
    table.clear();
    for (const Placed& placed : cells_) {
        sheet.drawCanvas(placed.canvas, placed.x, placed.y);
        appendCell(table, placed.x, placed.y, placed.canvas.width(), placed.canvas.height(),
                   placed.anchorX, placed.anchorY);
    }
    PngImage picture;
    return sheet.toPicture(picture) && encodePng(picture, png);
}

} // namespace vekss::artwork
