// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the artwork of Common.dlz and writes its entries and resource script.
#include "ArchivePacker.h"
#include "Frames.h"
#include "Mascot.h"
#include "ProfileArt.h"
#include "SpriteSheetBuilder.h"

#include <cstdio>
#include <string>

using namespace vekss::artwork;

namespace {

// Gathers three kinds of artwork, the mascot sheet, the corner mark with the numbered photo
// frames, and the profile sheet, then writes them as archive sources into the folder given on the
// command line. Each picture is stored beside a table of cells, under names starting with P and H.
// A single ok flag links the steps: once one fails, later sheets are skipped and nothing is
// written.
bool addSheet(std::vector<PackedEntry>& entries, const SpriteSheetBuilder& sheet,
              const std::string& pictureName, const std::string& tableName) {
    std::vector<std::uint8_t> png, table;
    if (!sheet.build(png, table)) {
        return false;
    }
    entries.push_back({pictureName, png, false});
    entries.push_back({tableName, table, false});
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_common_archive FOLDER\n");
        return 2;
    }
    std::vector<PackedEntry> entries;
    std::vector<std::pair<int, std::string>> strings;
    bool ok = true;

    // Wide enough for eight mascot cells with one extra pixel each, plus one more pixel.
    SpriteSheetBuilder mascot(8 * (kMascotCellSize + 1) + 1);
    for (const ArtCanvas& cell : mascotCells()) {
        mascot.add(cell, kMascotFootX, kMascotFootY);
    }
    ok = ok && addSheet(entries, mascot, "P_PILM", "H_PILM");

    // The corner mark: placed 6 pixels in from the bottom-right corner of the picture.
    const ArtCanvas mark = cornerMark();
    vekss::PngImage markPicture;
    std::vector<std::uint8_t> markPng, markTable;
    ok = ok && mark.toPicture(markPicture) && encodePng(markPicture, markPng);
    // The first cell covers the whole mark; the second holds only its placement, as negative
    // offsets.
    appendCell(markTable, 0, 0, mark.width(), mark.height());
    appendCell(markTable, -6, -6, 0, 0);
    entries.push_back({"P_CR", markPng, false});
    entries.push_back({"H_CR", markTable, false});

    int number = 0;
    for (FrameArt& frame : photoFrames()) {
        char suffix[16];
        // The number is raised before use, so names start at 01: the first frame becomes P_FR01
        // and H_FR01.
        std::snprintf(suffix, sizeof suffix, "%02d", ++number);
        vekss::PngImage picture;
        std::vector<std::uint8_t> png, layout;
        ok = ok && frame.picture.toPicture(picture) && encodePng(picture, png);
        appendCell(layout, 0, 0, kFrameWidth, kFrameHeight);
        appendCell(layout, frame.boxX, frame.boxY, frame.boxWidth, frame.boxHeight);
        entries.push_back({std::string("P_FR") + suffix, png, false});
        entries.push_back({std::string("H_FR") + suffix, layout, false});
        char text[256];
        // For a second frame without comments the row begins "name,H_FR02,P_FR02,0". The buffer
        // limits a row to 255 characters, and a longer one is cut off.
        std::snprintf(text, sizeof text, "%s,H_FR%s,P_FR%s,%d,%d,%d,0,%d,%d,%d", frame.name.c_str(),
                      suffix, suffix, frame.commentAllowed ? 1 : 0, frame.commentChars,
                      frame.commentLines, frame.text.r, frame.text.g, frame.text.b);
        // Frame 1 gets string number 500, and the rest follow in the order of photoFrames.
        strings.emplace_back(499 + number, text);
    }

    SpriteSheetBuilder profile(512);
    profile.keepOffWhiteAndBlack();
    addCommonProfileCells(profile);
    ok = ok && addSheet(entries, profile, "P", "H");

    std::string error;
    // Writing is tried only if all drawing succeeded, so ok also tells which message to print.
    if (!ok || !writeArchiveSources(argv[1], entries, strings, error)) {
        std::fprintf(stderr, "make_common_archive: %s\n", ok ? error.c_str() : "drawing failed");
        return 1;
    }
    return 0;
}
