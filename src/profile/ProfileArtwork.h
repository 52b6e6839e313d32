// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProfileDesignArt.h"

#include "archive/ArchiveHealth.h"

#include <array>
#include <memory>
#include <string>

namespace vekss {

// The artwork a profile sheet draws with: the common archive's sprites and each design's
// sprites and layout table, every design read once, so that switching designs back and
// forth is only a redraw.
class ProfileArtwork {
public:
    // Forgets everything read; art handed over ahead stays.
    void clear();
    void loadCommon(const ResourceArchive& common);
    // Art read ahead (perhaps on another thread) that the design's first use takes instead
    // of reading the archive.
    void provide(int design, ProfileDesignArt art);
    // Makes design the current one, reading its artwork on first use. False when the design
    // is out of range or has no sprites.
    bool useDesign(int design);

    SpriteSheet* commonSprites() const { return common_.get(); }
    SpriteSheet* designSprites() const { return current_; }
    // The layout table the current design's archive gave (perhaps empty or damaged).
    const std::vector<std::uint8_t>& designLayout() const;

    // What design lacks to draw a sheet, as "archive: what" items joined by ", " (empty when
    // nothing), with the first archive at fault in problem. layoutUsable tells whether a
    // usable layout table is at hand.
    std::string missing(int design, bool layoutUsable, ArchiveReport& problem) const;

private:
    std::unique_ptr<SpriteSheet> common_;
    std::array<ProfileDesignArt, 2> designs_;
    std::array<ProfileDesignArt, 2> provided_;
    SpriteSheet* current_ = nullptr;
    int currentDesign_ = -1;
};

} // namespace vekss
