// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/MascotAnimation.h"
#include "archive/ResourceArchive.h"
#include "capwriter/SampleCaptures.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

const ResourceArchive& commonArchive() {
    static ResourceArchive archive;
    static const bool opened = archive.open(VEKSS_BIN_DIR "/Common.dlz");
    EXPECT_TRUE(opened);
    return archive;
}

// The cell on screen after each of count ticks, and the ticks that asked for a repaint.
struct Played {
    std::vector<int> cells;
    std::vector<int> repaints;
};

Played play(MascotAnimation& mascot, int count) {
    Played played;
    for (int t = 1; t <= count; ++t) {
        if (mascot.tick()) {
            played.repaints.push_back(t);
        }
        played.cells.push_back(mascot.currentCell());
    }
    return played;
}

// cells[k] is the cell shown on tick k + 1, given as runs of (cell, number of ticks).
std::vector<int> runs(std::initializer_list<std::pair<int, int>> list) {
    std::vector<int> cells;
    for (const auto& [cell, count] : list) {
        cells.insert(cells.end(), static_cast<std::size_t>(count), cell);
    }
    return cells;
}

// A PNG file's bytes: two 4 x 4 cells side by side, red and blue, each with a magenta pixel.
std::vector<std::uint8_t> twoCellPicture() {
    PngImage image;
    EXPECT_TRUE(image.create(PixelFormat::Rgb, 8, 4, 8));
    fillRect(image, {0, 0, 4, 4}, 0x000000FF);
    fillRect(image, {4, 0, 8, 4}, 0x00FF0000);
    fillRect(image, {0, 0, 1, 1}, kMagentaKey);
    fillRect(image, {4, 0, 5, 1}, kMagentaKey);
    TempFolder folder;
    EXPECT_TRUE(vekss::testing::writePicture(folder.file("sheet.png"), image));
    std::ifstream in(folder.file("sheet.png"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putInt16(std::vector<std::uint8_t>& table, int value) {
    table.push_back(static_cast<std::uint8_t>(value & 0xFF));
    table.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

std::uint32_t pixelAt(const DibCanvas& canvas, int x, int y) {
    const RasterImage& image = *canvas.image();
    const std::uint8_t* p = image.pixels() + y * image.rowBytes() + x * image.bytesPerPixel();
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

} // namespace

TEST(MascotAnimation, SequenceTimingFollowsTheTable) {
    struct Case {
        int sequence;
        std::vector<int> cells;
    };
    const Case cases[] = {
        // The browser's walk: four cells, 14 ticks a cycle, looping.
        {MascotAnimation::kWalking,
         runs({{2, 3}, {4, 3}, {6, 3}, {8, 4}, {2, 4}, {4, 3}, {6, 3}, {8, 4}, {2, 1}})},
        // The end of a search: a short cheer, then cell 0 held.
        {MascotAnimation::kSearchEnded, runs({{0, 3}, {10, 2}, {12, 7}, {10, 2}, {0, 50}})},
        // A single step that never changes.
        {16, runs({{21, 10}})},
    };
    for (const Case& c : cases) {
        MascotAnimation mascot;
        ASSERT_TRUE(mascot.attach(commonArchive()));
        mascot.setSequence(c.sequence);
        const Played played = play(mascot, static_cast<int>(c.cells.size()));
        EXPECT_EQ(played.cells, c.cells) << "sequence " << c.sequence;
    }
}

TEST(MascotAnimation, RepaintsOnlyWhenTheCellChanges) {
    MascotAnimation mascot;
    ASSERT_TRUE(mascot.attach(commonArchive()));
    mascot.setSequence(MascotAnimation::kSearchEnded);
    const Played played = play(mascot, 80);
    // Tick 1 shows the first step; then each change; none once cell 0 is held.
    EXPECT_EQ(played.repaints, (std::vector<int>{1, 4, 6, 13, 15}));

    // Starting the sequence that plays restarts it from its first step.
    mascot.setSequence(MascotAnimation::kSearchEnded);
    EXPECT_EQ(mascot.frame(), 0);
    EXPECT_EQ(play(mascot, 5).cells, runs({{0, 3}, {10, 2}}));
    mascot.setSequence(MascotAnimation::kWalking);
    mascot.tick();
    mascot.tick();
    mascot.setSequence(MascotAnimation::kWalking);
    EXPECT_EQ(play(mascot, 4).cells, runs({{2, 3}, {4, 1}}));
}

TEST(MascotAnimation, UnboundAnimationNeverRepaints) {
    ResourceArchive empty;
    MascotAnimation mascot;
    EXPECT_FALSE(mascot.attach(empty));
    EXPECT_FALSE(mascot.isAttached());
    mascot.setSequence(MascotAnimation::kWalking);
    EXPECT_TRUE(play(mascot, 30).repaints.empty());
    DibCanvas target;
    ASSERT_TRUE(target.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 8, 8));
    mascot.drawAt(target, 4, 4); // draws nothing, and does not crash

    // A bad sequence number is replaced by 0 when the animation binds.
    mascot.setSequence(40);
    EXPECT_FALSE(mascot.tick());
    ASSERT_TRUE(mascot.attach(commonArchive()));
    EXPECT_EQ(mascot.sequence(), MascotAnimation::kStanding);
    EXPECT_TRUE(mascot.tick());
    EXPECT_EQ(mascot.currentCell(), 0);
}

TEST(MascotAnimation, ShortCellTableShowsCellZeroForHigherCells) {
    std::vector<std::uint8_t> table;
    for (int value : {0, 0, 4, 4, 1, 3, 4, 0, 4, 4, 2, 3}) {
        putInt16(table, value);
    }
    table.push_back(0x7F); // 25 bytes: two whole cells
    MascotAnimation mascot;
    ASSERT_TRUE(mascot.attachData(twoCellPicture(), table));
    EXPECT_EQ(mascot.sheet().cellCount(), 2);

    mascot.setSequence(1);
    mascot.tick();
    EXPECT_EQ(mascot.currentCell(), 1);
    mascot.setSequence(MascotAnimation::kWalking); // cells 2, 4, 6, 8
    EXPECT_EQ(play(mascot, 14).cells, runs({{0, 14}}));

    // Drawn with the anchor at the point, magenta left out, clipped at the edges.
    DibCanvas target;
    ASSERT_TRUE(target.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 6, 6));
    fillRect(*target.image(), {0, 0, 6, 6}, 0x00808080);
    mascot.drawAt(target, 2, 4);                 // cell 0, anchor (1, 3): top-left at (1, 1)
    EXPECT_EQ(pixelAt(target, 1, 1), 0x808080u); // its magenta corner
    EXPECT_EQ(pixelAt(target, 2, 1), 0x0000FFu);
    EXPECT_EQ(pixelAt(target, 4, 4), 0x0000FFu);
    EXPECT_EQ(pixelAt(target, 5, 5), 0x808080u);
    mascot.setSequence(1);
    mascot.tick();
    fillRect(*target.image(), {0, 0, 6, 6}, 0x00808080);
    mascot.drawAt(target, 1, 1); // cell 1, anchor (2, 3): top-left at (-1, -2)
    EXPECT_EQ(pixelAt(target, 0, 0), 0xFF0000u);
    EXPECT_EQ(pixelAt(target, 2, 1), 0xFF0000u);
    EXPECT_EQ(pixelAt(target, 3, 0), 0x808080u);
    EXPECT_EQ(pixelAt(target, 0, 2), 0x808080u);
}

TEST(MascotAnimation, PictureThatDoesNotDecodeDrawsNothing) {
    std::vector<std::uint8_t> table(12 * 22, 0);
    MascotAnimation mascot;
    ASSERT_TRUE(mascot.attachData({1, 2, 3}, table));
    mascot.setSequence(MascotAnimation::kWalking);
    EXPECT_TRUE(mascot.tick()); // keeps running, without effect
    DibCanvas target;
    ASSERT_TRUE(target.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 4, 4));
    fillRect(*target.image(), {0, 0, 4, 4}, 0x00123456);
    mascot.drawAt(target, 2, 2);
    EXPECT_EQ(pixelAt(target, 2, 2), 0x123456u);
}
