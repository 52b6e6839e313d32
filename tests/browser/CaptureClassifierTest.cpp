// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureClassifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

using namespace vekss;

namespace {

// A pair of 32-bit values takes 2 x 4 = 8 bytes, hence the length. Picture sizes pass width before
// height and block layouts pass across before down.
void setSlot(CaptureSlot& slot, std::int32_t a, std::int32_t b) {
    slot.length = 8;
    slot.setInt32At(0, a);
    slot.setInt32At(1, b);
}

// A numbered part n of m (name and data present) in a grid of across x down, of a picture of
// width x height.
CaptureListEntry numbered(const std::string& base, int n, int m, int across, int down,
                          int layout = 0, int width = 480, int height = 272) {
    CaptureRecord record;
    record.kind = CaptureKind::Photo;
    record.partIndex = n;
    record.partCount = m;
    record.name.length = 4;
    record.data.length = 44;
    record.data.data()[39] = static_cast<std::uint8_t>(0x10 | layout);
    setSlot(record.pictureSize, width, height);
    setSlot(record.blockLayout, across, down);
    CaptureListEntry entry;
    entry.baseName = base;
    entry.record = ListedCapture(record);
    return entry;
}

// A narrow tile (part 0 of 25) without name, placed by its file number.
CaptureListEntry tile(const std::string& base, int across, int down) {
    // With name and data left at their defaults, the file number given to classify is what places
    // this part.
    CaptureListEntry entry;
    entry.baseName = base;
    entry.record.kind = CaptureKind::Photo;
    entry.record.partIndex = 0;
    entry.record.partCount = 25;
    setSlot(entry.record.pictureSize, 2048, 1280);
    setSlot(entry.record.blockLayout, across, down);
    return entry;
}

CaptureListEntry titleScreen(const std::string& base) {
    CaptureListEntry entry;
    entry.baseName = base;
    entry.record.kind = CaptureKind::TitleScreen;
    return entry;
}

} // namespace

TEST(CaptureClassifier, FileNames) {
    struct Case {
        const char* file;
        const char* base;
        int number;
    };
    const Case cases[] = {{"PIC_0003.png", "PIC", 3},
                          {"A_B_0012.png", "A_B", 12},
                          {"X_12345.png", "X", 1234},
                          {"X_ 7.png", "X", 7},
                          {"X_-12.png", "X", -12},
                          {"X_abc.png", "X", -1},
                          {"_0001.png", "", 1},
                          {"X_.png", "X", -1},
                          // Without "_": a picture of its own, named after its file.
                          {"plain.png", "plain", -1},
                          {"a.b.PNG", "a.b", -1}};
    for (const Case& c : cases) {
        std::string base = "stale";
        int number = 0;
        const bool shares = CaptureClassifier::splitFileName(c.file, base, number);
        EXPECT_EQ(base, c.base) << c.file;
        EXPECT_EQ(number, c.number) << c.file;
        EXPECT_EQ(shares, std::string(c.file).find('_') != std::string::npos) << c.file;
    }
}

TEST(CaptureClassifier, SinglePhotosEachGetAGroup) {
    CaptureClassifier classifier;
    std::vector<CaptureListEntry> entries;
    for (const char* base : {"A", "B", "C"}) {
        // A block layout of -1 by -1 does not get a 1 of 1 photo dropped. It is placed at column
        // 0, row 0 all the same.
        EXPECT_TRUE(classifier.classify(numbered(base, 1, 1, -1, -1), 1, entries));
    }
    ASSERT_EQ(entries.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].group, i);
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].show, 1);
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].column, 0);
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].row, 0);
    }
    // Two single photos sharing a base name: one group, only the first is shown.
    EXPECT_TRUE(classifier.classify(numbered("X", 1, 1, 1, 1), 1, entries));
    EXPECT_TRUE(classifier.classify(numbered("X", 1, 1, 1, 1), 2, entries));
    EXPECT_EQ(entries[3].group, entries[4].group);
    EXPECT_EQ(entries[3].show, 1);
    EXPECT_EQ(entries[4].show, 0);
}

