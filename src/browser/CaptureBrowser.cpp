// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureBrowser.h"

#include "CaptureComposer.h"
#include "CaptureSearch.h"

namespace vekss {

CaptureBrowser::CaptureBrowser() = default;

CaptureBrowser::~CaptureBrowser() {
    stop();
}

void CaptureBrowser::stop() {
    if (!worker_.joinable()) {
        return;
    }
    search_.run.store(0, std::memory_order_release);
    worker_.join();
}

void CaptureBrowser::setRecordObserver(CaptureRecordObserver observer) {
    stop(); // the worker must not call the old one while it is replaced
    search_.recordSeen = std::move(observer);
}

bool CaptureBrowser::changeFolder(const std::string& folder) {
    // The running worker must be gone before anything it reads changes.
    stop();
    folder_ = folder;
    if (folder.empty()) {
        return false;
    }
    previewCanvas_.release();
    lines_.clear();
    search_.entries.clear();
    chosen_ = CaptureListEntry();
    chosenRecord_ = CaptureRecord();
    search_.run.store(1, std::memory_order_relaxed);
    search_.done.store(0, std::memory_order_relaxed);
    try {
        worker_ = std::thread(captureSearchThread, &search_, folder);
    } catch (...) {
        // No thread: report an empty folder rather than search forever.
        search_.done.store(1, std::memory_order_release);
    }
    state_ = State::Searching;
    mascot_.setSequence(MascotAnimation::kWalking);
    return true;
}

CaptureBrowser::TickResult CaptureBrowser::tick() {
    TickResult result;
    if (search_.done.load(std::memory_order_acquire) == 1) {
        // The worker's last act was to store done; joining it now takes no time.
        if (worker_.joinable()) {
            worker_.join();
        }
        search_.done.store(0, std::memory_order_relaxed);
        result.searchEnded = true;
        state_ = State::Results;
        mascot_.setSequence(MascotAnimation::kSearchEnded);
        if (search_.run.load(std::memory_order_relaxed) == 1) {
            if (search_.entries.empty()) {
                result.nothingFound = true;
            } else {
                lines_ = captureListLines(search_.entries);
                result.listFilled = true;
            }
            search_.run.store(0, std::memory_order_relaxed);
        }
    }
    result.mascotChanged = mascot_.tick();
    return result;
}

bool CaptureBrowser::selectLine(int line) {
    if (line < 0 || line >= static_cast<int>(lines_.size()) || worker_.joinable()) {
        return false;
    }
    const CaptureListLine& selected = lines_[static_cast<std::size_t>(line)];
    composeGroup(search_.entries, selected.group, previewCanvas_, selected.chosen, &chosenRecord_);
    if (selected.chosen < 0 || chosenRecord_.kind == CaptureKind::None) {
        // Nothing of an earlier line may stand in for this one.
        chosen_ = CaptureListEntry();
        chosenRecord_ = CaptureRecord();
        return false;
    }
    chosen_ = search_.entries[static_cast<std::size_t>(selected.chosen)];
    return true;
}

} // namespace vekss
