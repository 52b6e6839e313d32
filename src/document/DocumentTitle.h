// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vekss {

struct CaptureRecord;

// The window title the open flow gives a document opened from this capture.
std::string documentTitle(const CaptureRecord& record);

} // namespace vekss
