// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace vekss {

// Tells, while a folder's files are read one after another in the order of names, which
// entries of the list no file still to be read can change. A group's parts share a base name,
// so an entry is settled once the last file of its base name has been read (at once for a
// file whose name has no "_", which forms a group of its own). The lines made of the settled
// entries alone are then the final list's lines of those groups, in the final list's order.
class CaptureSettling {
public:
    explicit CaptureSettling(const std::vector<std::string>& names);

    // File k of names has been read and classified (or skipped), and entries holds what the
    // search has made of files 0 ... k. Appends to settled, in ascending order, the indices of
    // the entries settled by it. Calls come for k = 0, 1, 2 ...
    void fileRead(std::size_t k, const std::vector<CaptureListEntry>& entries,
                  std::vector<std::size_t>& settled);

private:
    const std::vector<std::string>& names_;
    std::vector<bool> lastOfItsBase_;
    std::unordered_map<std::string, std::vector<std::size_t>> waiting_;
    std::size_t entriesSeen_ = 0;
};

} // namespace vekss
