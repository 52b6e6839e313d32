// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vekss {

// Frame comments are UTF-8 with lines joined by "\r\n", whatever an edit control or a command
// line hands in: every "\r\n", lone "\r" and lone "\n" becomes "\r\n".
std::string commentWithCrLf(std::string_view text);

// The same comment with "\n" line ends, as a text edit shows it.
std::string commentWithLf(std::string_view text);

} // namespace vekss
