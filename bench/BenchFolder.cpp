// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFolder.h"

#include "capwriter/SampleCaptures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vekss::bench {

// Prepares benchmark input once and reuses it in later runs. The marker is created only after
// write returns, so a run that stops or throws midway leaves none and the next call fills the
// folder again. An existing marker is believed without looking at the files, so changed content
// needs a new folder name.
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

std::string photoFolder(int files) {
    // The 1,000-file folder keeps its old name, so that runs before and after compare.
    const std::string name = files == 1000
                                 ? std::string("vekss-bench-captures-v1")
                                 : "vekss-bench-captures-" + std::to_string(files) + "-v1";
    return cachedFolder(name, [files](const std::string& path) {
        for (int i = 1; i <= files; ++i) {
            vekss::testing::RanchInfo ranch = vekss::testing::sampleRanch(i);
            ranch.items.resize(1000, {300, 1});
            char file[64];
            std::snprintf(file, sizeof file, "/Bench%04d_0001.png", i);
            // Since 37 and 400 share no factor, this argument takes 400 different values before it
            // repeats: file 11 gets 407 % 400 = 7.
            vekss::testing::writeCaptureFile(
                path + file, 480, 272, (i * 37) % 400, 0, 960, 272, static_cast<unsigned>(i),
                vekss::testing::photoChunks("Bench(1/1)", 480, 272, 1, 1, ranch));
        }
    });
}

} // namespace vekss::bench
