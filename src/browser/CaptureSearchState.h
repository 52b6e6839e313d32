// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vekss {

// Sees the whole record of every capture file a search reads, with the file's path: for
// callers that need more of a record than the entries keep (they keep only the payload's head).
using CaptureRecordObserver =
    std::function<void(const std::string& path, const CaptureRecord& record)>;

// What the browser and its search worker share. The browser writes run and reads done; the
// worker reads run between files and stores done (release) as its last action. entries may be
// read only after done was seen as 1 (acquire) or after the worker was joined. The folder is
// not shared: the worker gets its own copy when it starts.
struct CaptureSearchState {
    std::atomic<int> run{0};
    std::atomic<int> done{0};
    std::vector<CaptureListEntry> entries;
    std::mutex lock;
    // Threads that decode files; 0 means one per core.
    int decodeThreads = 0;
    // Called on the worker's thread, in folder order, before the file's entry is classified;
    // what it collects may be read when entries may.
    CaptureRecordObserver recordSeen;
};

} // namespace vekss
