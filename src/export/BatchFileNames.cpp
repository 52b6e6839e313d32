// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchFileNames.h"

#include <unordered_set>

namespace vekss {

namespace {

// The entry that names a line: the chosen one, else the group's first.
const CaptureListEntry* namingEntry(const std::vector<CaptureListEntry>& entries,
                                    const CaptureListLine& line) {
    // chosen may be negative or lie past the end; both fall through to the search by group.
    if (line.chosen >= 0 && static_cast<std::size_t>(line.chosen) < entries.size()) {
        return &entries[static_cast<std::size_t>(line.chosen)];
    }
    for (const CaptureListEntry& entry : entries) {
        if (entry.group == line.group) {
            return &entry;
        }
    }
    return nullptr;
}

std::string fileStem(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Listed files end in ".png" in some letter case.
    if (name.size() >= 4) {
        // Takes off four bytes whatever they are: "shots/a.PNG" gives "a". A file named just
        // ".png" gives an empty stem, which batchFileNames turns into "picture".
        name.resize(name.size() - 4);
    }
    return name;
}

// Folders take names of at most 255 bytes: base is cut (between characters) to make room.
std::string fitted(const std::string& base, const std::string& tail) {
    constexpr std::size_t kNameLimit = 255;
    if (base.size() + tail.size() <= kNameLimit) {
        return base + tail;
    }
    // With the tail ".png", 251 bytes are left for the base.
    std::size_t size = kNameLimit > tail.size() ? kNameLimit - tail.size() : 0;
    // base[size] is the first byte cut off. If it continues a UTF-8 character, the cut moves back
    // to where that character starts: one of three bytes starting at 250 moves it from 251 to 250.
    while (size > 0 && (static_cast<unsigned char>(base[size]) & 0xC0) == 0x80) {
        --size;
    }
    return base.substr(0, size) + tail;
}

} // namespace

std::vector<std::string> batchFileNames(const std::vector<CaptureListEntry>& entries,
                                        const std::vector<CaptureListLine>& lines,
                                        std::string_view extension) {
    std::vector<std::string> names;
    names.reserve(lines.size());
    std::unordered_set<std::string> taken;
    for (const CaptureListLine& line : lines) {
        const CaptureListEntry* entry = namingEntry(entries, line);
        std::string base = entry == nullptr ? std::string() : entry->baseName;
        if (base.empty() && entry != nullptr) {
            base = fileStem(entry->path);
        }
        if (base.empty()) {
            base = "picture";
        }
        std::string name = fitted(base, std::string(extension));
        // Each try starts again from base, so numbers do not pile up and a longer tail shortens
        // the base anew. Numbered names count as taken too: bases "a", "a", "a-2" give "a.png",
        // "a-2.png", "a-2-2.png".
        for (int n = 2; taken.count(name) != 0; ++n) {
            name = fitted(base, "-" + std::to_string(n) + std::string(extension));
        }
        taken.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace vekss
