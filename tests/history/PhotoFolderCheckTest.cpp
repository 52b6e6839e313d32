// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/PhotoFolderCheck.h"

#include "capwriter/SampleCaptures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

void writePhoto(const TempFolder& folder, const std::string& name) {
    ASSERT_TRUE(vekss::testing::writeCaptureFile(
        folder.file(name), 480, 272, 0, 0, 480, 272, 1,
        vekss::testing::photoChunks("Farm(1/1)", 480, 272, 1, 1, vekss::testing::sampleRanch(1))));
}

// Counts the answers the check announces, and waits for the next one.
class Announcements {
public:
    void heard() {
        std::lock_guard<std::mutex> guard(mutex_);
        ++count_;
        changed_.notify_all();
    }
    void waitFor(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

} // namespace

TEST(PhotoFolderCheck, AnswersFromTheFolderFiles) {
    TempFolder folder;
    EXPECT_FALSE(PhotoFolderCheck::folderHoldsPhotos(""));
    EXPECT_FALSE(PhotoFolderCheck::folderHoldsPhotos(folder.file("missing")));
    EXPECT_FALSE(PhotoFolderCheck::folderHoldsPhotos(folder.path()));
    ASSERT_TRUE(vekss::testing::writeCaptureFile(folder.file("Title_0001.png"), 480, 272, 0, 0, 480,
                                                 272, 1, vekss::testing::titleChunks("ハナ")));
    EXPECT_FALSE(PhotoFolderCheck::folderHoldsPhotos(folder.path())) << "a title is no photo";
    writePhoto(folder, "Farm_0001.png");
    EXPECT_TRUE(PhotoFolderCheck::folderHoldsPhotos(folder.path()));
    EXPECT_TRUE(PhotoFolderCheck::folderHoldsPhotos(folder.path() + "/"));
}

// The question is answered at once from what is known, and never from the files on the
// asking thread (the window's, whose update rules ask it); the answer worked out on the
// check's own thread is announced, and a change of the folder's files is seen when asked again.
TEST(PhotoFolderCheck, NeverReadsFilesOnTheAskingThread) {
    TempFolder folder;
    const std::thread::id asker = std::this_thread::get_id();
    std::atomic<bool> readByAsker{false};
    std::atomic<int> reads{0};
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    // Made before the check, so that it outlives the check's thread, which may still announce.
    Announcements announced;
    PhotoFolderCheck check([&](const std::string& path) {
        if (std::this_thread::get_id() == asker) {
            readByAsker = true;
        } else {
            gate.wait(); // a folder that takes long to read
        }
        ++reads;
        return PhotoFolderCheck::folderHoldsPhotos(path);
    });
    check.setListener([&] { announced.heard(); });

    writePhoto(folder, "Farm_0001.png");
    // While the folder is being read, the question gets the answer known: none yet.
    EXPECT_FALSE(check.holdsPhotos(folder.path()));
    EXPECT_FALSE(readByAsker);
    open.set_value();
    announced.waitFor(1);
    EXPECT_TRUE(check.holdsPhotos(folder.path()));
    EXPECT_FALSE(readByAsker);

    // The photo gone (the folder's time set apart, whatever the clock's grain), the next
    // question has the files read again.
    const auto modified = std::filesystem::last_write_time(folder.path());
    std::filesystem::remove(folder.file("Farm_0001.png"));
    std::filesystem::last_write_time(folder.path(), modified + std::chrono::seconds(5));
    check.holdsPhotos(folder.path());
    announced.waitFor(2);
    EXPECT_FALSE(check.holdsPhotos(folder.path()));
    EXPECT_GE(reads, 2);
    EXPECT_FALSE(check.holdsPhotos(""));
    EXPECT_FALSE(readByAsker);
}

// Asked about another folder and back while the check is busy, the answer for the folder asked
// about stays what was known of it: an answer worked out meanwhile for the other folder does
// not stand in for it.
TEST(PhotoFolderCheck, AnAnswerForAnotherFolderDoesNotStandIn) {
    TempFolder photos;
    TempFolder empty;
    writePhoto(photos, "Farm_0001.png");
    std::promise<void> readingEmpty;
    std::promise<void> openEmpty;
    std::shared_future<void> emptyGate = openEmpty.get_future().share();
    std::promise<void> rereading;
    std::promise<void> openReread;
    std::shared_future<void> rereadGate = openReread.get_future().share();
    int photoReads = 0;      // the check's thread only
    Announcements announced; // outlives the check's thread
    PhotoFolderCheck check([&](const std::string& path) {
        if (path == empty.path()) {
            readingEmpty.set_value();
            emptyGate.wait();
        } else if (++photoReads == 2) {
            rereading.set_value();
            rereadGate.wait();
        }
        return PhotoFolderCheck::folderHoldsPhotos(path);
    });
    check.setListener([&] { announced.heard(); });
    check.holdsPhotos(photos.path());
    announced.waitFor(1);
    ASSERT_TRUE(check.holdsPhotos(photos.path()));

    EXPECT_FALSE(check.holdsPhotos(empty.path()));
    readingEmpty.get_future().wait();
    EXPECT_TRUE(check.holdsPhotos(photos.path()));
    openEmpty.set_value();
    // The empty folder read, the photo folder is read again: until then its answer holds.
    rereading.get_future().wait();
    EXPECT_TRUE(check.holdsPhotos(photos.path()));
    openReread.set_value();
}
