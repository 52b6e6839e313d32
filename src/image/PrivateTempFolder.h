// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vekss {

// A folder of the program's own under the system's temporary folder ($TMPDIR, else /tmp),
// readable by the user alone (mode 0700), removed with everything in it when the object goes.
// It is made on the first call of path().
class PrivateTempFolder {
public:
    // prefix starts the folder's name; random characters follow it.
    explicit PrivateTempFolder(std::string prefix);
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    // The folder, without a "/" at its end; empty when it cannot be made.
    const std::string& path();

private:
    std::string prefix_;
    std::string path_;
    bool tried_ = false;
};

} // namespace vekss
