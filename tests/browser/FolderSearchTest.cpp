// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/FolderSearch.h"

#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "capwriter/SampleCaptures.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

// The sample captures plus names that interleave base names: "Pano2x2_x.png" (a second copy
// of a part) belongs to Pano2x2 but sorts after "Pano2x2_b_0001.png", a photo of its own base.
// "Lone.png" has no "_", "Broken.png" is no picture and "Plain.png" a picture without a capture.
void writeInterleavedFolder(const TempFolder& dir) {
    const auto sampled = vekss::testing::writeSampleFolder(dir.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    namespace fs = std::filesystem;
    fs::copy_file(dir.file("Pano2x2_0004.png"), dir.file("Pano2x2_x.png"));
    fs::copy_file(dir.file("Ranch1_0001.png"), dir.file("Pano2x2_b_0001.png"));
    fs::copy_file(dir.file("Ranch2_0001.png"), dir.file("Lone.png"));
    dir.writeBytes("Broken.png", "not a picture at all");
}

std::vector<std::string> texts(const std::vector<CaptureListLine>& lines) {
    std::vector<std::string> out;
    for (const CaptureListLine& line : lines) {
        out.push_back(line.text + "#" + std::to_string(line.group) + "#" +
                      std::to_string(line.chosen) + "#" + std::to_string(line.width) + "x" +
                      std::to_string(line.height));
    }
    return out;
}

bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    std::size_t at = 0;
    for (const std::string& line : part) {
        while (at < whole.size() && whole[at] != line) {
            ++at;
        }
        if (at == whole.size()) {
            return false;
        }
        ++at;
    }
    return true;
}

bool lineOfBase(const std::vector<CaptureListLine>& lines,
                const std::vector<CaptureListEntry>& entries, const std::string& base) {
    return std::any_of(lines.begin(), lines.end(), [&](const CaptureListLine& line) {
        return line.chosen >= 0 && entries[static_cast<std::size_t>(line.chosen)].baseName == base;
    });
}

} // namespace

// The lines settled after every file read are the final list's lines of their groups, in the
// final list's order, and a group waits for the last file of its base name however far on it
// sorts; at the end the list is the one-shot search's exactly.
TEST(FolderSearch, SettledLinesAreASortedPartOfTheFinalListInEveryState) {
    TempFolder dir;
    writeInterleavedFolder(dir);
    const std::vector<CaptureListEntry> finalEntries = scanCaptureFolder(dir.path(), 1);
    const std::vector<std::string> finalLines = texts(captureListLines(finalEntries));
    ASSERT_EQ(finalLines.size(), 9u);

    for (const int threads : {3}) {
        CaptureSearchState state;
        state.decodeThreads = threads;
        state.publishSettled = true;
        state.run.store(1);
        std::vector<CaptureListEntry> shown;
        int states = 0;
        bool sawWaitingGroup = false;
        // Called under the state's lock before each capture file is classified: what the
        // browser would show at that moment.
        state.recordSeen = [&](const std::string& path, const CaptureRecord&) {
            for (const SettledEntry& item : state.settled) {
                shown.resize(std::max(shown.size(), item.first + 1));
                shown[item.first] = item.second;
            }
            state.settled.clear();
            const std::vector<CaptureListLine> lines = captureListLines(shown);
            EXPECT_TRUE(isSubsequence(texts(lines), finalLines)) << path;
            if (path.ends_with("/Pano2x2_x.png")) {
                sawWaitingGroup = true;
                EXPECT_TRUE(lineOfBase(lines, shown, "Pano2x2_b"));
                EXPECT_FALSE(lineOfBase(lines, shown, "Pano2x2"));
                EXPECT_TRUE(lineOfBase(lines, shown, "Lone"));
            }
            ++states;
        };
        captureSearchThread(&state, dir.path());
        EXPECT_TRUE(sawWaitingGroup);
        EXPECT_EQ(states, static_cast<int>(finalEntries.size())); // one per capture file
        for (const SettledEntry& item : state.settled) {
            shown.resize(std::max(shown.size(), item.first + 1));
            shown[item.first] = item.second;
        }
        EXPECT_EQ(texts(captureListLines(shown)), finalLines) << threads;
        EXPECT_EQ(state.unreadable, std::vector<std::string>{"Broken.png"});
    }
}

