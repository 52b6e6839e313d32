// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchExport.h"

#include <string>

namespace vekss {

// Why one line could not be exported, in words for the user.
std::string batchFailureReason(const BatchLineResult& line);

// The one message the window shows when a whole-folder export has ended: how many pictures
// were written, which files were kept, and each failure with its reason (the first
// listedFailures of them; the rest are counted).
std::string batchSummaryText(const BatchReport& report, int listedFailures = 20);

} // namespace vekss
