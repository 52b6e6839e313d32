// SPDX-License-Identifier: GPL-3.0-or-later
#include "DebugTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vekss {

// Writes text to standard error unchanged, adding no line break; the environment is read once, at
// the first call.
void debugTrace(const char* text) {
    static const bool enabled = [] {
        const char* value = std::getenv("VEKSSEDIT_DEBUG");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    if (enabled) {
        std::fputs(text, stderr);
    }
}

} // namespace vekss
