// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SpriteSheet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vekss {

class ResourceArchive;

// A sprite sheet from the "H" (cell table) and "P" (picture) entries of an archive; none when
// either is missing.
std::unique_ptr<SpriteSheet> loadArchiveSprites(const ResourceArchive& archive);

// One design's artwork as its archive gives it: the sprite sheet and the layout table.
struct ProfileDesignArt {
    bool read = false;   // the archive was looked at (sprites stay empty when it is missing)
    bool opened = false; // the archive file was found and opened
    std::unique_ptr<SpriteSheet> sprites;
    std::vector<std::uint8_t> layout;

    // Reads design's archive; safe on any thread.
    static ProfileDesignArt load(int design);
    // The artwork of an opened design archive (none when it is not open).
    static ProfileDesignArt fromArchive(const ResourceArchive& archive);
};

} // namespace vekss
