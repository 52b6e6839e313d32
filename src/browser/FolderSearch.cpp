// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderSearch.h"

#include "CaptureFileMemo.h"
#include "CaptureFolder.h"
#include "CaptureSearch.h"

#include <list>
#include <mutex>

namespace vekss {

namespace {

// What the last search of a folder ended with.
struct RememberedFolder {
    // The key folderKey gives, not the name as the caller wrote it.
    std::string folder;
    CaptureFileMemo memo;
    // Only the entries are kept; start builds the lines from them again with captureListLines.
    std::vector<CaptureListEntry> entries;
    std::vector<std::string> unreadable;
};

// The lists of the last few folders searched in this process, newest first.
class RememberedFolders {
public:
    static constexpr std::size_t kFolders = 4;

    // One store shared by all FolderSearch objects of the process. A local static is constructed
    // once even when threads race here; mutex_ guards the list afterwards.
    static RememberedFolders& instance() {
        static RememberedFolders folders;
        return folders;
    }

    // Copies the whole record while the lock is held, so the caller may move parts out of its copy
    // and a later remember or clear cannot pull it away. A hit does not move the folder forward;
    // only remember does that.
    bool find(const std::string& folder, RememberedFolder& out) {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const RememberedFolder& item : folders_) {
            if (item.folder == folder) {
                out = item;
                return true;
            }
        }
        return false;
    }

    // An older record of the same folder goes first, so each key stands in the list once. The list
    // grows by at most one per call, so one pop_back keeps the limit: with D, C, B, A held,
    // remembering E drops A.
    void remember(RememberedFolder item) {
        std::lock_guard<std::mutex> guard(mutex_);
        folders_.remove_if([&](const RememberedFolder& old) { return old.folder == item.folder; });
        folders_.push_front(std::move(item));
        if (folders_.size() > kFolders) {
            folders_.pop_back();
        }
    }

    void clear() {
        std::lock_guard<std::mutex> guard(mutex_);
        folders_.clear();
    }

private:
    std::mutex mutex_;
    std::list<RememberedFolder> folders_;
};

// One key for "/a/b" and "/a/b/".
std::string folderKey(const std::string& folder) {
    return folderWithSeparator(folder);
}

} // namespace

FolderSearch::FolderSearch() = default;

FolderSearch::~FolderSearch() {
    stop();
}

// A search already running works on its own copy of the memo, so it goes on unchanged and its list
// is remembered again when its result is taken.
void FolderSearch::forgetAll() {
    RememberedFolders::instance().clear();
}

bool FolderSearch::start(const std::string& folder, Options options) {
    // The old worker must be joined before anything below is replaced, as it holds raw pointers to
    // state_ and, through it, to memo_.
    stop();
    folder_ = folder;
    finished_ = false;
    fromMemory_ = false;
    entries_.clear();
    lines_.clear();
    unreadable_.clear();
    listingError_ = 0;
    filesRead_ = 0;
    if (folder.empty()) {
        return false;
    }
    memo_ = std::make_unique<CaptureFileMemo>();
    RememberedFolder remembered;
    if (RememberedFolders::instance().find(folderKey(folder), remembered)) {
        *memo_ = std::move(remembered.memo);
        entries_ = std::move(remembered.entries);
        unreadable_ = std::move(remembered.unreadable);
        lines_ = captureListLines(entries_);
        fromMemory_ = true;
    }
    state_ = std::make_unique<CaptureSearchState>();
    state_->decodeThreads = options.decodeThreads;
    state_->recordSeen = std::move(options.recordSeen);
    // A list from memory changes once, when the new one is whole.
    state_->publishSettled = !fromMemory_;
    state_->memo = memo_.get();
    // Relaxed is enough here: creating the thread makes all earlier writes visible to it.
    state_->run.store(1, std::memory_order_relaxed);
    try {
        worker_ = std::jthread(captureSearchThread, state_.get(), folder);
    } catch (...) {
        // No thread: the search ends at once with nothing found.
        state_->done.store(1, std::memory_order_release);
    }
    return true;
}

void FolderSearch::stop() {
    if (!worker_.joinable()) {
        return;
    }
    state_->run.store(0, std::memory_order_release);
    worker_.join();
    // Clears a done the worker may have stored while it ended, so that a later poll does not take
    // a stopped search for a finished one.
    state_->done.store(0, std::memory_order_relaxed);
}

bool FolderSearch::poll() {
    if (!state_ || finished_) {
        return false;
    }
    // Acquire makes what was written before the release store of done visible here.
    if (state_->done.load(std::memory_order_acquire) == 1) {
        if (worker_.joinable()) {
            worker_.join(); // its last act was to store done
        }
        takeResult();
        return true;
    }
    // The list from memory stays as it is until the whole new one replaces it above.
    if (!state_->publishSettled) {
        return false;
    }
    std::vector<SettledEntry> settled;
    {
        // Swapping keeps the lock short: the worker is not held up while the lines are built.
        std::lock_guard<std::mutex> guard(state_->lock);
        settled.swap(state_->settled);
    }
    if (settled.empty()) {
        return false;
    }
    for (SettledEntry& item : settled) {
        // Settled entries carry their final index and may leave gaps: with 3 entries held, index 5
        // grows the list to 6 and leaves 3 and 4 empty for now.
        if (item.first >= entries_.size()) {
            entries_.resize(item.first + 1);
        }
        entries_[item.first] = std::move(item.second);
    }
    std::vector<CaptureListLine> lines = captureListLines(entries_);
    const bool changed = lines.size() != lines_.size();
    lines_ = std::move(lines);
    return changed;
}

// After stop, done is 0 and poll takes no final result, so finished() stays false. If no thread
// could be made, done is already 1 and poll ends the search.
void FolderSearch::wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
    poll();
}

// Reads state_ without its lock, so the worker must have been joined. entries_ is copied into the
// record because the caller still shows it, while the memo is moved, being of use only to the next
// search.
void FolderSearch::takeResult() {
    finished_ = true;
    entries_ = std::move(state_->entries);
    lines_ = captureListLines(entries_);
    unreadable_ = std::move(state_->unreadable);
    listingError_ = state_->listingError;
    filesRead_ = state_->filesRead;
    RememberedFolder item;
    item.folder = folderKey(folder_);
    item.memo = std::move(*memo_);
    item.entries = entries_;
    item.unreadable = unreadable_;
    RememberedFolders::instance().remember(std::move(item));
    state_.reset();
    memo_.reset();
}

} // namespace vekss
