// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderChangeDebounce.h"

namespace vekss {

void FolderChangeDebounce::noteChange(std::int64_t nowMs) {
    if (!pending_) {
        pending_ = true;
        firstMs_ = nowMs;
    }
    lastMs_ = nowMs;
}

bool FolderChangeDebounce::due(std::int64_t nowMs, bool busy) {
    if (!pending_ || busy) {
        return false;
    }
    if (nowMs - lastMs_ < kQuietMs && nowMs - firstMs_ < kLongestMs) {
        return false;
    }
    pending_ = false;
    return true;
}

} // namespace vekss