TEST(FolderSearch, PollsGrowTheListAndEndWithTheWholeOne) {
    TempFolder dir;
    writeInterleavedFolder(dir);
    FolderSearch::forgetAll();
    const std::vector<std::string> finalLines =
        texts(captureListLines(scanCaptureFolder(dir.path(), 1)));
    FolderSearch search;
    ASSERT_TRUE(search.start(dir.path()));
    EXPECT_FALSE(search.fromMemory());
    while (!search.finished()) {
        search.poll();
        EXPECT_TRUE(isSubsequence(texts(search.lines()), finalLines));
    }
    EXPECT_EQ(texts(search.lines()), finalLines);
    EXPECT_EQ(search.unreadableFiles(), std::vector<std::string>{"Broken.png"});
    EXPECT_EQ(search.listingError(), 0);
    EXPECT_FALSE(search.start(""));
}

// A folder searched before starts with its last list, and a second search reads only the
// files whose size or modification time changed: a file changed behind the stamp's back keeps
// what the first search found in it, one with a new stamp is read again.
TEST(FolderSearch, AFolderSearchedBeforeShowsItsListAtOnceAndRereadsOnlyChangedFiles) {
    TempFolder dir;
    writeInterleavedFolder(dir);
    FolderSearch::forgetAll();
    FolderSearch first;
    first.start(dir.path());
    first.wait();
    ASSERT_TRUE(first.finished());
    const std::vector<std::string> before = texts(first.lines());

    // Ranch3's bytes go, its size and time stay.
    const std::string ranch3 = dir.file("Ranch3_0001.png");
    struct stat info {};
    ASSERT_EQ(::stat(ranch3.c_str(), &info), 0);
    dir.writeBytes("Ranch3_0001.png", std::string(static_cast<std::size_t>(info.st_size), 'x'));
    const timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, ranch3.c_str(), times, 0), 0);
    // Ranch1 goes, a new photo comes.
    std::filesystem::remove(dir.file("Ranch1_0001.png"));
    std::filesystem::copy_file(dir.file("Ranch2_0001.png"), dir.file("Ranch9_0001.png"));

    FolderSearch second;
    second.start(dir.path() + "/"); // the same folder
    EXPECT_TRUE(second.fromMemory());
    EXPECT_EQ(texts(second.lines()), before);
    second.wait();
    std::vector<std::string> expected = texts(captureListLines(scanCaptureFolder(dir.path(), 1)));
    EXPECT_NE(texts(second.lines()), expected); // the stale Ranch3 is still listed
    EXPECT_TRUE(lineOfBase(second.lines(), second.entries(), "Ranch3"));
    EXPECT_TRUE(lineOfBase(second.lines(), second.entries(), "Ranch9"));
    EXPECT_FALSE(lineOfBase(second.lines(), second.entries(), "Ranch1"));

    // A new time: read again, and now unreadable.
    const timespec later[2] = {info.st_atim, {info.st_mtim.tv_sec + 10, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ranch3.c_str(), later, 0), 0);
    FolderSearch third;
    third.start(dir.path());
    third.wait();
    EXPECT_EQ(texts(third.lines()), expected);
    EXPECT_EQ(third.unreadableFiles(), (std::vector<std::string>{"Broken.png", "Ranch3_0001.png"}));
}

TEST(FolderSearch, AMissingFolderIsToldFromAnEmptyOne) {
    TempFolder dir;
    FolderSearch::forgetAll();
    FolderSearch search;
    search.start(dir.path());
    search.wait();
    EXPECT_TRUE(search.lines().empty());
    EXPECT_EQ(search.listingError(), 0);
    search.start(dir.file("gone"));
    search.wait();
    EXPECT_TRUE(search.finished());
    EXPECT_NE(search.listingError(), 0);
}
