// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace vekss {

// Makes one temporary folder on the first path() call and deletes it with its contents on
// destruction.
PrivateTempFolder::PrivateTempFolder(std::string prefix) : prefix_(std::move(prefix)) {}

PrivateTempFolder::~PrivateTempFolder() {
    if (!path_.empty()) {
        std::error_code error;
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::filesystem::remove_all(path_, error);
    }
}

const std::string& PrivateTempFolder::path() {
    if (tried_) {
        return path_;
    }
    // Set before the attempt, so a failure is remembered as an empty path and not retried.
    tried_ = true;
    const char* root = std::getenv("TMPDIR");
    std::string base = root != nullptr && *root != '\0' ? root : "/tmp";
    // "/var/tmp//" becomes "/var/tmp", while a lone "/" stays.
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    std::string pattern = base + "/" + prefix_ + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700 whatever the umask says.
    if (::mkdtemp(name.data()) != nullptr) {
        path_ = name.data();
    }
    return path_;
}

} // namespace vekss
