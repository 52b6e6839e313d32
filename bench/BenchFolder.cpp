// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFolder.h"

#include <filesystem>
#include <fstream>

namespace vekss::bench {

// Creates and fills the folder only while its marker is absent; if write throws, no marker
// appears, so the next call runs write again over whatever files are already there.
std::string cachedFolder(const std::string& name,
                         const std::function<void(const std::string& path)>& write) {
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    const std::string marker = path + "/complete";
    if (!std::filesystem::exists(marker)) {
        std::filesystem::create_directories(path);
        write(path);
        std::ofstream(marker) << "ok";
    }
    return path;
}

} // namespace vekss::bench
