// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureLineLookup.h"

namespace vekss {

namespace {

// Finds the list line of a file by bare file name, so the folder part of either path does not
// matter. The first entry with that name gives the group, and the first line of that group is the
// answer.
std::string_view fileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

int captureLineOfFile(const std::vector<CaptureListLine>& lines,
                      const std::vector<CaptureListEntry>& entries, std::string_view path) {
    const std::string_view name = fileNameOf(path);
    // A path that ends in "/" names no file.
    if (name.empty()) {
        return -1;
    }
    for (const CaptureListEntry& entry : entries) {
        if (fileNameOf(entry.path) != name) {
            continue;
        }
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (lines[line].group == entry.group) {
                return static_cast<int>(line);
            }
        }
        return -1; // the file is known but shown on no line
    }
    return -1;
}

} // namespace vekss
