// SPDX-License-Identifier: GPL-3.0-or-later
// A hostile ranch payload -> ranch data -> the profile sheet drawn with the program's real
// artwork (the archives the build made), for the category, design and name choice the input
// asks for, after ticking and unticking kinds of the custom selection. The artwork is read
// once per process; each input builds the selection and the layout afresh, the way a sheet
// is built for a new photo, and draws once (a sheet is a few full-size layer blits, which
// bound how fast this target runs).
//
// Input: an options byte (bits 0-1 category, bit 2 design, bit 3 nickname, bit 4 keep the
// edit, bits 5-7 how many selection steps follow), the steps (a position byte each, bit 7
// unticks), then the payload itself (up to a data slot's 8,044 bytes).
//
// Oracles: the real artwork is complete for both designs; a drawn sheet is as wide as the
// design's header and never taller than the layout allows for the rows drawn; nothing the
// sanitizers see.
#include "FuzzInput.h"

#include "archive/ResourceArchive.h"
#include "profile/ProfileArtwork.h"
#include "profile/ProfileDesignArt.h"
#include "profile/ProfileLayout.h"
#include "profile/ProfileRenderer.h"
#include "profile/ProfileSelection.h"
#include "profile/RanchData.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vekss;

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "oracle: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The common archive and both designs, read once.
struct Artwork {
    Artwork() {
        ResourceArchive common;
        if (!common.open(VEKSS_BIN_DIR "/Common.dlz")) {
            fail("artwork", "Common.dlz does not open");
        }
        art.loadCommon(common);
        static constexpr const char* kDesigns[] = {VEKSS_BIN_DIR "/zp_prof_a.dlz",
                                                   VEKSS_BIN_DIR "/zp_prof_b.dlz"};
        for (int design = 0; design < 2; ++design) {
            ResourceArchive archive;
            if (!archive.open(kDesigns[design])) {
                fail("artwork", std::string(kDesigns[design]) + " does not open");
            }
            art.provide(design, ProfileDesignArt::fromArchive(archive));
            if (!art.useDesign(design)) {
                fail("artwork", std::string(kDesigns[design]) + " has no sprites");
            }
        }
    }
    ProfileArtwork art;
};

ProfileArtwork& artwork() {
    static Artwork made;
    return made.art;
}

// Lays out and draws the sheet as the profile sheet does for its current options.
void draw(ProfileArtwork& art, ProfileLayout& layout, const ProfileSelection& selection,
          ProfileRenderer& renderer, const RanchData& ranch) {
    int columns = 0;
    int rows = 0;
    renderer.draw(art, layout, selection, ranch, columns, rows);

    const RasterImage* sheet = renderer.sheet().image();
    if (sheet == nullptr || sheet->isEmpty()) {
        return;
    }
    const ProfileLayout::Record header = layout.record(0);
    if (sheet->width() != header.width) {
        fail("sheet", "sheet width " + std::to_string(sheet->width()) + ", header " +
                          std::to_string(header.width));
    }
    // The header over the tallest body panel bounds every sheet the table can give.
    int tallest = 0;
    for (int panel = 1; panel <= 4; ++panel) {
        tallest = std::max(tallest, layout.record(panel).height);
    }
    if (sheet->height() > header.height + tallest) {
        fail("sheet", "sheet height " + std::to_string(sheet->height()) + " for " +
                          std::to_string(rows) + " rows");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProfileArtwork& art = artwork();
    fuzz::ByteReader in(data, size);
    const std::uint8_t options = in.byte();
    std::vector<std::uint8_t> steps = in.bytes(options >> 5);
    // A capture's data slot holds at most 8,044 bytes.
    const std::vector<std::uint8_t> payload = in.bytes(CaptureSlot8044().capacity());

    RanchData ranch;
    ranch.parse(payload.data(), payload.size());
    if (!ranch.hasData()) {
        return 0;
    }
    const int design = (options >> 2) & 1;
    ranch.setCategory(options & 3);
    ranch.setDesign(design);
    ranch.setUseName((options & 8) == 0);

    art.useDesign(design);
    ProfileLayout layout;
    layout.setTable(art.designLayout());
    ArchiveReport problem;
    const std::string missing = art.missing(design, layout.usable(), problem);
    if (!missing.empty()) {
        fail("artwork", missing);
    }
    layout.derive(ranch.category() != static_cast<int>(ProfileCategory::Crops));
    ProfileSelection selection;
    selection.reset(&ranch);
    // One renderer for every input, as the dialog keeps one across redraws: its layers keep
    // their buffers, and its panel layer is redrawn when the design or the body panel changes.
    static ProfileRenderer renderer;
    static int lastDesign = -1;
    if (lastDesign < 0) {
        renderer.start();
    }
    if (design != lastDesign) {
        renderer.forgetPanel();
        lastDesign = design;
    }
    if (!steps.empty()) {
        // The custom selection edited the way the dialog does before the sheet is drawn:
        // begin, tick or untick, then keep or drop the edit.
        selection.begin();
        for (const std::uint8_t step : steps) {
            const bool on = (step & 0x80) == 0;
            if (on && !selection.canSelectMore()) {
                continue;
            }
            selection.setSelected({step & 0x7F}, on);
        }
        if ((options & 0x10) != 0) {
            selection.commit();
        } else {
            selection.cancel();
        }
    }
    draw(art, layout, selection, renderer, ranch);
    return 0;
}
