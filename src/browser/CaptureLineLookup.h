// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureList.h"

#include <string_view>
#include <vector>

namespace vekss {

// The list line that shows the file named by path (its group's line for a panorama part),
// found by the file's name among the entries of the folder searched; -1 when none does.
int captureLineOfFile(const std::vector<CaptureListLine>& lines,
                      const std::vector<CaptureListEntry>& entries, std::string_view path);

} // namespace vekss
