// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineOffer.h"

#include "LineExport.h"
#include "document/WorkingImage.h"

namespace vekss {

// Turns a line of the capture list into what an export offers: a freshly composed picture, or the
// path of the single file behind the line. The path lookup goes from the line's chosen entry to
// its group and counts the entries in that group.
Failure listedLineExportPicture(const std::vector<CaptureListEntry>& entries,
                                const CaptureListLine& line, const ResourceArchive& common,
                                std::unique_ptr<DibCanvas>& picture) {
    // Dropped before the open, so a failure cannot leave an earlier picture in the caller's slot.
    picture.reset();
    WorkingImage working;
    if (Failure failure = openListedLine(entries, line, working); !failure.ok()) {
        return failure;
    }
    return composeLineExport(working, std::nullopt, common, picture);
}

std::string listedLineOwnFile(const std::vector<CaptureListEntry>& entries,
                              const CaptureListLine& line) {
    if (line.chosen < 0 || line.chosen >= static_cast<int>(entries.size())) {
        return {};
    }
    return groupOwnFile(entries, entries[static_cast<std::size_t>(line.chosen)]);
}

std::string groupOwnFile(const std::vector<CaptureListEntry>& entries,
                         const CaptureListEntry& entry) {
    if (entry.group < 0) {
        return {};
    }
    int files = 0;
    for (const CaptureListEntry& other : entries) {
        if (other.group == entry.group) {
            ++files;
        }
    }
    // Two entries sharing group 7 give a count of 2 and so an empty path.
    return files == 1 ? entry.path : std::string();
}

} // namespace vekss
