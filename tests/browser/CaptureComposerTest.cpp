// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureComposer.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "capwriter/SampleCaptures.h"
#include "core/CaptureDecoder.h"
#include "core/CaptureImage.h"
#include "png/PngImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vekss;
using vekss::testing::TempFolder;

TEST(CaptureComposer, PositionTable) {
    struct Case {
        int layout, row, column;
        bool inside;
        int x, y;
    };
    const Case cases[] = {
        {0, 0, 0, true, 0, 0},     {0, 2, 3, true, 1280, 544}, {0, 1, 1, true, 320, 272},
        {0, 0, 4, false, 0, 0},    {0, 3, 0, false, 0, 0},     {1, 4, 4, true, 1568, 1008},
        {2, 1, 1, true, 128, 192}, {3, 0, 0, false, 0, 0},     {-1, 0, 0, false, 0, 0},
        {1, 5, 0, false, 0, 0},    {1, 0, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(partPosition(c.layout, c.row, c.column, x, y), c.inside)
            << c.layout << "/" << c.row << "/" << c.column;
        if (c.inside) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

// The sample 2 x 2 panorama composes to its whole size, each part at its cell with its
// hidden start bits cleared; parts without a cell are skipped.
TEST(CaptureComposer, ComposesTheSamplePanorama) {
    TempFolder folder;
    const auto sampled = vekss::testing::writeSampleFolder(folder.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    std::vector<CaptureListEntry> entries = scanCaptureFolder(folder.path() + "/");
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    ASSERT_FALSE(lines.empty());
    const int group = lines[0].group;

    DibCanvas canvas;
    CaptureRecord chosen;
    ASSERT_TRUE(composeGroup(entries, group, canvas, lines[0].chosen, &chosen));
    EXPECT_EQ(canvas.width(), 800);
    EXPECT_EQ(canvas.height(), 544);
    // The chosen part's whole record comes with the picture, payload and all.
    CaptureImage chosenFile;
    ASSERT_EQ(chosenFile.loadFile(entries[static_cast<std::size_t>(lines[0].chosen)].path),
              ImageResult::Ok);
    ASSERT_NE(chosenFile.record(), nullptr);
    EXPECT_EQ(chosen.kind, chosenFile.record()->kind);
    EXPECT_EQ(chosen.data.length, chosenFile.record()->data.length);
    EXPECT_EQ(0, std::memcmp(chosen.data.data(), chosenFile.record()->data.data(),
                             static_cast<std::size_t>(chosen.data.capacity())));

    // The bottom-right part lies at (320, 272) and was drawn last there.
    const CaptureListEntry* last = nullptr;
    for (const CaptureListEntry& entry : entries) {
        if (entry.group == group && entry.row == 1 && entry.column == 1) {
            last = &entry;
        }
    }
    ASSERT_NE(last, nullptr);
    PngImage part;
    ASSERT_EQ(part.loadFile(last->path), ImageResult::Ok);
    clearHiddenBits(part);
    const RasterImage& picture = *canvas.image();
    for (int y = 0; y < 272; y += 37) {
        ASSERT_EQ(0, std::memcmp(picture.pixels() + (272 + y) * picture.rowBytes() + 320 * 3,
                                 part.pixels() + y * part.rowBytes(), 480 * 3))
            << "row " << y;
    }

    // Moved outside the table, that part is no longer drawn: its corner shows the part
    // under it, or nothing.
    for (CaptureListEntry& entry : entries) {
        if (&entry == last) {
            entry.layout = 3;
        }
    }
    DibCanvas without;
    ASSERT_TRUE(composeGroup(entries, group, without));
    const std::uint8_t* corner =
        without.image()->pixels() + 543 * without.image()->rowBytes() + 799 * 3;
    EXPECT_EQ(corner[0] | corner[1] | corner[2], 0);

    EXPECT_FALSE(composeGroup(entries, 999, without));
}

// Whatever list it is handed, composeGroup makes no canvas larger than the cells of the
// group's first entry can cover; within that bound the canvas has the declared size.
TEST(CaptureComposer, NoCanvasBeyondWhatThePartsCover) {
    TempFolder folder;
    const auto sampled = vekss::testing::writeSampleFolder(folder.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    std::vector<CaptureListEntry> entries = scanCaptureFolder(folder.path());
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    ASSERT_FALSE(lines.empty());
    const int group = lines[0].group; // the 2 x 2 panorama, 800 x 544
    CaptureListEntry* first = nullptr;
    for (CaptureListEntry& entry : entries) {
        if (entry.group == group) {
            first = &entry;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    struct Case {
        int width, height;
        bool composed;
    };
    const Case cases[] = {{800, 544, true},  {640, 400, true},      {801, 544, false},
                          {800, 545, false}, {26000, 26000, false}, {1 << 30, 272, false}};
    for (const Case& c : cases) {
        first->record.pictureSize.setInt32At(0, c.width);
        first->record.pictureSize.setInt32At(1, c.height);
        DibCanvas canvas;
        CaptureRecord chosen;
        EXPECT_EQ(composeGroup(entries, group, canvas, lines[0].chosen, &chosen), c.composed)
            << c.width << " x " << c.height;
        EXPECT_LE(canvas.width(), 800);
        EXPECT_LE(canvas.height(), 544);
        if (c.composed) {
            EXPECT_EQ(canvas.width(), c.width);
            EXPECT_EQ(canvas.height(), c.height);
        } else {
            EXPECT_EQ(chosen.kind, CaptureKind::None);
        }
    }
}
