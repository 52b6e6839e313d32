// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureList.h"
#include "CaptureSearchState.h"
#include "FolderSearch.h"
#include "MascotAnimation.h"
#include "image/DibCanvas.h"

#include <string>
#include <vector>

namespace vekss {

// What the capture browser window shows and does, without the window: the folder, the search
// worker, the list lines, the composed picture of the selected line, the chosen entry and the
// mascot. The window calls it on its events and redraws what the results say changed.
class CaptureBrowser {
public:
    enum class State { Idle, Searching, Results };

    // What one timer tick changed.
    struct TickResult {
        bool searchEnded = false; // the status line hidden, the mascot glad
        bool listFilled = false;  // the search ended with lines
        bool nothingFound = false;
        bool folderMissing = false; // ended, nothing found: the folder cannot be listed
        // lines() changed: while the search runs it gains the lines no file still to be read
        // can change, in their places; at the end it holds the whole list.
        bool linesChanged = false;
        bool mascotChanged = false;
    };

    CaptureBrowser();
    ~CaptureBrowser();
    CaptureBrowser(const CaptureBrowser&) = delete;
    CaptureBrowser& operator=(const CaptureBrowser&) = delete;

    // A new folder text: stops any search and, unless the folder is empty, drops the list and
    // the preview picture and starts searching it. True when a search started. A folder
    // searched before in this process shows its last list at once (fromMemory) and is read
    // again in the background, only its changed files.
    bool changeFolder(const std::string& folder);
    // Searches the folder again, keeping the list and the chosen line until the new list is
    // whole (only the files that changed are read again). False when no folder is set.
    bool refresh();
    // Asks the worker to stop and waits for it; it stops after the file it is reading.
    void stop();
    // Every search started afterwards shows observer each capture's whole record (on the
    // worker's thread); what it collects may be read once tick() reported the search's end.
    void setRecordObserver(CaptureRecordObserver observer);
    // One timer period: takes the results once the worker is done, advances the mascot.
    TickResult tick();

    // Composes the line's picture into previewCanvas and takes its representative into
    // chosen, its whole record into chosenRecord. False when the line cannot be opened: it
    // does not exist, or its representative's file no longer reads as the capture listed
    // (the picture is still composed then).
    bool selectLine(int line);

    State state() const { return state_; }
    bool isSearching() const { return search_.running(); }
    // The list shown came from an earlier search of the folder and is being checked.
    bool fromMemory() const { return search_.fromMemory(); }
    const std::string& folder() const { return folder_; }
    const std::vector<CaptureListLine>& lines() const { return search_.lines(); }
    const std::vector<CaptureListEntry>& entries() const { return search_.entries(); }
    // After the search's end: the files that could not be read, and the folder's listing error.
    const std::vector<std::string>& unreadableFiles() const { return search_.unreadableFiles(); }
    int listingError() const { return search_.listingError(); }
    std::size_t filesRead() const { return search_.filesRead(); }
    DibCanvas& previewCanvas() { return previewCanvas_; }
    const CaptureListEntry& chosen() const { return chosen_; }
    const CaptureRecord& chosenRecord() const { return chosenRecord_; }
    MascotAnimation& mascot() { return mascot_; }
    const MascotAnimation& mascot() const { return mascot_; }

private:
    bool startSearch(const std::string& folder);

    FolderSearch search_;
    CaptureRecordObserver recordSeen_;
    std::string folder_; // the browser's own; the worker has a copy
    DibCanvas previewCanvas_;
    CaptureListEntry chosen_;
    CaptureRecord chosenRecord_;
    MascotAnimation mascot_;
    State state_ = State::Idle;
    bool endPending_ = false; // the next tick ends a search stopped without a new one
};

} // namespace vekss
