// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureWalk.h"

#include "CaptureLineLookup.h"

#include <utility>

namespace vekss {

void CaptureWalk::adopt(const std::string& folder, std::vector<CaptureListEntry> entries,
                        std::vector<CaptureListLine> lines) {
    search_.stop();
    searching_ = false;
    folder_ = folder;
    currentFile_.clear();
    takeLines(std::move(entries), std::move(lines));
}

void CaptureWalk::clear() {
    adopt({}, {}, {});
}

void CaptureWalk::search(const std::string& folder) {
    clear();
    folder_ = folder;
    tookRemembered_ = false;
    searching_ = search_.start(folder);
}

bool CaptureWalk::collect() {
    if (!searching_) {
        return false;
    }
    search_.poll();
    if (search_.finished()) {
        searching_ = false;
        takeLines(search_.entries(), search_.lines());
        return true;
    }
    // The lines of a running search may still gain others between them: only a whole list
    // is walked, the one remembered from the folder's last search until the new one is whole.
    if (search_.fromMemory() && !tookRemembered_) {
        tookRemembered_ = true;
        takeLines(search_.entries(), search_.lines());
        return true;
    }
    return false;
}

void CaptureWalk::takeLines(std::vector<CaptureListEntry> entries,
                            std::vector<CaptureListLine> lines) {
    entries_ = std::move(entries);
    lines_ = std::move(lines);
    current_ = captureLineOfFile(lines_, entries_, currentFile_);
}

void CaptureWalk::setCurrentFile(std::string_view path) {
    currentFile_ = path;
    current_ = captureLineOfFile(lines_, entries_, currentFile_);
}

void CaptureWalk::setCurrentLine(int line) {
    current_ = -1;
    currentFile_.clear();
    if (line < 0 || line >= static_cast<int>(lines_.size())) {
        return;
    }
    const int chosen = lines_[static_cast<std::size_t>(line)].chosen;
    if (chosen >= 0 && chosen < static_cast<int>(entries_.size())) {
        currentFile_ = entries_[static_cast<std::size_t>(chosen)].path;
    }
    current_ = line;
}

int CaptureWalk::neighbour(int step) const {
    if (current_ < 0) {
        return -1;
    }
    const long long line = static_cast<long long>(current_) + step;
    return line >= 0 && line < static_cast<long long>(lines_.size()) ? static_cast<int>(line) : -1;
}

} // namespace vekss
