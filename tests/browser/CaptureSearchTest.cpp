// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureSearch.h"
#include "browser/CaptureBrowser.h"
#include "browser/CaptureClassifier.h"
#include "browser/CaptureComposer.h"
#include "browser/CaptureFolder.h"
#include "browser/CaptureList.h"
#include "capwriter/SampleCaptures.h"
#include "core/CaptureImage.h"
#include "support/SampleFolder.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <thread>
#include <tuple>

using namespace vekss;
using vekss::testing::sampleFolder;
using vekss::testing::TempFolder;

namespace {

// Compares position by position, so the order of the entries counts as well as their content. Of
// the record only the part number is checked; the other fields are the results of grouping and
// placing.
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
    // The extension matches in any case, and a bare ".png" counts while "png" without the dot does
    // not. The files are created out of order, so the expected list also checks the sorting.
    for (const char* name : {"b.png", "A.PNG", "c.Png", "notes.txt", "png", ".png"}) {
        dir.writeBytes(name, "x");
    }
    // A folder with a matching name is left out, while a link to a regular file is listed under
    // the link's own name.
    ASSERT_EQ(::mkdir(dir.file("sub.png").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.file("b.png").c_str(), dir.file("link.png").c_str()), 0);
    const std::vector<std::string> expected = {".png", "A.PNG", "b.png", "c.Png", "link.png"};
    EXPECT_EQ(listPngFiles(dir.path()), expected);
    EXPECT_EQ(listPngFiles(dir.path() + "/"), expected);
    // A missing folder and an empty path both give an empty list, so callers cannot tell them from
    // a folder without pictures.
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
    // The sizes are those of the whole composed picture, not of one part. For Pano4x3 the
    // bottom-right part starts at 1280, 544 and measures 480 x 272, which gives 1760 x 816.
    const Expected expected[] = {
        {"Pano2x2", 800, 544}, {"Pano4x3", 1760, 816}, {"Ranch1", 480, 272}, {"Ranch2", 480, 272},
        {"Ranch3", 480, 272},  {"Title", 480, 272},    {"Wide", 2048, 1280}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The chosen value is an index into entries and can be negative when a line has no chosen
        // entry, so it is checked before it is used as an index.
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
    // The single-threaded scan is the reference. With more threads files may finish decoding in
    // another order, yet groups and shown entries depend on the order of classification, so the
    // results have to be put back in sequence.
    const auto one = scanCaptureFolder(sampleFolder(), 1);
    for (int threads : {2, 3, 8}) {
        EXPECT_TRUE(sameEntries(one, scanCaptureFolder(sampleFolder(), threads))) << threads;
    }
}

TEST(CaptureSearch, HostileFilesAreSkipped) {
    TempFolder dir;
    // One good file among the bad ones shows that the scan carries on past them instead of giving
    // up at the first.
    ASSERT_TRUE(vekss::testing::writeCaptureFile(
        dir.file("Good_0001.png"), 480, 272, 0, 0, 480, 272, 1,
        vekss::testing::photoChunks("Good(1/1)", 480, 272, 1, 1, vekss::testing::sampleRanch(1))));
    dir.writeBytes("empty.png", "");
    dir.writeBytes("junk.png", std::string(5000, '\x89'));
    // Only the eight-byte PNG signature, with no chunk after it, so a check of the signature alone
    // would accept this file.
    dir.writeBytes("header.png", "\x89PNG\r\n\x1a\n");
    ASSERT_EQ(::mkdir(dir.file("dir.png").c_str(), 0755), 0);
    // Opening a pipe for reading normally blocks until a writer appears. If the scan did that
    // here, the test would hang rather than fail.
    ASSERT_EQ(::mkfifo(dir.file("fifo.png").c_str(), 0644), 0);
    // The content is no PNG either, so the file is skipped even when the tests run as a user who
    // can read it despite mode 0.
    dir.writeBytes("locked.png", "x");
    ::chmod(dir.file("locked.png").c_str(), 0);
    const auto entries = scanCaptureFolder(dir.path());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].baseName, "Good");
    EXPECT_TRUE(scanCaptureFolder(dir.file("missing")).empty());
}

