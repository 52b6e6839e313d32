// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vekss::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void writeBytes(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

} // namespace vekss::testing
