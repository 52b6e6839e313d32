// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vekss {

// Reads the resource directory of a PE32 or PE32+ file held in memory: resources of a named
// type by name, and string-table strings by number. Every offset, RVA, count and size is
// checked against the file; a damaged file gives empty answers, never a read outside it.
class PeResourceReader {
public:
    struct Resource {
        std::string name; // UTF-8
        const std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
    };

    // False when the bytes are not a PE file with a usable resource directory.
    bool parse(const std::uint8_t* bytes, std::size_t size);

    // The resources of the named type (type names compare without regard to ASCII case).
    std::vector<Resource> namedResources(const std::string& typeName) const;
    // One resource of the named type by name; false when there is none.
    bool findNamed(const std::string& typeName, const std::string& name, Resource& out) const;
    // Every non-empty string of the string tables, by number, in ascending order.
    std::vector<std::pair<int, std::string>> strings() const;
    bool findString(int id, std::string& out) const;

private:
    struct Section {
        std::uint32_t virtualAddress;
        std::uint32_t virtualSize;
        std::uint32_t rawSize;
        std::uint32_t rawOffset;
    };
    struct DirectoryEntry {
        bool named;
        std::uint32_t id;
        std::string name;
        bool isDirectory;
        std::uint32_t offset; // within the resource directory
    };

    bool rvaToOffset(std::uint64_t rva, std::uint64_t length, std::uint64_t& offset) const;
    bool readDirectory(std::uint32_t dirOffset, std::vector<DirectoryEntry>& entries) const;
    bool readName(std::uint32_t nameOffset, std::string& out) const;
    // Follows a name-level entry to the data of its preferred language.
    bool languageData(const DirectoryEntry& nameEntry, Resource& out) const;
    // The name level of one resource type, read once when the file is parsed, with its
    // entries by upper-cased name (in directory order), so that look-ups do not re-read it.
    struct TypeIndex {
        bool named = false;
        std::uint32_t id = 0;
        std::string name;
        std::vector<DirectoryEntry> entries;
        std::unordered_map<std::string, std::vector<std::size_t>> byName;
    };

    void buildIndex();
    const TypeIndex* findType(bool named, std::uint32_t id, const std::string& name) const;
    void stringBlock(const Resource& block, int blockId,
                     std::vector<std::pair<int, std::string>>& out) const;

    const std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::vector<Section> sections_;
    std::uint64_t resourceOffset_ = 0; // file offset of the resource directory
    std::uint64_t resourceSize_ = 0;
    std::vector<TypeIndex> types_;
};

} // namespace vekss
