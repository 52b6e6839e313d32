// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureComposer.h"

#include "core/CaptureDecoder.h"
#include "core/CaptureImage.h"
#include "png/PngImage.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vekss {

namespace {

constexpr int kLayouts = 3;
// Bounds rows and columns alike. Layouts with fewer cells are filled up with -1, which
// partPosition refuses and coveredExtent skips.
constexpr int kCells = 5;

// Parts are 480 x 272; neighbours overlap where the spacing is smaller.
constexpr std::array<std::array<int, kCells>, kLayouts> kColumnX = {{
    {0, 320, 800, 1280, -1},
    {0, 128, 608, 1088, 1568},
    {0, 128, 608, 1088, 1568},
}};
// In layout 0 the rows are 272 apart and just touch. In the others the second row starts at 192,
// so it overlaps the first by 80 lines.
constexpr std::array<std::array<int, kCells>, kLayouts> kRowY = {{
    {0, 272, 544, -1, -1},
    {0, 192, 464, 736, 1008},
    {0, 192, 464, 736, 1008},
}};

} // namespace

// Layout 0, row 1, column 3 gives x 1280 and y 272, while column 4 has no cell there and fails. x
// and y are written only on success.
bool partPosition(int layout, int row, int column, int& x, int& y) {
    if (layout < 0 || layout >= kLayouts || row < 0 || row >= kCells || column < 0 ||
        column >= kCells) {
        return false;
    }
    const int cellX = kColumnX[static_cast<std::size_t>(layout)][static_cast<std::size_t>(column)];
    const int cellY = kRowY[static_cast<std::size_t>(layout)][static_cast<std::size_t>(row)];
    if (cellX < 0 || cellY < 0) {
        return false;
    }
    x = cellX;
    y = cellY;
    return true;
}

// Starts from the size of one part, which is also the answer for an unknown layout. Layout 1 with
// 3 columns and 2 rows gives 608 + 480 = 1088 by 192 + 272 = 464. Counts above kCells add nothing,
// so a damaged record cannot enlarge the result beyond the tables.
void coveredExtent(int layout, std::int64_t columns, std::int64_t rows, int& width, int& height) {
    width = kPartWidth;
    height = kPartHeight;
    if (layout < 0 || layout >= kLayouts) {
        return;
    }
    const auto& xs = kColumnX[static_cast<std::size_t>(layout)];
    const auto& ys = kRowY[static_cast<std::size_t>(layout)];
    for (std::int64_t c = 0; c < columns && c < kCells; ++c) {
        if (xs[static_cast<std::size_t>(c)] >= 0) {
            width = std::max(width, xs[static_cast<std::size_t>(c)] + kPartWidth);
        }
    }
    for (std::int64_t r = 0; r < rows && r < kCells; ++r) {
        if (ys[static_cast<std::size_t>(r)] >= 0) {
            height = std::max(height, ys[static_cast<std::size_t>(r)] + kPartHeight);
        }
    }
}

void cellsExtent(const CaptureListEntry& entry, int& width, int& height) {
    const ListedCapture& record = entry.record;
    // Title screens and single pictures sit in the first cell alone.
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    if (record.kind != CaptureKind::TitleScreen && record.blockLayout.isValid()) {
        // With 3 or -3 across, the remainder of a non-negative number is 0, 1 or 2, so both need
        // three columns.
        const std::int64_t across = record.blocksAcross();
        const std::int64_t down = record.blocksDown();
        // A part's column is a remainder of a division by its parts across, whatever their sign.
        columns = std::max<std::int64_t>(1, across < 0 ? -across : across);
        if (record.name.isValid() && record.data.isValid()) {
            // Numbered parts: rows 0 ... down - 1 (only row 0 when the grid counts backwards).
            rows = std::max<std::int64_t>(1, down);
        } else {
            // Parts placed by their file numbers can land in any row.
            rows = kCells;
        }
    }
    coveredExtent(entry.layout, columns, rows, width, height);
}

// Uses entry.layout, so the classifier has to set the layout before it calls this.
bool pictureFitsItsCells(const CaptureListEntry& entry) {
    int width = 0;
    int height = 0;
    cellsExtent(entry, width, height);
    return entry.record.pictureWidth() <= width && entry.record.pictureHeight() <= height;
}

// Goes through the list twice: first for the area the group's cells can cover, then to read and
// draw the parts. They are drawn in list order, so a later part lies over an earlier one where
// they overlap.
bool composeGroup(const std::vector<CaptureListEntry>& entries, int group, DibCanvas& canvas,
                  int chosen, CaptureRecord* chosenRecord) {
    // This small picture is what the caller keeps when the group is empty or its size is refused.
    canvas.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 16, 16);
    if (chosenRecord != nullptr) {
        *chosenRecord = CaptureRecord();
    }
    // Whatever list it is given, no canvas exceeds what the group's parts can cover.
    int coverWidth = 0;
    int coverHeight = 0;
    for (const CaptureListEntry& entry : entries) {
        if (entry.group == group) {
            int width = 0;
            int height = 0;
            cellsExtent(entry, width, height);
            coverWidth = std::max(coverWidth, width);
            coverHeight = std::max(coverHeight, height);
        }
    }
    bool first = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CaptureListEntry& entry = entries[i];
        if (entry.group != group) {
            continue;
        }
        if (first) {
            // The first listed part alone sets the canvas size; the sizes recorded for later parts
            // are not consulted.
            first = false;
            if (entry.record.pictureWidth() > coverWidth ||
                entry.record.pictureHeight() > coverHeight) {
                return false;
            }
            // A size the canvas cannot hold keeps the small picture.
            canvas.resizeCrop(entry.record.pictureWidth(), entry.record.pictureHeight());
        }
        // A chosen of -1 matches no index, so no record is taken then.
        const bool wantRecord = chosenRecord != nullptr && static_cast<int>(i) == chosen;
        int x = 0;
        int y = 0;
        // A part without a cell is still read when it is the chosen one, because its record is
        // wanted even if its pixels cannot be drawn.
        const bool placed = partPosition(entry.layout, entry.row, entry.column, x, y);
        if (!placed && !wantRecord) {
            continue;
        }
        // The chosen part's stream is decoded with its pixels: one read gives both.
        CaptureImage capture;
        PngImage plain;
        PngImage& part = wantRecord ? capture : plain;
        const bool loaded = part.loadFile(entry.path) == ImageResult::Ok && !part.isEmpty();
        // The file may have changed since it was listed. On a mismatch chosenRecord stays empty,
        // which selectLine recognises by its kind, though the pixels are still drawn.
        if (wantRecord && capture.record() != nullptr &&
            entry.record.describes(*capture.record())) {
            *chosenRecord = *capture.record();
        }
        if (loaded && placed) {
            clearHiddenBits(part);
            drawImage(part, canvas, x, y);
        }
    }
    // True once the group had an entry of acceptable size, even if none of its files could be
    // read.
    return !first;
}

// Reads the file anew and compares it with the listed entry; record is written only when both
// agree.
bool readListedRecord(const CaptureListEntry& entry, CaptureRecord& record) {
    CaptureImage image;
    if (image.loadFile(entry.path) != ImageResult::Ok || image.record() == nullptr ||
        !entry.record.describes(*image.record())) {
        return false;
    }
    record = *image.record();
    return true;
}

} // namespace vekss