TEST(CaptureClassifier, PanoramaInAnyOrder) {
    std::vector<int> order(12);
    std::iota(order.begin(), order.end(), 1);
    std::rotate(order.begin(), order.begin() + 5, order.end());
    // The rotation gives 6 to 12 followed by 1 to 5, and reversing all but the first three leaves
    // 6, 7, 8, 5, 4, 3, 2, 1, 12, 11, 10, 9. The panorama therefore neither starts nor ends with
    // its first or last part.
    std::reverse(order.begin() + 3, order.end());
    CaptureClassifier classifier;
    std::vector<CaptureListEntry> entries;
    // This photo takes index 0 and group 0, so the panorama has to get group 1 and its first part
    // sits at index 1. Code that assumed zero for either would fail here.
    classifier.classify(numbered("Other", 1, 1, 1, 1), 1, entries);
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(classifier.classify(numbered("P", order[i], 12, 4, 3), order[i], entries));
        const bool complete = i == order.size() - 1;
        // The flag sits on the entry that arrived first, here part 6, and is raised only when the
        // twelfth part comes in.
        EXPECT_EQ(entries[1].show, complete ? 1 : 0) << i;
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].group, 1);
        EXPECT_EQ(entries[i].show, i == 1 ? 1 : 0);
        const int n = entries[i].record.partIndex;
        // Parts count backwards from the top left of the grid. Part 12 gives column 0, row 0; part
        // 6 gives 6 % 4 = 2 and 6 / 4 = 1; part 1 gives column 3, row 2.
        EXPECT_EQ(entries[i].column, (12 - n) % 4);
        EXPECT_EQ(entries[i].row, (12 - n) / 4);
    }
}

TEST(CaptureClassifier, DroppedParts) {
    CaptureClassifier classifier;
    std::vector<CaptureListEntry> entries;
    // A grid of 4 x 4 has 16 cells, which does not match 12 parts. The next two calls use a
    // matching grid but part numbers just below and just above 1 to 12.
    EXPECT_FALSE(classifier.classify(numbered("P", 3, 12, 4, 4), 3, entries));
    EXPECT_FALSE(classifier.classify(numbered("P", 0, 12, 4, 3), 0, entries));
    EXPECT_FALSE(classifier.classify(numbered("P", 13, 12, 4, 3), 13, entries));
    CaptureListEntry noNumber = tile("T", 5, 5);
    // A tile has no part number of its own, so without a file number there is nothing to place it
    // by.
    EXPECT_FALSE(classifier.classify(noNumber, -1, entries));
    EXPECT_FALSE(classifier.classify(tile("T", 0, 5), 10, entries)); // zero parts across
    CaptureListEntry noSize = tile("T", 5, 5);
    noSize.record.pictureSize.length = -1;
    EXPECT_FALSE(classifier.classify(noSize, 10, entries));
    // A tile with name and data takes the numbered branch: part 0 is dropped.
    CaptureListEntry namedTile = numbered("T", 0, 25, 5, 5);
    EXPECT_FALSE(classifier.classify(namedTile, 10, entries));
    // A dropped part must not be appended at all, since later parts are grouped by looking at the
    // entries already in the list.
    EXPECT_TRUE(entries.empty());
}

TEST(CaptureClassifier, UnnumberedTilesByFileNumber) {
    struct Case {
        int number, column, row;
    };
    // For multiples of the 5 parts across, the row is (25 - number) / 5: 10 gives 3, 5 gives 4, 25
    // gives 0 and 30 gives -1, which is still accepted. Other numbers, such as 7 and 1, stay at
    // column 0, row 0.
    const Case cases[] = {{10, 0, 3}, {7, 0, 0}, {25, 0, 0}, {5, 0, 4}, {1, 0, 0}, {30, 0, -1}};
    for (const Case& c : cases) {
        // A new list for each case keeps the tiles from joining one group.
        CaptureClassifier classifier;
        std::vector<CaptureListEntry> entries;
        ASSERT_TRUE(classifier.classify(tile("W", 5, 5), c.number, entries));
        EXPECT_EQ(entries[0].column, c.column) << c.number;
        EXPECT_EQ(entries[0].row, c.row) << c.number;
        EXPECT_EQ(entries[0].layout, 1);
        EXPECT_EQ(entries[0].show, 0);
    }
}