// A file the listing found that is a FIFO by the time it is read (renamed over it, or made in
// its place) is skipped at once: no read of a folder's file waits for a writer.
TEST(CaptureSearch, AFifoPutInAListedFilesPlaceIsSkipped) {
    TempFolder dir;
    for (const char* name : {"A_0001.png", "zz_1.png"}) {
        ASSERT_TRUE(vekss::testing::writeCaptureFile(
            dir.file(name), 480, 272, 0, 0, 480, 272, 1,
            vekss::testing::photoChunks("A(1/1)", 480, 272, 1, 1, vekss::testing::sampleRanch(1))));
    }
    const std::vector<std::string> names = listPngFiles(dir.path());
    ASSERT_EQ(names.size(), 2u);
    ASSERT_EQ(::unlink(dir.file("zz_1.png").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("zz_1.png").c_str(), 0644), 0);

    auto scan = std::async(std::launch::async, [&] {
        std::vector<CaptureListEntry> entries = scanCaptureFiles(dir.path(), names, 2);
        // Every path that reads a listed file on its own goes the same way.
        CaptureImage image;
        const ImageResult loaded = image.loadFile(dir.file("zz_1.png"));
        const std::uint64_t cost = searchDecodeCost(dir.file("zz_1.png"));
        return std::make_tuple(std::move(entries), loaded, cost);
    });
    if (scan.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // A reader is waiting for a writer: give it one, so that the test ends at all.
        const int writer = ::open(dir.file("zz_1.png").c_str(), O_WRONLY | O_NONBLOCK);
        ADD_FAILURE() << "the search waits on a FIFO";
        if (writer >= 0) {
            ::close(writer);
        }
    }
    const auto [entries, loaded, cost] = scan.get();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].baseName, "A");
    EXPECT_EQ(loaded, ImageResult::OpenFailed);
    EXPECT_EQ(cost, std::uint64_t{1} << 20);
}

TEST(CaptureSearch, StopRequestEndsTheWorker) {
    CaptureSearchState state;
    state.decodeThreads = 2;
    state.run.store(0); // stopped before the first file
    // Called directly on this thread, so the results can be read as soon as it returns. A stopped
    // search still has to set done, otherwise whoever polls for the end would wait forever.
    captureSearchThread(&state, sampleFolder());
    EXPECT_EQ(state.done.load(), 1);
    EXPECT_TRUE(state.entries.empty());

    // The worker takes the lock around each file after looking at run: holding the lock while
    // the stop is requested lets it finish at most the file it is at, never the whole folder.
    const std::size_t whole = scanCaptureFolder(sampleFolder()).size();
    // With two files or fewer, the limit of one entry below would say little about stopping early.
    ASSERT_GT(whole, 2u);
    CaptureSearchState running;
    running.run.store(1);
    // The lock is taken before the worker starts, and the stop is stored before the lock is
    // released. In any other order the worker could get through several files before it sees the
    // stop.
    std::unique_lock<std::mutex> hold(running.lock);
    std::thread worker(captureSearchThread, &running, sampleFolder());
    running.run.store(0, std::memory_order_release);
    hold.unlock();
    // After the join nothing else touches the state, so the entries are read below without the
    // lock.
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
    const std::string& folder = sampleFolder();
    for (std::size_t typed = 1; typed <= folder.size(); typed += 7) {
        browser.changeFolder(folder.substr(0, typed));
    }
    ASSERT_TRUE(browser.changeFolder(folder));
    while (!browser.tick().searchEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(browser.folder(), folder);
    EXPECT_EQ(browser.entries().size(), scanCaptureFolder(folder).size());

    // The field emptied during a search: the search ends, and the mascot with it.
    ASSERT_TRUE(browser.changeFolder(folder));
    EXPECT_FALSE(browser.changeFolder(""));
    EXPECT_TRUE(browser.tick().searchEnded);
    EXPECT_EQ(browser.state(), CaptureBrowser::State::Results);
    EXPECT_EQ(browser.mascot().sequence(), MascotAnimation::kSearchEnded);
}

namespace {

// Compares the full capacity and not just the first length bytes, because bytes left behind the
// payload's end matter too. The capacities are compared before memcmp runs, so it cannot read past
// the smaller slot.
bool sameSlot(const CaptureSlot& a, const CaptureSlot& b) {
    return a.tag == b.tag && a.length == b.length && a.capacity() == b.capacity() &&
           std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.capacity())) == 0;
}

// Goes field by field because a memcmp over the whole struct could also compare padding bytes,
// whose values mean nothing.
bool sameRecord(const CaptureRecord& a, const CaptureRecord& b) {
    return a.kind == b.kind && a.partIndex == b.partIndex && a.partCount == b.partCount &&
           sameSlot(a.magic, b.magic) && sameSlot(a.end, b.end) && sameSlot(a.name, b.name) &&
           sameSlot(a.pictureSize, b.pictureSize) && sameSlot(a.blockLayout, b.blockLayout) &&
           sameSlot(a.data, b.data) && sameSlot(a.title, b.title);
}

