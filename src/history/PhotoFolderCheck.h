// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vekss {

// Whether a folder holds photo captures, asked often (each time the menus are brought up to
// date) and answered from the files only when the folder or its contents changed.
class PhotoFolderCheck {
public:
    // How many picture files are read at most for one answer: beyond them a folder counts as
    // holding photos, and the history window says so when it does not.
    static constexpr int kFilesRead = 64;

    bool holdsPhotos(const std::string& folder);

private:
    std::string folder_;
    std::int64_t modifiedSeconds_ = -1;
    std::int64_t modifiedNanoseconds_ = -1;
    bool answer_ = false;
};

} // namespace vekss
