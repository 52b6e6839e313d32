// SPDX-License-Identifier: GPL-3.0-or-later
#include "PeBuilder.h"

#include <zlib.h>

#include <algorithm>

namespace vekss::testing {

namespace {

// Builds archive bytes in memory: a zlib-packed entry, and a small PE32 file whose resource tree
// leads many names to one such entry. The resource section is made first, with fixed directories
// at computed offsets and the names and data appended behind them. The headers are filled in once
// its size is known, and the section is copied in last. The put helpers write into bytes that
// already exist and do not grow the vector, so the space must be there beforehand.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    // Little-endian, low half first: 0x411 becomes 11 04 00 00.
    put16(out, at, value & 0xFFFF);
    put16(out, at + 2, value >> 16);
}

// Appends a length-prefixed UTF-16 name (ASCII only) and returns its offset.
std::uint32_t appendName(std::vector<std::uint8_t>& section, const std::string& name) {
    const auto at = static_cast<std::uint32_t>(section.size());
    section.resize(section.size() + 2 + name.size() * 2);
    // The prefix counts characters, not bytes: "Z" stores 1 and takes 4 bytes in all.
    put16(section, at, static_cast<std::uint32_t>(name.size()));
    for (std::size_t i = 0; i < name.size(); ++i) {
        put16(section, at + 2 + i * 2, static_cast<unsigned char>(name[i]));
    }
    return at;
}

} // namespace

std::vector<std::uint8_t> packEntry(const std::vector<std::uint8_t>& data) {
    // compressBound gives the worst case. compress2 then replaces packedSize with the real size,
    // and the buffer is trimmed to it.
    uLongf packedSize = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(8 + packedSize);
    compress2(out.data() + 8, &packedSize, data.data(), static_cast<uLong>(data.size()), 9);
    out.resize(8 + packedSize);
    put32(out, 0, static_cast<std::uint32_t>(packedSize));
    put32(out, 4, static_cast<std::uint32_t>(data.size()));
    return out;
}

std::vector<std::uint8_t> buildSharedEntryArchive(const std::vector<std::string>& names,
                                                  const std::vector<std::uint8_t>& packed) {
    constexpr std::uint32_t kSectionRva = 0x1000;
    constexpr std::uint32_t kSectionOffset = 0x200;
    const auto count = static_cast<std::uint32_t>(names.size());

    // The resource section: root → type "Z" → names → one language → one data entry.
    const std::uint32_t typeDir = 16 + 8;
    // A directory has a 16-byte header and 8 bytes per entry. With two names, typeDir is 24,
    // langDir 24 + 16 + 16 = 56 and dataEntry 56 + 24 = 80, so the names start at 96.
    const std::uint32_t langDir = typeDir + 16 + 8 * count;
    const std::uint32_t dataEntry = langDir + 16 + 8;
    std::vector<std::uint8_t> section(dataEntry + 16);
    put16(section, 12, 1); // root: one named type
    // The top bit of an entry's first word marks a name offset, and that of its second word a
    // subdirectory. The language entry below leaves both clear, as it has a number and leads to
    // data.
    put32(section, 16, 0x80000000u | appendName(section, "Z"));
    put32(section, 20, 0x80000000u | typeDir);
    put16(section, typeDir + 12, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        put32(section, typeDir + 16 + 8 * i, 0x80000000u | appendName(section, names[i]));
        put32(section, typeDir + 20 + 8 * i, 0x80000000u | langDir);
    }
    put16(section, langDir + 14, 1); // one language, by number
    put32(section, langDir + 16, 0x411);
    put32(section, langDir + 20, dataEntry);
    const auto dataAt = static_cast<std::uint32_t>(section.size());
    section.insert(section.end(), packed.begin(), packed.end());
    // A data entry holds an address in the loaded image, not an offset in the section, hence the
    // added kSectionRva.
    put32(section, dataEntry, kSectionRva + dataAt);
    put32(section, dataEntry + 4, static_cast<std::uint32_t>(packed.size()));
    const auto sectionSize = static_cast<std::uint32_t>(section.size());

    // Sized once: gcc -O2 misreads an insert that grows a 512-byte vector as an overflow.
    std::vector<std::uint8_t> file(kSectionOffset + section.size());
    file[0] = 'M', file[1] = 'Z';
    put32(file, 0x3C, 0x40);
    file[0x40] = 'P', file[0x41] = 'E';
    put16(file, 0x44, 0x14C); // i386
    put16(file, 0x46, 1);     // one section
    put16(file, 0x54, 224);   // optional header size
    // The PE signature at 0x40 takes 4 bytes and the file header 20, which gives 0x58.
    const std::size_t optional = 0x58;
    put16(file, optional, 0x10B); // PE32
    put32(file, optional + 92, 16);
    // The resource directory has index 2 in a table of 8-byte entries that starts at 96.
    put32(file, optional + 96 + 16, kSectionRva); // resource directory
    put32(file, optional + 96 + 20, sectionSize);
    const std::size_t header = optional + 224;
    file[header] = '.', file[header + 1] = 'r', file[header + 2] = 's', file[header + 3] = 'r';
    put32(file, header + 8, sectionSize);
    put32(file, header + 12, kSectionRva);
    put32(file, header + 16, sectionSize);
    // The section header ends at 0x160, so the headers fit below the section's data at 0x200.
    put32(file, header + 20, kSectionOffset);
    std::copy(section.begin(), section.end(), file.begin() + kSectionOffset);
    return file;
}

} // namespace vekss::testing
