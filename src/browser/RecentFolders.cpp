// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vekss {

// Keeps a short list of folder names, newest first and without repeats. Names pass through
// normalised before they are stored or compared, so differing slashes at the end do not make two
// entries. The constructor filters a saved list, while add and remove change it and report whether
// they did.
RecentFolders::RecentFolders(const std::vector<std::string>& folders) {
    // Newest first already: a repeat further down is an older visit of the same folder, and a
    // list longer than the limit keeps its newest.
    for (const std::string& folder : folders) {
        const std::string name = normalised(folder);
        if (!name.empty() && folders_.size() < kLimit &&
            std::find(folders_.begin(), folders_.end(), name) == folders_.end()) {
            folders_.push_back(name);
        }
    }
}

// Strips slashes down to one character, then adds one back unless that is the root: "/cap//"
// becomes "/cap/" and "//" becomes "/". Nothing else is resolved, so ".." or a link stays as
// written.
std::string RecentFolders::normalised(const std::string& folder) {
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/') {
        name.pop_back();
    }
    if (!name.empty() && name != "/") {
        name.push_back('/');
    }
    return name;
}

bool RecentFolders::add(const std::string& folder) {
    const std::string name = normalised(folder);
    if (name.empty()) {
        return false;
    }
    if (!folders_.empty() && folders_.front() == name) {
        return false;
    }
    // A folder visited before moves to the front instead of appearing twice.
    folders_.erase(std::remove(folders_.begin(), folders_.end(), name), folders_.end());
    folders_.insert(folders_.begin(), name);
    if (folders_.size() > kLimit) {
        folders_.resize(kLimit);
    }
    return true;
}

bool RecentFolders::remove(const std::string& folder) {
    const std::string name = normalised(folder);
    const auto end = std::remove(folders_.begin(), folders_.end(), name);
    // Must be asked before erase, which invalidates end.
    const bool found = end != folders_.end();
    folders_.erase(end, folders_.end());
    return found;
}

bool RecentFolders::exists(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

} // namespace vekss
