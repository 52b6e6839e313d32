#include "browser/CaptureSearch.h"
#include "browser/CaptureBrowser.h"
#include "browser/CaptureFolder.h"
#include "browser/CaptureList.h"
#include "capwriter/SampleCaptures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

// The sample folder, written once for the whole suite.
const std::string& sampleFolder() {
    static TempFolder folder;
    static const bool written = [] {
        std::string error;
        return vekss::testing::writeSampleFolder(folder.path(), error);
    }();
    EXPECT_TRUE(written);
    return folder.path();
}

bool sameEntries(const std::vector<CaptureListEntry>& a, const std::vector<CaptureListEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].baseName != b[i].baseName || a[i].show != b[i].show ||
            a[i].group != b[i].group || a[i].column != b[i].column || a[i].row != b[i].row ||
            a[i].layout != b[i].layout || a[i].record.partIndex != b[i].record.partIndex) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(CaptureFolder, PatternAndEnumeration) {
    EXPECT_EQ(folderWithSeparator("/photos/"), "/photos/");
    EXPECT_EQ(folderWithSeparator("/photos"), "/photos/");
    TempFolder dir;
    for (const char* name : {"b.png", "A.PNG", "c.Png", "notes.txt", "png", ".png"}) {
        dir.writeBytes(name, "x");
    }
    ASSERT_EQ(::mkdir(dir.file("sub.png").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.file("b.png").c_str(), dir.file("link.png").c_str()), 0);
    const std::vector<std::string> expected = {".png", "A.PNG", "b.png", "c.Png", "link.png"};
    EXPECT_EQ(listPngFiles(dir.path()), expected);
    EXPECT_EQ(listPngFiles(dir.path() + "/"), expected);
    EXPECT_TRUE(listPngFiles(dir.file("missing")).empty());
    EXPECT_TRUE(listPngFiles("").empty());
}

TEST(CaptureSearch, SampleFolderLines) {
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    ASSERT_EQ(entries.size(), 45u); // every file but the plain picture
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    ASSERT_EQ(lines.size(), 7u);
    struct Expected {
        const char* base;
        int width, height;
    };
    const Expected expected[] = {
        {"Pano2x2", 800, 544}, {"Pano4x3", 1760, 816}, {"Ranch1", 480, 272}, {"Ranch2", 480, 272},
        {"Ranch3", 480, 272},  {"Title", 480, 272},    {"Wide", 2048, 1280}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_GE(lines[i].chosen, 0);
        EXPECT_EQ(entries[static_cast<std::size_t>(lines[i].chosen)].baseName, expected[i].base);
        EXPECT_EQ(lines[i].width, expected[i].width);
        EXPECT_EQ(lines[i].height, expected[i].height);
    }
    EXPECT_EQ(lines[2].text, "2年ブドウ月8日タロウ\n2009年2月6 撮影\n◆Ranch1");
    EXPECT_EQ(lines[5].text, "タイトル画面\n◆「サアマハヤ」");

    // Layout 0, 4 x 3: part 12 at the top left, part 1 at the bottom right.
    for (const CaptureListEntry& entry : entries) {
        if (entry.baseName == "Pano4x3") {
            const int n = entry.record.partIndex;
            EXPECT_EQ(entry.column, (12 - n) % 4);
            EXPECT_EQ(entry.row, (12 - n) / 4);
            EXPECT_EQ(entry.layout, 0);
        }
    }
}

TEST(CaptureSearch, ThreadCountDoesNotChangeTheResult) {
    const auto one = scanCaptureFolder(sampleFolder(), 1);
    for (int threads : {2, 3, 8}) {
        EXPECT_TRUE(sameEntries(one, scanCaptureFolder(sampleFolder(), threads))) << threads;
    }
}

TEST(CaptureSearch, HostileFilesAreSkipped) {
    TempFolder dir;
    ASSERT_TRUE(vekss::testing::writeCaptureFile(
        dir.file("Good_0001.png"), 480, 272, 0, 0, 480, 272, 1,
        vekss::testing::photoChunks("Good(1/1)", 480, 272, 1, 1, vekss::testing::sampleRanch(1))));
    dir.writeBytes("empty.png", "");
    dir.writeBytes("junk.png", std::string(5000, '\x89'));
    dir.writeBytes("header.png", "\x89PNG\r\n\x1a\n");
    ASSERT_EQ(::mkdir(dir.file("dir.png").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir.file("fifo.png").c_str(), 0644), 0);
    dir.writeBytes("locked.png", "x");
    ::chmod(dir.file("locked.png").c_str(), 0);
    const auto entries = scanCaptureFolder(dir.path());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].baseName, "Good");
    EXPECT_TRUE(scanCaptureFolder(dir.file("missing")).empty());
}

TEST(CaptureSearch, StopRequestEndsTheWorker) {
    CaptureSearchState state;
    state.decodeThreads = 2;
    state.run.store(0); // stopped before the first file
    captureSearchThread(&state, sampleFolder());
    EXPECT_EQ(state.done.load(), 1);
    EXPECT_TRUE(state.entries.empty());

    // The worker takes the lock around each file after looking at run: holding the lock while
    // the stop is requested lets it finish at most the file it is at, never the whole folder.
    const std::size_t whole = scanCaptureFolder(sampleFolder()).size();
    ASSERT_GT(whole, 2u);
    CaptureSearchState running;
    running.run.store(1);
    std::unique_lock<std::mutex> hold(running.lock);
    std::thread worker(captureSearchThread, &running, sampleFolder());
    running.run.store(0, std::memory_order_release);
    hold.unlock();
    worker.join();
    EXPECT_EQ(running.done.load(std::memory_order_acquire), 1);
    EXPECT_LE(running.entries.size(), 1u);
    EXPECT_LT(running.entries.size(), whole);
}

// Typing a folder starts one search per keystroke: each new folder stops the running worker
// before anything it reads changes (ThreadSanitizer watches this in make tsan), and only the
// last folder's result is kept.
TEST(CaptureBrowser, AFolderChangedDuringASearchRestartsIt) {
    CaptureBrowser browser;
    const std::string folder = sampleFolder();
    for (std::size_t typed = 1; typed <= folder.size(); typed += 7) {
        browser.changeFolder(folder.substr(0, typed));
    }
    ASSERT_TRUE(browser.changeFolder(folder));
    while (!browser.tick().searchEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(browser.folder(), folder);
    EXPECT_EQ(browser.entries().size(), scanCaptureFolder(folder).size());
}
