// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureList.h"
#include "FolderSearch.h"

#include <string>
#include <string_view>
#include <vector>

namespace vekss {

// The lines of the folder a capture was opened from, in the browser's list order, and which of
// them is on the screen: what stepping to the next or previous capture walks through. The lines
// come from a search the browser finished (adopt) or from the browser's own search, run once
// in the background (search, then collect on a timer); stepping itself reads no file.
class CaptureWalk {
public:
    // Takes the lines of a finished search of folder; a search still running stops.
    void adopt(const std::string& folder, std::vector<CaptureListEntry> entries,
               std::vector<CaptureListLine> lines);
    // Forgets the folder and its lines; a search still running stops.
    void clear();
    // Searches folder in the background; a search started before stops first. A folder
    // searched before in this process has its last list at the first collect().
    void search(const std::string& folder);
    // Takes what the search has: the folder's last list while it is checked again, then the
    // whole new list. True when the lines changed.
    bool collect();
    bool isSearching() const { return searching_; }

    // The line showing the file at path becomes the current one (none when no line does; asked
    // while a search runs, the file is looked for in the lines it brings).
    void setCurrentFile(std::string_view path);
    void setCurrentLine(int line);
    int currentLine() const { return current_; }
    // The file the current line shows (its representative for a panorama); empty for none.
    const std::string& currentFile() const { return currentFile_; }

    // The line step places away from the current one (+1 the next, -1 the previous); -1 when
    // there is none: no current line, or it is the first or last.
    int neighbour(int step) const;

    const std::string& folder() const { return folder_; }
    const std::vector<CaptureListLine>& lines() const { return lines_; }
    const std::vector<CaptureListEntry>& entries() const { return entries_; }

private:
    void takeLines(std::vector<CaptureListEntry> entries, std::vector<CaptureListLine> lines);

    std::string folder_;
    std::vector<CaptureListEntry> entries_;
    std::vector<CaptureListLine> lines_;
    // The current line, and the file it shows: a new list finds its line again by the file.
    int current_ = -1;
    std::string currentFile_;

    FolderSearch search_;
    bool searching_ = false;
    bool tookRemembered_ = false;
};

} // namespace vekss
