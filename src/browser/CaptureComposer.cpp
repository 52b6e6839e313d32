// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureComposer.h"

#include "../core/CaptureDecoder.h"
#include "../core/CaptureImage.h"
#include "../png/PngImage.h"

#include <array>
#include <memory>

namespace vekss {

namespace {

// Builds the picture of one group by loading its parts from their files and drawing them at
// positions taken from two tables. composeGroup gets a part's cell from partPosition and can hand
// back the full record of one chosen part from the same load; readListedRecord does just the
// record half. Both accept a record only if the entry's summary still describes it, since the file
// may have changed after it was listed.
constexpr int kLayouts = 3;
constexpr int kCells = 5;

// Parts are 480 x 272; neighbours overlap where the spacing is smaller.
constexpr std::array<std::array<int, kCells>, kLayouts> kColumnX = {{
    {0, 320, 800, 1280, -1},
    {0, 128, 608, 1088, 1568},
    {0, 128, 608, 1088, 1568},
}};
constexpr std::array<std::array<int, kCells>, kLayouts> kRowY = {{
    {0, 272, 544, -1, -1},
    {0, 192, 464, 736, 1008},
    {0, 192, 464, 736, 1008},
}};

} // namespace

bool partPosition(int layout, int row, int column, int& x, int& y) {
    if (layout < 0 || layout >= kLayouts || row < 0 || row >= kCells || column < 0 ||
        column >= kCells) {
        return false;
    }
    const int cellX = kColumnX[static_cast<std::size_t>(layout)][static_cast<std::size_t>(column)];
    const int cellY = kRowY[static_cast<std::size_t>(layout)][static_cast<std::size_t>(row)];
    // A -1 marks a cell the layout does not have: row 3 of layout 0 passes the range check and is
    // refused here, with x and y left untouched.
    if (cellX < 0 || cellY < 0) {
        return false;
    }
    x = cellX;
    y = cellY;
    return true;
}

bool composeGroup(const std::vector<CaptureListEntry>& entries, int group, DibCanvas& canvas,
                  int chosen, CaptureRecord* chosenRecord) {
    canvas.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 16, 16);
    if (chosenRecord != nullptr) {
        *chosenRecord = CaptureRecord();
    }
    bool first = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CaptureListEntry& entry = entries[i];
        if (entry.group != group) {
            continue;
        }
        if (first) {
            // The group's first entry fixes the canvas size before its file is loaded, so it
            // counts even if that load fails.
            first = false;
            // A size the canvas cannot hold keeps the small picture.
            canvas.resizeCrop(entry.record.pictureWidth(), entry.record.pictureHeight());
        }
        // The default chosen of -1 matches no index.
        const bool wantRecord = chosenRecord != nullptr && static_cast<int>(i) == chosen;
        int x = 0;
        int y = 0;
        const bool placed = partPosition(entry.layout, entry.row, entry.column, x, y);
        // A chosen part without a cell is still loaded for its record, just not drawn.
        if (!placed && !wantRecord) {
            continue;
        }
        // The chosen part's stream is decoded with its pixels: one read gives both.
        CaptureImage capture;
        PngImage plain;
        PngImage& part = wantRecord ? capture : plain;
        const bool loaded = part.loadFile(entry.path) == ImageResult::Ok && !part.isEmpty();
        if (wantRecord && capture.record() != nullptr &&
            entry.record.describes(*capture.record())) {
            *chosenRecord = *capture.record();
        }
        if (loaded && placed) {
            clearHiddenBits(part);
            drawImage(part, canvas, x, y);
        }
    }
    return !first;
}

bool readListedRecord(const CaptureListEntry& entry, CaptureRecord& record) {
    CaptureImage image;
    // The null test must come before the dereference. A failure leaves the caller's record as it
    // was.
    if (image.loadFile(entry.path) != ImageResult::Ok || image.record() == nullptr ||
        !entry.record.describes(*image.record())) {
        return false;
    }
    record = *image.record();
    return true;
}

} // namespace vekss
