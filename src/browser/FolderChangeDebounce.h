// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vekss {

// Turns the burst of notices a folder watcher gives while files are copied into one refresh of
// the list: the refresh is due once the folder has been quiet for kQuietMs since the last notice,
// and at the latest kLongestMs after the first notice of a burst, so that a long copy still shows
// its files as they come. Times are milliseconds on any steady clock.
class FolderChangeDebounce {
public:
    static constexpr std::int64_t kQuietMs = 250;
    static constexpr std::int64_t kLongestMs = 1000;

    // The watcher reported a change at nowMs.
    void noteChange(std::int64_t nowMs);
    // True once per burst when a refresh should start now. While busy (a search of the folder
    // is still running) nothing is due: what changed waits for that search's end.
    bool due(std::int64_t nowMs, bool busy);
    bool pending() const { return pending_; }
    // Forgets the changes noted (the folder is searched anew anyway).
    void reset() { pending_ = false; }

private:
    bool pending_ = false;
    std::int64_t firstMs_ = 0;
    std::int64_t lastMs_ = 0;
};

} // namespace vekss
