// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vekss::testing {

// Creates a uniquely named folder and removes it in the destructor. mkdtemp replaces the X
// characters inside the string itself, so the pattern becomes the real path.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vekss-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken permissions away from the folder, which would stop its removal. Errors
    // are ignored because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::writeBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
}

} // namespace vekss::testing
