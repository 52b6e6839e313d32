// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureGroupIndex.h"

namespace vekss {

// Collects entry positions by group number; the span from entriesOf points into this index's own
// storage, so it must not be used after the index is gone.
CaptureGroupIndex::CaptureGroupIndex(const std::vector<CaptureListEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        groups_[entries[i].group].push_back(i);
    }
}

std::span<const std::size_t> CaptureGroupIndex::entriesOf(int group) const {
    const auto found = groups_.find(group);
    if (found == groups_.end()) {
        return {};
    }
    return found->second;
}

} // namespace vekss
