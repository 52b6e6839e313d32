// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

namespace vekss {

// Which entries of a list belong to each group, found in one pass over the list, so that the
// lines of a large folder do not each look through every entry.
class CaptureGroupIndex {
public:
    explicit CaptureGroupIndex(const std::vector<CaptureListEntry>& entries);

    // The indices of group's entries in the list, in list order; empty for a group without any.
    std::span<const std::size_t> entriesOf(int group) const;

private:
    std::unordered_map<int, std::vector<std::size_t>> groups_;
};

} // namespace vekss
