// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace vekss {

// Whether a folder holds photo captures, asked often (each time the menus are brought up to
// date) and never answered from the files on the asking thread: the answer is worked out on a
// thread of its own whenever the folder or its contents changed, and the asker is told when it
// has changed, to ask again.
class PhotoFolderCheck {
public:
    // How many picture files are read at most for one answer: beyond them a folder counts as
    // holding photos, and the history window says so when it does not.
    static constexpr int kFilesRead = 64;

    // The answer from the files, on the calling thread: whether one of the folder's first
    // kFilesRead picture files reads as a photo, or the folder holds more of them.
    static bool folderHoldsPhotos(const std::string& folder);

    using Reader = std::function<bool(const std::string& folder)>;
    using Listener = std::function<void()>;

    // reader works the answer out from a folder's files (folderHoldsPhotos unless a test
    // stands in for it).
    explicit PhotoFolderCheck(Reader reader = folderHoldsPhotos);
    ~PhotoFolderCheck();
    PhotoFolderCheck(const PhotoFolderCheck&) = delete;
    PhotoFolderCheck& operator=(const PhotoFolderCheck&) = delete;

    // Called on the check's own thread each time the answer for the folder last asked about
    // has changed; set it before the first question.
    void setListener(Listener listener);

    // The last answer worked out for folder (false while there is none), at once and without
    // touching a file; asks for the folder to be looked at again, so that a change of its
    // contents reaches the listener.
    bool holdsPhotos(const std::string& folder);

private:
    void run(const std::stop_token& stop);

    Reader reader_;
    Listener listener_;
    std::mutex mutex_;
    std::condition_variable_any wanted_;
    std::string asked_;      // the folder last asked about
    bool lookAgain_ = false; // asked_ is to be looked at
    std::string answered_;   // the folder the answer is for
    bool answer_ = false;
    // The worker's own: what the answer was worked out from.
    std::string readFolder_;
    std::int64_t modifiedSeconds_ = -1;
    std::int64_t modifiedNanoseconds_ = -1;
    bool readAnswer_ = false;
    std::jthread worker_; // last: it stops before the rest goes
};

} // namespace vekss