TEST(CaptureClassifier, LayoutPanoramaWithTiles) {
    CaptureClassifier classifier;
    std::vector<CaptureListEntry> entries;
    for (int s = 1; s <= 25; ++s) {
        // Every fifth part is a tile, so 20 numbered parts and 5 tiles have to count together
        // towards the 25. The last one, 25, is a tile, which shows that a tile can complete the
        // group too.
        if (s % 5 == 0) {
            ASSERT_TRUE(classifier.classify(tile("W", 5, 5), s, entries));
        } else {
            ASSERT_TRUE(classifier.classify(numbered("W", s, 25, 5, 5, 1), s, entries));
        }
        EXPECT_EQ(entries[0].show, s == 25 ? 1 : 0);
    }
    EXPECT_EQ(entries[0].layout, 1);
}

TEST(CaptureClassifier, TitleScreensAndBaseNames) {
    CaptureClassifier classifier;
    std::vector<CaptureListEntry> entries;
    classifier.classify(titleScreen("S"), 1, entries);
    classifier.classify(titleScreen("S"), 2, entries); // never grouped with earlier entries
    classifier.classify(numbered("S", 1, 1, 1, 1), 3, entries);
    EXPECT_EQ(entries[0].group, 0);
    EXPECT_EQ(entries[1].group, 1);
    EXPECT_EQ(entries[2].group, 1); // joins the last matching entry's group
    EXPECT_EQ(entries[2].show, 1);

    // "_0001.png" and "_0002.png" share the empty base name.
    classifier.classify(numbered("", 1, 1, 1, 1), 1, entries);
    classifier.classify(numbered("", 1, 1, 1, 1), 2, entries);
    EXPECT_EQ(entries[3].group, entries[4].group);
}

// A file whose name has no "_" is a picture of its own: it joins no group and no later file
// joins its group, even one whose base name is the same text.
TEST(CaptureClassifier, NamesWithoutUnderscoreAreGroupsOfTheirOwn) {
    struct File {
        const char* name;
        CaptureListEntry entry;
        bool kept;
        int show;
    };
    File files[] = {
        {"a.png", titleScreen(""), true, 1},
        {"b.png", numbered("", 1, 1, 1, 1), true, 1},
        {"c.png", numbered("", 1, 1, -1, -1), true, 1},
        {"a_0001.png", numbered("", 1, 1, 1, 1), true, 1},
        {"S_0001.png", titleScreen(""), true, 1},
        {"S.png", numbered("", 1, 1, 1, 1), true, 1},
        // A part of two without "_" can never be completed: listed nowhere.
        {"Big1.png", numbered("", 1, 2, 2, 1, 0, 800, 272), true, 0},
        {"Big2.png", numbered("", 2, 2, 2, 1, 0, 800, 272), true, 0},
        // A tile needs the number after the "_".
        {"W.png", tile("", 5, 5), false, 0},
    };
    CaptureClassifier classifier;
    std::vector<CaptureListEntry> entries;
    std::set<int> groups;
    for (File& file : files) {
        int number = 0;
        const bool shares =
            CaptureClassifier::splitFileName(file.name, file.entry.baseName, number);
        ASSERT_EQ(classifier.classify(file.entry, number, entries, shares), file.kept) << file.name;
        if (!file.kept) {
            continue;
        }
        EXPECT_EQ(entries.back().show, file.show) << file.name;
        EXPECT_TRUE(groups.insert(entries.back().group).second) << file.name;
    }
    EXPECT_EQ(entries[0].baseName, "a");
    EXPECT_EQ(entries[3].baseName, "a");
    EXPECT_EQ(entries[5].baseName, "S");

    // 2,000 photos without "_": 2,000 groups, each shown under its own name.
    CaptureClassifier many;
    std::vector<CaptureListEntry> renamed;
    for (int i = 0; i < 2000; ++i) {
        CaptureListEntry photo = numbered("", 1, 1, 1, 1);
        int number = 0;
        const std::string name = "IMG" + std::to_string(i) + ".png";
        const bool shares = CaptureClassifier::splitFileName(name, photo.baseName, number);
        ASSERT_TRUE(many.classify(photo, number, renamed, shares));
    }
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(renamed[static_cast<std::size_t>(i)].group, i);
        EXPECT_EQ(renamed[static_cast<std::size_t>(i)].show, 1);
        EXPECT_EQ(renamed[static_cast<std::size_t>(i)].baseName, "IMG" + std::to_string(i));
    }
}

