// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureWalk.h"

#include "CaptureLineLookup.h"
#include "CaptureSearch.h"

#include <utility>

namespace vekss {

CaptureWalk::CaptureWalk() = default;

CaptureWalk::~CaptureWalk() {
    stopSearch();
}

void CaptureWalk::stopSearch() {
    if (!worker_.joinable()) {
        return;
    }
    searchState_.run.store(0, std::memory_order_release);
    worker_.join();
    searchState_.done.store(0, std::memory_order_relaxed);
    searchState_.entries.clear();
}

void CaptureWalk::adopt(const std::string& folder, std::vector<CaptureListEntry> entries,
                        std::vector<CaptureListLine> lines) {
    stopSearch();
    folder_ = folder;
    entries_ = std::move(entries);
    lines_ = std::move(lines);
    current_ = -1;
    pendingFile_.clear();
}

void CaptureWalk::clear() {
    adopt({}, {}, {});
}

void CaptureWalk::search(const std::string& folder, std::function<void()> finished) {
    clear();
    folder_ = folder;
    searchFolder_ = folder;
    searchState_.run.store(1, std::memory_order_relaxed);
    searchState_.done.store(0, std::memory_order_relaxed);
    searchState_.entries.clear();
    try {
        worker_ = std::jthread([this, finished = std::move(finished)] {
            captureSearchThread(&searchState_, searchFolder_);
            if (finished) {
                finished();
            }
        });
    } catch (...) {
        // No thread: the folder cannot be walked, as if it held no captures.
        searchState_.run.store(0, std::memory_order_relaxed);
    }
}

bool CaptureWalk::collect() {
    if (!worker_.joinable() || searchState_.done.load(std::memory_order_acquire) != 1) {
        return false;
    }
    worker_.join();
    searchState_.done.store(0, std::memory_order_relaxed);
    const bool finished = searchState_.run.load(std::memory_order_relaxed) == 1;
    searchState_.run.store(0, std::memory_order_relaxed);
    if (!finished) {
        return false;
    }
    entries_ = std::move(searchState_.entries);
    searchState_.entries.clear();
    lines_ = captureListLines(entries_);
    current_ = -1;
    if (!pendingFile_.empty()) {
        setCurrentFile(pendingFile_);
    }
    return true;
}

bool CaptureWalk::isSearching() const {
    return worker_.joinable();
}

void CaptureWalk::setCurrentFile(std::string_view path) {
    if (isSearching()) {
        pendingFile_ = path;
        current_ = -1;
        return;
    }
    pendingFile_.clear();
    current_ = captureLineOfFile(lines_, entries_, path);
}

void CaptureWalk::setCurrentLine(int line) {
    pendingFile_.clear();
    current_ = line >= 0 && line < static_cast<int>(lines_.size()) ? line : -1;
}

int CaptureWalk::neighbour(int step) const {
    if (current_ < 0) {
        return -1;
    }
    const long long line = static_cast<long long>(current_) + step;
    return line >= 0 && line < static_cast<long long>(lines_.size()) ? static_cast<int>(line) : -1;
}

} // namespace vekss
