// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchivePacker.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace vekss::artwork {

namespace {

// Turns archive entries into files on disk plus a resource script that refers to them.
// writeArchiveSources passes each entry through packEntry unless it is raw, writes the result, and
// adds a line to the script text held in memory. The script is written last, so it exists on
// success only after the files it names.
void putLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A string literal of a resource script: quotes doubled, control characters escaped.
std::string rcQuoted(const std::string& text) {
    // An inner quote becomes two, so a"b turns into "a""b". Bytes of UTF-8 sequences take the
    // default branch unchanged.
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\"\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// Binary mode keeps line feeds from being translated. Flushing before the stream state is read
// lets a failed buffered write show up in the result, as a failed open does.
bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

std::vector<std::uint8_t> packEntry(const std::vector<std::uint8_t>& content) {
    // compressBound gives the worst-case size. compress2 takes packedSize as the buffer's capacity
    // and overwrites it with the length really used, hence the resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(content.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, content.data(), static_cast<uLong>(content.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    std::vector<std::uint8_t> entry;
    // The packed size comes first, then the unpacked one, both low byte first: 300 is stored as 2C
    // 01 00 00.
    putLE32(entry, static_cast<std::uint32_t>(packed.size()));
    putLE32(entry, static_cast<std::uint32_t>(content.size()));
    entry.insert(entry.end(), packed.begin(), packed.end());
    return entry;
}

bool writeArchiveSources(const std::string& folder, const std::vector<PackedEntry>& entries,
                         const std::vector<std::pair<int, std::string>>& strings,
                         std::string& error) {
    std::error_code code;
    // The error code overload doesn't throw for a file system error. If the folder is unusable,
    // the first writeFile reports it.
    std::filesystem::create_directories(folder, code);
    std::string script = "#pragma code_page(65001)\nLANGUAGE 0x11, 0x01\n\n";
    for (const PackedEntry& entry : entries) {
        const std::vector<std::uint8_t> bytes =
            entry.raw ? entry.content : packEntry(entry.content);
        const std::string file = entry.name + ".z";
        if (!writeFile(folder + "/" + file, std::string(bytes.begin(), bytes.end()))) {
            error = folder + "/" + file + ": cannot be written";
            return false;
        }
        script += entry.name + " Z " + rcQuoted(file) + "\n";
    }
    if (!strings.empty()) {
        script += "\nSTRINGTABLE\nBEGIN\n";
        for (const auto& [id, text] : strings) {
            script += "  " + std::to_string(id) + " " + rcQuoted(text) + "\n";
        }
        script += "END\n";
    }
    if (!writeFile(folder + "/archive.rc", script)) {
        error = folder + "/archive.rc: cannot be written";
        return false;
    }
    return true;
}

} // namespace vekss::artwork
