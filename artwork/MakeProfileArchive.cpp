// SPDX-License-Identifier: GPL-3.0-or-later
// Draws one profile design (0 cloth, 1 blackboard) and writes its archive sources.
#include "ArchivePacker.h"
#include "ProfileArt.h"
#include "SpriteSheetBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vekss::artwork;

// Draws the cells of one profile design into a single sheet and writes picture, cell table and
// layout as entries P, H and L in the given folder. It returns 2 for missing arguments and 1 when
// drawing or writing fails.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_profile_archive FOLDER DESIGN\n");
        return 2;
    }
    // Text that is not a number gives 0, the cloth design.
    const int design = std::atoi(argv[2]);
    SpriteSheetBuilder sheet(1024);
    sheet.keepOffWhiteAndBlack();
    addDesignCells(sheet, design);
    std::vector<std::uint8_t> png, table;
    if (!sheet.build(png, table)) {
        std::fprintf(stderr, "make_profile_archive: drawing failed\n");
        return 1;
    }
    // The layout is requested without a design number.
    const std::vector<PackedEntry> entries = {
        {"P", png, false}, {"H", table, false}, {"L", designLayout(), false}};
    std::string error;
    if (!writeArchiveSources(argv[1], entries, {}, error)) {
        std::fprintf(stderr, "make_profile_archive: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
