// SPDX-License-Identifier: GPL-3.0-or-later
// A fuzz target's own scratch folder, in memory where there is such a file system (its files
// are rewritten on every run).
#pragma once

#include <stdlib.h>

#include <string>

namespace vekss::fuzz {

// A new folder named after the target, "" when none can be made.
inline std::string makeScratchFolder(const char* target) {
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(base) + "/" + target + ".XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            return pattern;
        }
    }
    return {};
}

} // namespace vekss::fuzz
