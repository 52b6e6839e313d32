// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vekss {

// Writes a line to standard error when VEKSSEDIT_DEBUG=1 (a debugger trace on other systems).
void debugTrace(const char* text);

} // namespace vekss