// Goes from the path to its entry, then by group number to the line. The result is null when the
// path is not listed or its group has no line. It points into lines, so that vector must outlive
// it and stay unchanged.
const CaptureListLine* lineOf(const std::vector<CaptureListEntry>& entries,
                              const std::vector<CaptureListLine>& lines, const std::string& path) {
    for (const CaptureListEntry& entry : entries) {
        if (entry.path == path) {
            for (const CaptureListLine& line : lines) {
                if (line.group == entry.group) {
                    return &line;
                }
            }
        }
    }
    return nullptr;
}

} // namespace

// A list entry keeps a summary of its record in a few hundred bytes, whatever the payload's
// size; the whole record is read from the file again, and only while it is the one listed.
TEST(CaptureSearch, EntriesAreSmallAndTheWholeRecordIsReadAgain) {
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    ASSERT_FALSE(entries.empty());
    for (const CaptureListEntry& entry : entries) {
        CaptureImage image;
        ASSERT_EQ(image.loadFile(entry.path), ImageResult::Ok);
        ASSERT_NE(image.record(), nullptr);
        CaptureRecord again;
        // The image loaded directly from the file is the reference: the record read through the
        // entry has to equal it in every slot, including the payload that the entry itself does
        // not hold.
        ASSERT_TRUE(readListedRecord(entry, again)) << entry.path;
        EXPECT_TRUE(sameRecord(again, *image.record())) << entry.path;
        EXPECT_TRUE(entry.record.describes(*image.record()));
        // The capacities are added to the size of the struct to count heap memory. A short string
        // stored inside its own object is counted twice, so the sum errs on the high side.
        const std::size_t bytes =
            sizeof(CaptureListEntry) + entry.path.capacity() + entry.baseName.capacity();
        EXPECT_LT(bytes, 1024u) << entry.path;
    }
    // The layout byte is read whatever the data's length (a data chunk written twice, shorter
    // the second time, leaves the first one's tail in the slot).
    CaptureRecord record;
    // Only two bytes count as payload, yet byte 39 is filled as well. Reading by byteAt ignores
    // the length and finds 0x13, while payloadHead stops at the length and gives 0 for the same
    // position. Position 5000 lies outside what the summary keeps and also reads as 0.
    record.data.length = 2;
    record.data.data()[0] = 7;
    record.data.data()[39] = 0x13;
    const ListedCapture listed(record);
    EXPECT_EQ(listed.data.byteAt(39), 0x13);
    EXPECT_EQ(listed.data.byteAt(5000), 0);
    EXPECT_EQ(listed.data.payloadHead().u8(0), 7);
    EXPECT_EQ(listed.data.payloadHead().u8(39), 0); // past the payload's length
    EXPECT_TRUE(listed.data.isValid());
    EXPECT_TRUE(listed.describes(record));
    record.data.data()[3000] = 1; // beyond the summary: still the same capture
    EXPECT_TRUE(listed.describes(record));
    // The name is part of what identifies a capture, so a single changed byte in it is enough for
    // the summary to stop matching.
    record.name.data()[0] = 'X';
    EXPECT_FALSE(listed.describes(record));

    // A file replaced by another capture after the search is not read as the listed one, nor
    // is a file that is gone.
    const CaptureListEntry& first = entries.front();
    // The replacement needs a different name text. A file with the same name and similar data
    // might still match the summary, and the check below would prove nothing.
    const auto other = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return entry.record.nameText() != first.record.nameText();
    });
    ASSERT_NE(other, entries.end());
    vekss::testing::TempFolder folder;
    const std::string photo = folder.file("A_0001.png");
    std::filesystem::copy_file(first.path, photo);
    const std::vector<CaptureListEntry> listedHere = scanCaptureFolder(folder.path());
    ASSERT_EQ(listedHere.size(), 1u);
    CaptureRecord fresh;
    // This first read has to succeed, so that the later failures can only come from replacing or
    // removing the file.
    ASSERT_TRUE(readListedRecord(listedHere.front(), fresh));
    // The path stays the same and only the content changes. Without overwrite_existing, copy_file
    // reports an error when the target exists.
    std::filesystem::copy_file(other->path, photo,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(readListedRecord(listedHere.front(), fresh));
    std::filesystem::remove(photo);
    EXPECT_FALSE(readListedRecord(listedHere.front(), fresh));
}

