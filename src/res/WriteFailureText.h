// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vekss {

// Why a file could not be written, in words for the user: the system's error number
// (errno) in Japanese; 0 stands for a failure of the program's own encoder. A number without
// Japanese words of its own gets a Japanese sentence with the system's text after it.
std::string writeFailureReason(int errorNumber);

// Why a name was refused for export: its extension (the text from the last ".", empty when
// it has none) is not one the program writes.
std::string unsupportedExtensionReason(std::string_view extension);

} // namespace vekss