// The picture size a part declares is bounded by what the cells of its layout that parts of
// its block layout can be placed in cover: the far edge of the farthest cell.
TEST(CaptureClassifier, PictureSizeWithinWhatItsPartsCover) {
    struct Case {
        const char* what;
        CaptureListEntry entry;
        int width, height;
        bool kept;
    };
    auto sized = [](CaptureListEntry entry, int width, int height) {
        setSlot(entry.record.pictureSize, width, height);
        return entry;
    };
    const Case cases[] = {
        {"single", numbered("A", 1, 1, 1, 1), 480, 272, true},
        {"single, wider", numbered("A", 1, 1, 1, 1), 481, 272, false},
        {"single, no blocks", numbered("A", 1, 1, -1, -1), 480, 273, false},
        {"2 x 1 hostile panorama", numbered("B", 1, 2, 2, 1), 26000, 26000, false},
        {"2 x 1", numbered("B", 1, 2, 2, 1), 800, 272, true},
        {"2 x 1, taller", numbered("B", 1, 2, 2, 1), 800, 273, false},
        {"2 x 1, wider", numbered("B", 1, 2, 2, 1), 801, 272, false},
        {"4 x 3", numbered("C", 1, 12, 4, 3), 1760, 816, true},
        {"4 x 3, wider", numbered("C", 1, 12, 4, 3), 1761, 816, false},
        // Layout 0 has no fifth column: five parts across cover what four do.
        {"5 x 1, layout 0", numbered("D", 1, 5, 5, 1), 1760, 272, true},
        {"5 x 1, layout 0, five parts wide", numbered("D", 1, 5, 5, 1), 2400, 272, false},
        {"5 x 5, layout 1", numbered("E", 1, 25, 5, 5, 1), 2048, 1280, true},
        {"5 x 5, layout 1, wider", numbered("E", 1, 25, 5, 5, 1), 2049, 1280, false},
        {"6 x 1, layout 2", numbered("E", 1, 6, 6, 1, 2), 2048, 272, true},
        // A layout without cells draws no part: one part's size at most.
        {"2 x 1, layout 7", numbered("F", 1, 2, 2, 1, 7), 480, 272, true},
        {"2 x 1, layout 7, two parts wide", numbered("F", 1, 2, 2, 1, 7), 800, 272, false},
        // Narrow tiles go by their file numbers, which reach every row of the table.
        {"tile 5 x 5", tile("W", 5, 5), 2048, 1280, true},
        {"tile 5 x 5, taller", tile("W", 5, 5), 2048, 1281, false},
        {"tile 1 x 1", tile("W", 1, 1), 480, 1280, true},
        {"tile 1 x 1, wider", tile("W", 1, 1), 608, 272, false},
        {"tile -2 x 1", tile("W", -2, 1), 608, 1280, true},
        {"tile hostile", tile("W", 5, 5), 26000, 26000, false},
        {"title", titleScreen("T"), 480, 272, true},
        {"title, wider", titleScreen("T"), 481, 272, false},
    };
    for (const Case& c : cases) {
        CaptureClassifier classifier;
        std::vector<CaptureListEntry> entries;
        EXPECT_EQ(classifier.classify(sized(c.entry, c.width, c.height), 10, entries), c.kept)
            << c.what;
        EXPECT_EQ(entries.size(), c.kept ? 1u : 0u) << c.what;
    }
}
