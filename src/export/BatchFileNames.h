// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureList.h"
#include "browser/CaptureListEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace vekss {

// The file each list line is exported to when a whole folder is exported, one per line and
// no two alike: the line's base name followed by extension (".png"). A line whose captures
// have no base name is named after its chosen file, without ".png". A name an earlier line
// already took gets "-2", "-3", ... before the extension: title screens are never grouped,
// so two of them can share a base name. A name longer than the 255 bytes a folder takes has
// its base name cut, between characters, to fit.
std::vector<std::string> batchFileNames(const std::vector<CaptureListEntry>& entries,
                                        const std::vector<CaptureListLine>& lines,
                                        std::string_view extension);

} // namespace vekss
