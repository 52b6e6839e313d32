// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureList.h"
#include "CaptureSearchState.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vekss {

class CaptureFileMemo;

// One folder searched in the background, as the capture browser lists it: the lines in list
// order and the entries they stand for. Made and used on one thread (the owner's); the
// search itself runs on a worker thread of its own and its decode helpers.
//
//     FolderSearch search;
//     search.start(folder);
//     ... on a timer: if (search.poll()) show(search.lines()); until search.finished()
//
// While the search runs, lines() holds the lines whose groups no file still to be read can
// join (files are read in name order), each in its place in the final list, and entries()
// holds their entries at their final indices (the entries of groups still open are empty
// placeholders). Once finished(), both are exactly what scanCaptureFolder and
// captureListLines give for the folder.
//
// A folder searched before in this process (and not forgotten since) starts with the list that
// search ended with: entries() and lines() hold it at once, fromMemory() is true, and only the
// files whose size or modification time changed are read again; the list changes once, when
// the new one is complete. So starting the same folder again is also how a caller refreshes it
// after a change.
class FolderSearch {
public:
    struct Options {
        int decodeThreads = 0; // 0: one per core the process may use
        // Sees every capture's whole record on the worker's thread (every file is read then);
        // what it collects may be read once finished().
        CaptureRecordObserver recordSeen;
    };

    FolderSearch();
    ~FolderSearch(); // stops the search and waits for it
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    // Stops any search and starts one of folder. False (and nothing runs) when folder is empty.
    bool start(const std::string& folder, Options options);
    bool start(const std::string& folder) { return start(folder, Options()); }
    // Asks the worker to stop after the file it is reading and waits for it; the lines shown
    // so far stay, and finished() stays false.
    void stop();
    // Takes what the worker found since the last call; true when lines() changed.
    bool poll();
    // Waits for the search to end and takes its result (poll).
    void wait();

    bool running() const { return worker_.joinable(); }
    // The search ran to its end and its result was taken.
    bool finished() const { return finished_; }
    bool fromMemory() const { return fromMemory_; }
    const std::string& folder() const { return folder_; }
    const std::vector<CaptureListEntry>& entries() const { return entries_; }
    const std::vector<CaptureListLine>& lines() const { return lines_; }
    // After finished(): the names of the files that could not be read at all, and 0 when the
    // folder could be listed or else the system's error number.
    const std::vector<std::string>& unreadableFiles() const { return unreadable_; }
    int listingError() const { return listingError_; }
    // After finished(): how many files were read, not answered from memory.
    std::size_t filesRead() const { return filesRead_; }

    // Forgets every list remembered in this process.
    static void forgetAll();

private:
    void takeResult();

    std::unique_ptr<CaptureSearchState> state_;
    std::unique_ptr<CaptureFileMemo> memo_;
    std::string folder_;
    std::jthread worker_;
    std::vector<CaptureListEntry> entries_;
    std::vector<CaptureListLine> lines_;
    std::vector<std::string> unreadable_;
    int listingError_ = 0;
    std::size_t filesRead_ = 0;
    bool finished_ = false;
    bool fromMemory_ = false;
};

} // namespace vekss
