// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureBrowser.h"

#include "CaptureComposer.h"

namespace vekss {

CaptureBrowser::CaptureBrowser() = default;

CaptureBrowser::~CaptureBrowser() {
    stop();
}

void CaptureBrowser::stop() {
    search_.stop();
}

void CaptureBrowser::setRecordObserver(CaptureRecordObserver observer) {
    stop(); // the worker must not call the old one while it is replaced
    recordSeen_ = std::move(observer);
}

bool CaptureBrowser::startSearch(const std::string& folder) {
    FolderSearch::Options options;
    options.recordSeen = recordSeen_;
    if (!search_.start(folder, options)) {
        return false;
    }
    state_ = State::Searching;
    mascot_.setSequence(MascotAnimation::kWalking);
    return true;
}

bool CaptureBrowser::changeFolder(const std::string& folder) {
    // The running worker must be gone before anything it reads changes.
    stop();
    folder_ = folder;
    if (folder.empty()) {
        // A search stopped for no folder at all still ends, at the next tick.
        endPending_ = state_ == State::Searching;
        return false;
    }
    endPending_ = false;
    previewCanvas_.release();
    chosen_ = CaptureListEntry();
    chosenRecord_ = CaptureRecord();
    return startSearch(folder);
}

bool CaptureBrowser::refresh() {
    if (folder_.empty()) {
        return false;
    }
    return startSearch(folder_);
}

CaptureBrowser::TickResult CaptureBrowser::tick() {
    TickResult result;
    const bool wasRunning = state_ == State::Searching && !search_.finished();
    result.linesChanged = search_.poll();
    if (endPending_) {
        endPending_ = false;
        result.searchEnded = true;
        state_ = State::Results;
        mascot_.setSequence(MascotAnimation::kSearchEnded);
    } else if (wasRunning && search_.finished()) {
        result.searchEnded = true;
        result.linesChanged = true;
        state_ = State::Results;
        mascot_.setSequence(MascotAnimation::kSearchEnded);
        result.folderMissing = search_.listingError() != 0;
        result.nothingFound = search_.entries().empty();
        result.listFilled = !result.nothingFound;
    }
    result.mascotChanged = mascot_.tick();
    return result;
}

bool CaptureBrowser::selectLine(int line) {
    const std::vector<CaptureListLine>& shown = search_.lines();
    if (line < 0 || line >= static_cast<int>(shown.size())) {
        return false;
    }
    // A copy: the list may change under a long composition's caller later.
    const CaptureListLine selected = shown[static_cast<std::size_t>(line)];
    composeGroup(search_.entries(), selected.group, previewCanvas_, selected.chosen,
                 &chosenRecord_);
    if (selected.chosen < 0 || chosenRecord_.kind == CaptureKind::None) {
        // Nothing of an earlier line may stand in for this one.
        chosen_ = CaptureListEntry();
        chosenRecord_ = CaptureRecord();
        return false;
    }
    chosen_ = search_.entries()[static_cast<std::size_t>(selected.chosen)];
    return true;
}

} // namespace vekss
