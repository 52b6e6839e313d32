// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureList.h"
#include "CaptureSearchState.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vekss {

// The lines of the folder a capture was opened from, in the browser's list order, and which of
// them is on the screen: what stepping to the next or previous capture walks through. The lines
// come from a search the browser finished (adopt) or from the browser's search run once on a
// thread of its own (search); stepping itself reads no file.
class CaptureWalk {
public:
    CaptureWalk();
    ~CaptureWalk();
    CaptureWalk(const CaptureWalk&) = delete;
    CaptureWalk& operator=(const CaptureWalk&) = delete;

    // Takes the lines of a finished search of folder; a search still running stops.
    void adopt(const std::string& folder, std::vector<CaptureListEntry> entries,
               std::vector<CaptureListLine> lines);
    // Forgets the folder and its lines; a search still running stops.
    void clear();
    // Searches folder on a thread of its own. finished, when given, is called on that thread
    // once collect() can take the lines; a search started before stops first.
    void search(const std::string& folder, std::function<void()> finished = {});
    // Takes the lines of a search that ended; true when it did (the lines changed).
    bool collect();
    bool isSearching() const;

    // The line showing the file at path becomes the current one (-1 when no line does). Asked
    // before a search ended, the file is looked for once its lines are collected.
    void setCurrentFile(std::string_view path);
    void setCurrentLine(int line);
    int currentLine() const { return current_; }

    // The line step places away from the current one (+1 the next, -1 the previous); -1 when
    // there is none: no current line, or it is the first or last.
    int neighbour(int step) const;

    const std::string& folder() const { return folder_; }
    const std::vector<CaptureListLine>& lines() const { return lines_; }
    const std::vector<CaptureListEntry>& entries() const { return entries_; }

private:
    void stopSearch();

    std::string folder_;
    std::vector<CaptureListEntry> entries_;
    std::vector<CaptureListLine> lines_;
    int current_ = -1;
    std::string pendingFile_; // looked for once a search's lines come in

    // The search: the worker fills searchState_ and stores done as its last action.
    CaptureSearchState searchState_;
    std::string searchFolder_;
    std::jthread worker_;
};

} // namespace vekss
