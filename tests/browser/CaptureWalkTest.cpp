// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureWalk.h"

#include "browser/CaptureSearch.h"
#include "capwriter/SampleCaptures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

// Lines with only their group set, in the order given; that is all the stepping tests need to tie
// a line to its entries.
std::vector<CaptureListLine> linesOfGroups(std::initializer_list<int> groups) {
    std::vector<CaptureListLine> lines;
    for (const int group : groups) {
        CaptureListLine line;
        line.group = group;
        lines.push_back(line);
    }
    return lines;
}

// Collects until the walk's search ended; false when it never did.
bool collectUntilDone(CaptureWalk& walk) {
    // Gives up after 4000 rounds of 5 ms, a little over 20 s, so a search that hangs fails the
    // test instead of blocking it.
    for (int i = 0; i < 4000 && walk.isSearching(); ++i) {
        walk.collect();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !walk.isSearching();
}

} // namespace

TEST(CaptureWalk, StepsThroughTheLinesAndStopsAtBothEnds) {
    CaptureWalk walk;
    std::vector<CaptureListEntry> entries(3);
    entries[0].path = "/c/A_0001.png";
    entries[0].group = 0;
    entries[1].path = "/c/B_0001.png";
    entries[1].group = 1;
    entries[2].path = "/c/C_0001.png";
    entries[2].group = 2;
    // The list shows group 2 first: the walk follows the lines, not the files.
    walk.adopt("/c/", entries, linesOfGroups({2, 0, 1}));
    EXPECT_EQ(walk.neighbour(1), -1) << "no current line yet";

    struct Case {
        const char* file;
        int current, previous, next;
    };
    const Case cases[] = {
        {"/c/C_0001.png", 0, -1, 1},
        {"/c/A_0001.png", 1, 0, 2},
        {"/c/B_0001.png", 2, 1, -1},
        {"/c/GONE.png", -1, -1, -1},
    };
    for (const Case& c : cases) {
        walk.setCurrentFile(c.file);
        EXPECT_EQ(walk.currentLine(), c.current) << c.file;
        EXPECT_EQ(walk.neighbour(-1), c.previous) << c.file;
        EXPECT_EQ(walk.neighbour(1), c.next) << c.file;
    }
    // Three lines have the indices 0 to 2, so 3 is the first invalid one.
    walk.setCurrentLine(3);
    EXPECT_EQ(walk.currentLine(), -1) << "past the end";
    walk.clear();
    // Index 0 was valid before clear(); with no lines left it selects nothing.
    walk.setCurrentLine(0);
    EXPECT_EQ(walk.neighbour(1), -1);
}

TEST(CaptureWalk, ItsOwnSearchGivesTheBrowsersLinesAndFindsTheFileAskedForEarly) {
    TempFolder folder;
    const auto sampled = vekss::testing::writeSampleFolder(folder.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    const std::string path = folder.path() + "/";
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(path);
    const std::vector<CaptureListLine> expected = captureListLines(entries);
    ASSERT_GE(expected.size(), 3u);
    // A line's chosen is an index into the entries, so this is the path of the file that stands
    // for the last line.
    const std::string last = entries[static_cast<std::size_t>(expected.back().chosen)].path;

    const auto sameLines = [&expected](const CaptureWalk& walk) {
        if (walk.lines().size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (walk.lines()[i].text != expected[i].text ||
                walk.lines()[i].group != expected[i].group) {
                return false;
            }
        }
        return true;
    };
    // Remembered lists are shared by all searches in the process. Dropping them makes this first
    // walk start without lines, which the -1 below relies on.
    FolderSearch::forgetAll();
    CaptureWalk walk;
    walk.search(path);
    walk.setCurrentFile(last); // before the lines are known
    EXPECT_EQ(walk.neighbour(-1), -1);
    ASSERT_TRUE(collectUntilDone(walk));
    EXPECT_TRUE(sameLines(walk));
    // The file was named before any line existed, so the walk has to keep its path and look it up
    // once lines arrive.
    EXPECT_EQ(walk.currentLine(), static_cast<int>(expected.size()) - 1);
    EXPECT_EQ(walk.neighbour(1), -1);
    EXPECT_EQ(walk.neighbour(-1), static_cast<int>(expected.size()) - 2);
    EXPECT_FALSE(walk.collect()) << "taken once";

    // Searched again: the list the last search ended with is walked at once, and the current
    // line is found again in the new list.
    CaptureWalk again;
    again.search(path);
    again.setCurrentFile(last);
    // No forgetAll() came in between, so the first collect already delivers the complete list,
    // with no waiting loop.
    ASSERT_TRUE(again.collect());
    EXPECT_TRUE(sameLines(again));
    EXPECT_EQ(again.currentLine(), static_cast<int>(expected.size()) - 1);
    // The new search then replaces the remembered list, and the current line must survive that as
    // well.
    ASSERT_TRUE(collectUntilDone(again));
    EXPECT_TRUE(sameLines(again));
    EXPECT_EQ(again.currentLine(), static_cast<int>(expected.size()) - 1);
}

TEST(CaptureWalk, AnAdoptedListReplacesASearchStillRunning) {
    TempFolder folder;
    const auto sampled = vekss::testing::writeSampleFolder(folder.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    CaptureWalk walk;
    // Nothing is collected before adopt(), so the search's results are still outstanding when the
    // other list comes in.
    walk.search(folder.path() + "/");
    std::vector<CaptureListEntry> entries(1);
    entries[0].path = "/other/X_0001.png";
    entries[0].group = 0;
    walk.adopt("/other/", entries, linesOfGroups({0}));
    EXPECT_FALSE(walk.isSearching());
    // Results of the dropped search must not surface later and overwrite the adopted lines.
    EXPECT_FALSE(walk.collect());
    EXPECT_EQ(walk.folder(), "/other/");
    EXPECT_EQ(walk.lines().size(), 1u);
    walk.search("");
    EXPECT_FALSE(walk.isSearching()) << "no folder, no search";
}
