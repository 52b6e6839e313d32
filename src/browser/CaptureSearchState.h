// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vekss {

class CaptureFileMemo;

// Sees the whole record of every capture file a search reads, with the file's path: for
// callers that need more of a record than the entries keep (they keep only the payload's head).
using CaptureRecordObserver =
    std::function<void(const std::string& path, const CaptureRecord& record)>;

// An entry of the list that no file still to be read can change, with its index in entries.
using SettledEntry = std::pair<std::size_t, CaptureListEntry>;

// What the browser and its search worker share. The browser writes run and reads done; the
// worker reads run between files and stores done (release) as its last action. entries,
// unreadable, listingError and memo may be read only after done was seen as 1 (acquire) or
// after the worker was joined; settled may be taken under lock while the worker runs. The
// folder is not shared: the worker gets its own copy when it starts.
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
    // When set before the search starts, the worker appends to settled (under lock) a copy
    // of each entry as soon as it is settled (CaptureSettling).
    bool publishSettled = false;
    std::vector<SettledEntry> settled;
    // The names of the files that could not be read as pictures at all (a PNG file without a
    // capture is no such file), in folder order.
    std::vector<std::string> unreadable;
    // 0 when the folder could be listed, else the system's error number.
    int listingError = 0;
    // How many files were read (the others were answered by memo).
    std::size_t filesRead = 0;
    // When given, files whose stamp it remembers are not read again (unless recordSeen is set:
    // that needs whole records); the search leaves in it what it found in every file listed.
    CaptureFileMemo* memo = nullptr;
};

} // namespace vekss
