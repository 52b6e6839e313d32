// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileDesignArt.h"

#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "image/DibCanvas.h"
#include "png/PngImage.h"

namespace vekss {

// Turns an archive into artwork: the "H" cell table and the "P" picture make a SpriteSheet, and a
// design's "L" entry is kept as raw layout bytes. ProfileDesignArt::load() opens the design's
// archive and passes it to fromArchive(), which sets read whether or not the opening worked, so
// that a caller can tell an absent archive from one not yet tried.
std::unique_ptr<SpriteSheet> loadArchiveSprites(const ResourceArchive& archive) {
    std::vector<std::uint8_t> table;
    std::uint32_t size = 0;
    if (!archive.loadEntry("H", table, size)) {
        return nullptr;
    }
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->setCells(table.data(), table.size());
    auto picture = std::make_unique<PngImage>();
    if (!archive.loadPicture("P", *picture)) {
        return nullptr;
    }
    auto canvas = std::make_unique<DibCanvas>();
    canvas->adopt(std::move(picture));
    if (canvas->image() != nullptr) {
        canvas->image()->setKeyColour(kMagentaKey);
    }
    sheet->setCanvas(std::move(canvas));
    return sheet;
}

ProfileDesignArt ProfileDesignArt::load(int design) {
    // The empty result keeps read false, so it does not pass for an archive that was tried.
    if (design < 0 || design > 1) {
        return {};
    }
    ResourceArchive archive;
    archive.open(kDesignArchiveNames[design]);
    return fromArchive(archive);
}

ProfileDesignArt ProfileDesignArt::fromArchive(const ResourceArchive& archive) {
    ProfileDesignArt art;
    art.read = true;
    art.opened = archive.isOpen();
    if (art.opened) {
        art.sprites = loadArchiveSprites(archive);
        std::uint32_t size = 0;
        if (!archive.loadEntry("L", art.layout, size)) {
            // An empty layout stands for a table that could not be read; the sprites are kept all
            // the same.
            art.layout.clear();
        }
    }
    return art;
}

} // namespace vekss
