// SPDX-License-Identifier: GPL-3.0-or-later
#include "PeResourceReader.h"

#include "text/TextEncoding.h"

#include <algorithm>
#include <cctype>

namespace vekss {

namespace {

// Finds resources in a PE file through three directory levels: type, name and language. parse
// checks the headers, notes the sections and the bounds of the resource directory, then indexes
// the first two levels; look-ups start from that index and read the language level on demand.
// Directories and names are addressed from the start of the resource directory, but resource data
// by an RVA that must go through the section table. Resource data stays in the caller's buffer,
// which must therefore outlive both the look-ups and the Resources they return.
constexpr std::uint32_t kStringTableType = 6;
// The language tried first in languageData, before 0 and then whichever is listed first.
constexpr std::uint32_t kJapanese = 0x411;
// The two 16-bit counts of a directory can add up to 131070; more than this is refused as damage.
constexpr std::uint32_t kMaxEntriesPerDirectory = 65536;
// Name-level entries indexed over all types: a file with thousands of large types is damage,
// and its later types simply read as empty.
constexpr std::size_t kMaxIndexedEntries = std::size_t{1} << 18;

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// Must fold letters as upperAscii does. The casts are needed because toupper is undefined for
// negative char values, which UTF-8 bytes can be.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Makes the keys of byName and also the name looked up in it; if the two were folded differently,
// findNamed would miss entries.
std::string upperAscii(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

bool PeResourceReader::parse(const std::uint8_t* bytes, std::size_t size) {
    bytes_ = bytes;
    size_ = size;
    sections_.clear();
    types_.clear();
    resourceOffset_ = resourceSize_ = 0;
    // Comparing with the space left, instead of adding, cannot wrap around: with a size of 100,
    // offset 96 and length 8 fail because 8 > 4.
    auto have = [&](std::uint64_t offset, std::uint64_t length) {
        return offset <= size && length <= size - offset;
    };
    if (!have(0, 64) || bytes[0] != 'M' || bytes[1] != 'Z') {
        return false;
    }
    const std::uint64_t pe = le32(bytes + 0x3C);
    // The 24 bytes are the 4-byte signature and the 20-byte file header after it. The explicit
    // length of 4 keeps the zero bytes in the comparison.
    if (!have(pe, 24) || std::string_view(reinterpret_cast<const char*>(bytes + pe), 4) !=
                             std::string_view("PE\0\0", 4)) {
        return false;
    }
    const std::uint16_t sectionCount = le16(bytes + pe + 6);
    const std::uint16_t optionalSize = le16(bytes + pe + 20);
    const std::uint64_t optional = pe + 24;
    if (!have(optional, optionalSize) || optionalSize < 2) {
        return false;
    }
    const std::uint16_t magic = le16(bytes + optional);
    std::uint64_t countField = 0;
    // The 64-bit header widens four size fields by 4 bytes each ahead of the directory count,
    // hence 108 = 92 + 16.
    if (magic == 0x10B) {
        countField = 92;
    } else if (magic == 0x20B) {
        countField = 108;
    } else {
        return false;
    }
    // Resources are the third data directory, so three must be declared and fit: 92 + 4 + 24 = 120
    // bytes in PE32. The first test must come first, as it makes reading the count valid.
    if (optionalSize < countField + 4 || le32(bytes + optional + countField) < 3 ||
        optionalSize < countField + 4 + 3 * 8) {
        return false;
    }
    const std::uint64_t resourceDir = optional + countField + 4 + 2 * 8;
    const std::uint32_t resourceRva = le32(bytes + resourceDir);
    const std::uint32_t resourceSize = le32(bytes + resourceDir + 4);

    const std::uint64_t table = optional + optionalSize;
    if (!have(table, std::uint64_t{sectionCount} * 40)) {
        return false;
    }
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        const std::uint8_t* s = bytes + table + std::uint64_t{i} * 40;
        // The file has the virtual size (at 8) before the address (at 12), while Section starts
        // with the address.
        sections_.push_back({le32(s + 12), le32(s + 8), le32(s + 16), le32(s + 20)});
    }
    // The whole declared directory must lie within one section's file data, so later reads need
    // only compare with resourceSize_.
    if (resourceRva == 0 || resourceSize < 16 ||
        !rvaToOffset(resourceRva, resourceSize, resourceOffset_)) {
        return false;
    }
    // Has to be set before buildIndex: while it is 0, every directory read fails.
    resourceSize_ = resourceSize;
    buildIndex();
    return true;
}

void PeResourceReader::buildIndex() {
    std::vector<DirectoryEntry> types;
    // An unreadable top level leaves the index empty although parse still succeeds; look-ups then
    // find nothing.
    if (!readDirectory(0, types)) {
        return;
    }
    std::size_t indexed = 0;
    for (const DirectoryEntry& type : types) {
        // Offset 0 is the top directory itself, so following it would read the types again as
        // names.
        if (!type.isDirectory || type.offset == 0) {
            continue;
        }
        // Only the first type of a name or number counts, as a search from the top would find.
        if (findType(type.named, type.id, type.name) != nullptr) {
            continue;
        }
        TypeIndex index{type.named, type.id, type.name, {}, {}};
        // indexed never exceeds the limit, so the subtraction cannot wrap. A type that is
        // unreadable or goes over the limit is still stored, without entries, so that a later type
        // of the same name does not take its place.
        if (!readDirectory(type.offset, index.entries) ||
            index.entries.size() > kMaxIndexedEntries - indexed) {
            index.entries.clear();
        }
        indexed += index.entries.size();
        for (std::size_t i = 0; i < index.entries.size(); ++i) {
            if (index.entries[i].named) {
                index.byName[upperAscii(index.entries[i].name)].push_back(i);
            }
        }
        types_.push_back(std::move(index));
    }
}

// For a named type id is ignored, for a numbered one name is. The pointer goes into types_ and so
// ends with the next parse.
const PeResourceReader::TypeIndex* PeResourceReader::findType(bool named, std::uint32_t id,
                                                              const std::string& name) const {
    for (const TypeIndex& type : types_) {
        if (named ? (type.named && sameIgnoringCase(type.name, name))
                  : (!type.named && type.id == id)) {
            return &type;
        }
    }
    return nullptr;
}

bool PeResourceReader::rvaToOffset(std::uint64_t rva, std::uint64_t length,
                                   std::uint64_t& offset) const {
    for (const Section& s : sections_) {
        const std::uint64_t start = s.virtualAddress;
        const std::uint64_t rawSize = s.rawSize;
        // The size in the file counts, not the virtual size, as bytes past it are not stored. In a
        // section at 0x2000 with 0x600 bytes at file offset 0x400, RVA 0x2100 with length 0x100
        // gives 0x500; length 0x600 does not fit, as only 0x500 bytes remain.
        if (rva >= start && rva - start <= rawSize && length <= rawSize - (rva - start)) {
            const std::uint64_t fileOffset = std::uint64_t{s.rawOffset} + (rva - start);
            // The first section that covers the range decides; if the file ends too early for it,
            // no other section is tried.
            if (fileOffset > size_ || length > size_ - fileOffset) {
                return false;
            }
            offset = fileOffset;
            return true;
        }
    }
    return false;
}

bool PeResourceReader::readName(std::uint32_t nameOffset, std::string& out) const {
    if (std::uint64_t{nameOffset} + 2 > resourceSize_) {
        return false;
    }
    const std::uint8_t* p = bytes_ + resourceOffset_ + nameOffset;
    // The stored length counts UTF-16 units, so 3 means 6 bytes of text.
    const std::uint64_t bytes = std::uint64_t{le16(p)} * 2;
    if (nameOffset + 2 + bytes > resourceSize_) {
        return false;
    }
    out = utf16leToUtf8(p + 2, static_cast<std::size_t>(bytes));
    return true;
}

bool PeResourceReader::readDirectory(std::uint32_t dirOffset,
                                     std::vector<DirectoryEntry>& entries) const {
    entries.clear();
    if (std::uint64_t{dirOffset} + 16 > resourceSize_) {
        return false;
    }
    const std::uint8_t* dir = bytes_ + resourceOffset_ + dirOffset;
    // Named and numbered entries are counted apart but lie in one run, so they are read together.
    const std::uint32_t count = std::uint32_t{le16(dir + 12)} + le16(dir + 14);
    if (count > kMaxEntriesPerDirectory ||
        dirOffset + 16 + std::uint64_t{count} * 8 > resourceSize_) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = dir + 16 + std::uint64_t{i} * 8;
        const std::uint32_t nameField = le32(e);
        const std::uint32_t dataField = le32(e + 4);
        // The top bit of the first field marks a name, and id then holds the name's offset. The
        // top bit of the second marks a subdirectory: 0x80000030 is a directory at 0x30.
        DirectoryEntry entry{(nameField & 0x80000000u) != 0,
                             nameField & 0x7FFFFFFFu,
                             {},
                             (dataField & 0x80000000u) != 0,
                             dataField & 0x7FFFFFFFu};
        // An unreadable name costs only its own entry, not the rest of the directory.
        if (entry.named && !readName(entry.id, entry.name)) {
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

bool PeResourceReader::languageData(const DirectoryEntry& nameEntry, Resource& out) const {
    if (!nameEntry.isDirectory) {
        return false;
    }
    std::vector<DirectoryEntry> languages;
    if (!readDirectory(nameEntry.offset, languages) || languages.empty()) {
        return false;
    }
    const DirectoryEntry* chosen = &languages.front();
    for (std::uint32_t preferred : {kJapanese, 0u}) {
        const auto found = std::find_if(languages.begin(), languages.end(), [&](const auto& e) {
            return !e.named && e.id == preferred;
        });
        if (found != languages.end()) {
            chosen = &*found;
            break;
        }
    }
    // The language level must point at a data entry, never at another directory: that
    // bounds the walk to three levels whatever the file says.
    if (chosen->isDirectory || std::uint64_t{chosen->offset} + 16 > resourceSize_) {
        return false;
    }
    const std::uint8_t* data = bytes_ + resourceOffset_ + chosen->offset;
    const std::uint32_t rva = le32(data);
    const std::uint32_t size = le32(data + 4);
    std::uint64_t offset = 0;
    if (!rvaToOffset(rva, size, offset)) {
        return false;
    }
    // Written only after all checks have passed; the name is left for the caller to fill in.
    out.data = bytes_ + offset;
    out.size = size;
    return true;
}

std::vector<PeResourceReader::Resource>
PeResourceReader::namedResources(const std::string& typeName) const {
    std::vector<Resource> result;
    const TypeIndex* type = findType(true, 0, typeName);
    if (type == nullptr) {
        return result;
    }
    for (const DirectoryEntry& entry : type->entries) {
        Resource resource;
        // Numbered entries and those without reachable data are left out; the others keep their
        // directory order.
        if (entry.named && languageData(entry, resource)) {
            resource.name = entry.name;
            result.push_back(resource);
        }
    }
    return result;
}

bool PeResourceReader::findNamed(const std::string& typeName, const std::string& name,
                                 Resource& out) const {
    const TypeIndex* type = findType(true, 0, typeName);
    if (type == nullptr) {
        return false;
    }
    const auto found = type->byName.find(upperAscii(name));
    if (found == type->byName.end()) {
        return false;
    }
    // Names that differ only in case share a key. They are tried in directory order until one has
    // reachable data.
    for (std::size_t i : found->second) {
        const DirectoryEntry& entry = type->entries[i];
        if (languageData(entry, out)) {
            out.name = entry.name;
            return true;
        }
    }
    return false;
}

void PeResourceReader::stringBlock(const Resource& block, int blockId,
                                   std::vector<std::pair<int, std::string>>& out) const {
    // A block holds up to 16 strings back to back, each a 16-bit length and then its text, so a
    // string is reached only by stepping over those before it.
    std::uint64_t at = 0;
    for (int i = 0; i < 16 && at + 2 <= block.size; ++i) {
        const std::uint64_t length = le16(block.data + at);
        at += 2;
        // A string that runs past the block ends the reading, but those already added stay.
        if (length * 2 > block.size - at) {
            return;
        }
        // An empty slot adds nothing yet still uses up its number: in block 32, slot 4 is (32 - 1)
        // * 16 + 4 = 500 whatever comes before it.
        if (length > 0) {
            out.emplace_back((blockId - 1) * 16 + i,
                             utf16leToUtf8(block.data + at, static_cast<std::size_t>(length * 2)));
        }
        at += length * 2;
    }
}

std::vector<std::pair<int, std::string>> PeResourceReader::strings() const {
    std::vector<std::pair<int, std::string>> result;
    const TypeIndex* type = findType(false, kStringTableType, {});
    if (type == nullptr) {
        return result;
    }
    for (const DirectoryEntry& entry : type->entries) {
        Resource block;
        // Block 4096 ends at number 65535, the highest findString accepts; block 0 would give
        // negative numbers.
        if (!entry.named && entry.id >= 1 && entry.id <= 4096 && languageData(entry, block)) {
            stringBlock(block, static_cast<int>(entry.id), result);
        }
    }
    // Blocks come in directory order, so the numbers need sorting; equal numbers from repeated
    // blocks are ordered by text.
    std::sort(result.begin(), result.end());
    return result;
}

bool PeResourceReader::findString(int id, std::string& out) const {
    if (id < 0 || id > 65535) {
        return false;
    }
    // The reverse of the numbering in stringBlock: 500 / 16 + 1 = 32.
    const auto blockId = static_cast<std::uint32_t>(id / 16 + 1);
    const TypeIndex* type = findType(false, kStringTableType, {});
    if (type == nullptr) {
        return false;
    }
    for (const DirectoryEntry& entry : type->entries) {
        Resource block;
        if (!entry.named && entry.id == blockId && languageData(entry, block)) {
            std::vector<std::pair<int, std::string>> found;
            stringBlock(block, static_cast<int>(blockId), found);
            for (auto& [number, text] : found) {
                if (number == id) {
                    out = std::move(text);
                    return true;
                }
            }
            // The first block of this number with reachable data settles the answer, even if the
            // string in it is empty or cut off.
            return false;
        }
    }
    return false;
}

} // namespace vekss
