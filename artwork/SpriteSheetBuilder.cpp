// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpriteSheetBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vekss::artwork {

// Collects drawn cells, arranges them on shelves in one sheet and produces the PNG bytes with a
// matching table. build tries many widths through pack, repeats the best one, draws the cells
// there and writes a record for each through appendCell, then encodes the picture with encodePng.
// Cells keep the number that add returned, because pack sorts only a list of indices. A record is
// six signed 16-bit values, low byte first, so 300 becomes 2C 01 and values must fit that range.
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
    const bool encoded = image.saveStream(stream) == ImageResult::Ok;
    // Closing flushes the stream and makes buffer and size final, so it must come before the copy.
    // The buffer belongs to the caller and is freed on failure too.
    std::fclose(stream);
    if (encoded) {
        out.assign(buffer, buffer + size);
    }
    std::free(buffer);
    return encoded;
}

int SpriteSheetBuilder::add(const ArtCanvas& cell, int anchorX, int anchorY) {
    cells_.push_back({cell, anchorX, anchorY});
    return static_cast<int>(cells_.size()) - 1;
}

int SpriteSheetBuilder::pack(int width, std::vector<Place>& places) const {
    std::vector<std::size_t> order(cells_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // With the tallest first, the first cell on a shelf sets its height. The stable sort keeps
    // equal heights in the order added, so the result is repeatable.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return cells_[a].canvas.height() > cells_[b].canvas.height();
    });
    places.assign(cells_.size(), Place{});
    // One pixel of background around every cell.
    int cursorX = 1;
    int cursorY = 1;
    int shelfHeight = 0;
    for (std::size_t i : order) {
        const ArtCanvas& canvas = cells_[i].canvas;
        if (canvas.width() + 2 > width) {
            return 0;
        }
        // Two cells of 10 x 20 and 10 x 8 share a shelf at width 24, giving height 22. At width 20
        // the second wraps to y = 22 and the height is 31.
        if (cursorX + canvas.width() + 1 > width) {
            cursorX = 1;
            cursorY += shelfHeight + 1;
            shelfHeight = 0;
        }
        places[i] = {cursorX, cursorY};
        cursorX += canvas.width() + 1;
        shelfHeight = std::max(shelfHeight, canvas.height());
    }
    return cursorY + shelfHeight + 1;
}

bool SpriteSheetBuilder::build(std::vector<std::uint8_t>& png,
                               std::vector<std::uint8_t>& table) const {
    int bestWidth = 0;
    int bestHeight = 0;
    std::vector<Place> places;
    for (int width = maxWidth_; width >= 16; width -= 4) {
        const int height = pack(width, places);
        if (height == 0) {
            // A cell too wide for this width is too wide for all narrower ones.
            break;
        }
        // Compares areas in 64 bits to avoid overflow; on a tie the wider sheet stays.
        if (bestWidth == 0 || std::int64_t{width} * height < std::int64_t{bestWidth} * bestHeight) {
            bestWidth = width;
            bestHeight = height;
        }
    }
    if (bestWidth == 0) {
        return false;
    }
    // places still holds the last width tried, so the best one is packed again.
    pack(bestWidth, places);
    ArtCanvas sheet(bestWidth, bestHeight);
    table.clear();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        sheet.drawCanvas(cell.canvas, places[i].x, places[i].y);
        appendCell(table, places[i].x, places[i].y, cell.canvas.width(), cell.canvas.height(),
                   cell.anchorX, cell.anchorY);
    }
    PngImage picture;
    return sheet.toPicture(picture, offWhiteAndBlack_) && encodePng(picture, png);
}

} // namespace vekss::artwork
