// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vekss::testing {

// A packed archive entry: the 8-byte header (packed size, unpacked size) and the zlib stream.
std::vector<std::uint8_t> packEntry(const std::vector<std::uint8_t>& data);

// A minimal PE32 resource library in memory whose "Z" type holds one entry per name, every
// one of them naming the same packed entry (as a hostile file may).
std::vector<std::uint8_t> buildSharedEntryArchive(const std::vector<std::string>& names,
                                                  const std::vector<std::uint8_t>& packed);

} // namespace vekss::testing
