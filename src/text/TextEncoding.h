// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vekss {

// UTF-16LE text of at most maxBytes bytes, up to its first zero unit, as UTF-8. Unpaired
// surrogates become U+FFFD.
std::string utf16leToUtf8(const std::uint8_t* bytes, std::size_t maxBytes);

} // namespace vekss
