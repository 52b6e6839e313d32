// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vekss::artwork {

// One entry of an archive as the build writes it.
struct PackedEntry {
    std::string name;
    std::vector<std::uint8_t> content;
    // When set, the entry's bytes are written exactly as given (no header, no packing):
    // used to build deliberately damaged archives for tests.
    bool raw = false;
};

// Packs an entry: unpacked size and zlib stream behind the 8-byte header.
std::vector<std::uint8_t> packEntry(const std::vector<std::uint8_t>& content);

// Writes one file per entry and a resource script `<folder>/archive.rc` that names them as
// resources of type "Z" and lists the strings (UTF-8, code page 65001). False with a message
// when a file cannot be written.
bool writeArchiveSources(const std::string& folder, const std::vector<PackedEntry>& entries,
                         const std::vector<std::pair<int, std::string>>& strings,
                         std::string& error);

} // namespace vekss::artwork