// The search limited to a file's base name gives that file's line as the whole folder does.
namespace {

// Files named with and without "_" whose base names meet: each without "_" is a picture of
// its own, beside the group of the same text.
void writeNamesWithoutUnderscore(const TempFolder& dir) {
    const auto photo = [&](const std::string& name) {
        ASSERT_TRUE(vekss::testing::writeCaptureFile(
            dir.file(name), 480, 272, 0, 0, 480, 272, 1,
            vekss::testing::photoChunks("A(1/1)", 480, 272, 1, 1, vekss::testing::sampleRanch(2))));
    };
    const auto title = [&](const std::string& name) {
        ASSERT_TRUE(vekss::testing::writeCaptureFile(dir.file(name), 480, 272, 0, 0, 480, 272, 1,
                                                     vekss::testing::titleChunks("ハナ")));
    };
    title("a.png");
    photo("b.png");
    photo("a_0001.png");
    title("S_0001.png");
    photo("S.png");
    photo("S_0002.png");
}

void expectGroupsOfFilesMatch(const std::string& folder) {
    const std::vector<CaptureListEntry> all = scanCaptureFolder(folder);
    const std::vector<CaptureListLine> allLines = captureListLines(all);
    // The first and the last file of every base name.
    std::map<std::string, std::pair<std::string, std::string>> ends;
    for (const std::string& name : listPngFiles(folder)) {
        std::string base;
        int number = -1;
        CaptureClassifier::splitFileName(name, base, number);
        auto [at, added] = ends.try_emplace(base, name, name);
        at->second.second = name;
    }
    std::set<std::string> names;
    for (const auto& [base, pair] : ends) {
        names.insert(pair.first);
        names.insert(pair.second);
    }
    for (const std::string& name : names) {
        const std::string path = folderWithSeparator(folder) + name;
        const std::vector<CaptureListEntry> some = scanCaptureGroupOf(folder, name);
        const std::vector<CaptureListLine> someLines = captureListLines(some);
        const CaptureListLine* expected = lineOf(all, allLines, path);
        const CaptureListLine* found = lineOf(some, someLines, path);
        ASSERT_EQ(expected == nullptr, found == nullptr) << name;
        if (expected == nullptr) {
            continue;
        }
        EXPECT_EQ(found->text, expected->text) << name;
        EXPECT_EQ(found->width, expected->width) << name;
        EXPECT_EQ(found->height, expected->height) << name;
        ASSERT_EQ(found->chosen < 0, expected->chosen < 0) << name;
        if (expected->chosen >= 0) {
            EXPECT_EQ(some[static_cast<std::size_t>(found->chosen)].path,
                      all[static_cast<std::size_t>(expected->chosen)].path);
        }
        // The same members in the same cells.
        std::vector<std::string> a, b;
        for (const CaptureListEntry& e : all) {
            if (e.group == expected->group) {
                a.push_back(e.path + " " + std::to_string(e.column) + " " + std::to_string(e.row) +
                            " " + std::to_string(e.layout) + " " + std::to_string(e.show));
            }
        }
        for (const CaptureListEntry& e : some) {
            if (e.group == found->group) {
                b.push_back(e.path + " " + std::to_string(e.column) + " " + std::to_string(e.row) +
                            " " + std::to_string(e.layout) + " " + std::to_string(e.show));
            }
        }
        EXPECT_EQ(a, b) << name;
    }
}

} // namespace

TEST(CaptureSearch, GroupOfAFileMatchesTheFolderSearch) {
    expectGroupsOfFilesMatch(sampleFolder());
    TempFolder dir;
    writeNamesWithoutUnderscore(dir);
    expectGroupsOfFilesMatch(dir.path());
    // Each file without "_" has a line of its own; S_0002 joins the title's group (which then
    // shows a line for each).
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(dir.path());
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    ASSERT_EQ(lines.size(), 6u);
    std::set<int> groups;
    for (const CaptureListLine& line : lines) {
        groups.insert(line.group);
    }
    EXPECT_EQ(groups.size(), 5u);
    EXPECT_EQ(scanCaptureGroupOf(dir.path(), "S.png").size(), 1u);
    EXPECT_EQ(scanCaptureGroupOf(dir.path(), "S_0002.png").size(), 2u);
    EXPECT_EQ(scanCaptureGroupOf(dir.path(), "missing.png").size(), 0u);
}
