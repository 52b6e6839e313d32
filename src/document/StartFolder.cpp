// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartFolder.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace vekss {

// Prepares folder paths for the browser. typedFolder works on the text alone and does not check
// that the folder exists; nearestExistingFolder asks the file system and climbs until it meets a
// real folder. Neither calls the other.
std::string nearestExistingFolder(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    namespace fs = std::filesystem;
    std::error_code error;
    // Normalising first folds "." and ".." away as text, so that each parent_path step below
    // really moves up.
    fs::path candidate = fs::absolute(fs::path(path), error).lexically_normal();
    if (error) {
        return {};
    }
    // Climb until a folder exists; the root always does, and has itself as parent.
    while (!fs::is_directory(candidate, error)) {
        const fs::path parent = candidate.parent_path();
        // The root is its own parent, so without this test the loop could run forever.
        if (parent == candidate || parent.empty()) {
            return {};
        }
        candidate = parent;
    }
    std::string folder = candidate.string();
    // The root already ends in "/" and must not get a second one.
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text. In "a%20b" they are 2 and 0, giving 2 * 16 + 0 =
        // 32, a space; an incomplete or non-hex escape such as "%4" at the end is copied
        // unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own increment passes the "%".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::string typedFolder(const std::string& text, const std::string& home) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    std::string folder = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    constexpr std::string_view kFileScheme = "file://";
    // Escapes are decoded only behind the prefix, so a plainly typed "%20" stays as it is.
    if (folder.compare(0, kFileScheme.size(), kFileScheme) == 0) {
        folder = percentDecoded(folder.substr(kFileScheme.size()));
    }
    if (!home.empty() && (folder == "~" || folder.compare(0, 2, "~/") == 0)) {
        // Dropping just the "~" keeps the slash: "~/pics" with home "/home/u" becomes
        // "/home/u/pics". A form like "~name" is left alone.
        folder = home + folder.substr(1);
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

} // namespace vekss
