// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vekss {

// Groups the parts of panoramas by base name, places each part in its grid and marks the
// entry that stands for its group in the list.
class CaptureClassifier {
public:
    // Splits a file name at its last "_": fileNumber gets the number that follows ("_%04d",
    // -1 when there is none) and baseName the text before it. A name without "_" names a
    // picture of its own: baseName is the name without its ".png", fileNumber -1, and the
    // result false (true when the name was cut at a "_").
    static bool splitFileName(const std::string& fileName, std::string& baseName, int& fileNumber);

    // Classifies entry and appends it to entries; false when it was dropped. entries must
    // hold exactly what this classifier appended. With sharesBaseName false (a file name
    // without "_") the entry forms a group of its own, whatever its base name.
    bool classify(CaptureListEntry entry, int fileNumber, std::vector<CaptureListEntry>& entries,
                  bool sharesBaseName = true);

private:
    int takeGroup() { return nextGroup_++; }
    void remember(const CaptureListEntry& entry, std::size_t index);

    struct BaseNameInfo {
        int lastGroup = -1;
        std::int64_t count = 0;
        std::int64_t firstNumbered = -1;
    };

    int nextGroup_ = 0;
    std::unordered_map<std::string, BaseNameInfo> baseNames_;
};

} // namespace vekss
