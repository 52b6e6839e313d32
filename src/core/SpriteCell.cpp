// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpriteCell.h"

namespace vekss {

namespace {

// Decodes a stored sprite table: parseSpriteCells walks it in 12-byte strides, fromBytes reads six
// consecutive values per stride, and int16At builds each from single bytes, so neither the host's
// byte order nor the table's alignment matters.
std::int16_t int16At(const std::uint8_t* bytes) {
    // The low byte comes first, and the final cast restores the sign: FE FF gives 0xFFFE, which is
    // -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

} // namespace

SpriteCell SpriteCell::fromBytes(const std::uint8_t* bytes) {
    return {int16At(bytes),     int16At(bytes + 2), int16At(bytes + 4),
            int16At(bytes + 6), int16At(bytes + 8), int16At(bytes + 10)};
}

std::vector<SpriteCell> parseSpriteCells(const std::uint8_t* bytes, std::size_t size) {
    std::vector<SpriteCell> cells;
    if (bytes == nullptr) {
        return cells;
    }
    // Integer division drops a partial cell: 30 bytes give 2 cells.
    const std::size_t count = size / SpriteCell::kStoredSize;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        cells.push_back(SpriteCell::fromBytes(bytes + i * SpriteCell::kStoredSize));
    }
    return cells;
}

} // namespace vekss
