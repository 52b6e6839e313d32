// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileArtwork.h"

#include "image/DibCanvas.h"

namespace vekss {

namespace {

// Holds the common sprites and up to two designs' artwork, and points current_ at the sprites of
// the design in use. useDesign() fills a design's slot on first use, from art given to provide()
// or else from the archive, and the slot stays filled until clear(). current_ owns nothing: it
// points into designs_, so both are reset together. missing() judges the sprites through current_,
// so it fits the design last passed to useDesign().
constexpr int kDesignCells = 67;
constexpr int kCommonCells = 167;

bool hasPicture(SpriteSheet* sprites) {
    return sprites != nullptr && sprites->canvas() != nullptr && sprites->canvas()->hasPicture();
}

} // namespace

void ProfileArtwork::clear() {
    common_.reset();
    designs_ = {};
    current_ = nullptr;
    currentDesign_ = -1;
}

void ProfileArtwork::loadCommon(const ResourceArchive& common) {
    common_ = loadArchiveSprites(common);
}

void ProfileArtwork::provide(int design, ProfileDesignArt art) {
    // Art that was never read is ignored, so a set read flag in provided_ means that there is
    // something to take.
    if (design >= 0 && design <= 1 && art.read) {
        provided_[static_cast<std::size_t>(design)] = std::move(art);
    }
}

bool ProfileArtwork::useDesign(int design) {
    if (design < 0 || design > 1) {
        current_ = nullptr;
        currentDesign_ = -1;
        return false;
    }
    ProfileDesignArt& art = designs_[static_cast<std::size_t>(design)];
    // read is set even when the archive did not open, so an absent archive is not tried again
    // before clear().
    if (!art.read) {
        ProfileDesignArt& ahead = provided_[static_cast<std::size_t>(design)];
        art = ahead.read ? std::move(ahead) : ProfileDesignArt::load(design);
        // Moving leaves the read flag set, so the slot is emptied by hand; otherwise it would
        // still offer sprites that are gone.
        ahead = ProfileDesignArt();
    }
    current_ = art.sprites.get();
    currentDesign_ = design;
    return current_ != nullptr;
}

const std::vector<std::uint8_t>& ProfileArtwork::designLayout() const {
    static const std::vector<std::uint8_t> kNone;
    return currentDesign_ < 0 ? kNone : designs_[static_cast<std::size_t>(currentDesign_)].layout;
}

std::string ProfileArtwork::missing(int design, bool layoutUsable, ArchiveReport& problem) const {
    std::string missing;
    problem = {};
    auto note = [&](const std::string& archive, bool found, const std::string& what) {
        missing += (missing.empty() ? "" : ", ") + archive + ": " + what;
        // Only the first note fills problem, so a fault in the common archive is reported ahead of
        // the design's own.
        if (problem.state == ArchiveState::Ok) {
            problem = {archive, found ? ArchiveState::Damaged : ArchiveState::Missing,
                       kFeatureProfileSheets};
        }
    };
    if (!hasPicture(common_.get())) {
        note(kCommonArchiveName, true, "H/P");
    } else if (common_->cellCount() < kCommonCells) {
        note(kCommonArchiveName, true, "profile cells");
    }
    const std::size_t which = design == 1 ? 1 : 0;
    const ProfileDesignArt& art = designs_[which];
    const std::string archive = kDesignArchiveNames[which];
    if (art.read && !art.opened) {
        note(archive, false, "not found");
    } else if (!hasPicture(current_)) {
        note(archive, true, "H/P");
    } else if (current_->cellCount() < kDesignCells) {
        note(archive, true, "cells");
    }
    if (!layoutUsable) {
        note(archive, true, "L");
    }
    return missing;
}

} // namespace vekss
