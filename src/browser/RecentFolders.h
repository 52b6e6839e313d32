// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vekss {

// The folders searched last, newest first, each once: what the browser's folder field and the
// file menu offer again. A folder is written as the browser writes one, ending in "/", so that
// "/cap" and "/cap/" are the same folder.
class RecentFolders {
public:
    static constexpr std::size_t kLimit = 10;

    RecentFolders() = default;
    // A list as it was kept: empty names and repeats go, the rest keep their order up to the
    // limit.
    explicit RecentFolders(const std::vector<std::string>& folders);

    // folder was searched: it comes first, the oldest beyond the limit goes. True when the list
    // changed; an empty name changes nothing.
    bool add(const std::string& folder);
    // True when folder was in the list.
    bool remove(const std::string& folder);
    void clear() { folders_.clear(); }

    const std::vector<std::string>& folders() const { return folders_; }
    bool empty() const { return folders_.empty(); }

    // folder as the list keeps it: with one "/" at its end; empty stays empty.
    static std::string normalised(const std::string& folder);
    // Whether folder is a folder that can be searched now (it exists and is a directory).
    static bool exists(const std::string& folder);

private:
    std::vector<std::string> folders_;
};

} // namespace vekss
