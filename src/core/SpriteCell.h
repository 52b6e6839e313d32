// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vekss {

// One cell of a sprite sheet. Stored as 12 bytes: six signed 16-bit little-endian values.
struct SpriteCell {
    static constexpr std::size_t kStoredSize = 12;

    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    // Subtracted from the target position by the anchored blit.
    std::int16_t anchorX = 0;
    std::int16_t anchorY = 0;

    // The cell stored at bytes; the caller guarantees kStoredSize readable bytes.
    static SpriteCell fromBytes(const std::uint8_t* bytes);
    bool operator==(const SpriteCell&) const = default;
};

// Every whole cell of a stored table: size / 12 cells, a remainder ignored.
std::vector<SpriteCell> parseSpriteCells(const std::uint8_t* bytes, std::size_t size);

} // namespace vekss
