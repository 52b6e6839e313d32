// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vekss {

// printf-style formatting of one of the program's texts.
template <typename... Args> std::string formatText(std::string_view format, Args... args) {
    const std::string pattern(format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const int size = std::snprintf(nullptr, 0, pattern.c_str(), args...);
    if (size <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern.c_str(), args...);
#pragma GCC diagnostic pop
    out.resize(static_cast<std::size_t>(size));
    return out;
}

// Plain substitution of every "%1" in text.
std::string substituteArgument(std::string_view text, std::string_view argument);

// text with every character that breaks or steers a line (the C0 and C1 controls, DEL, U+2028
// and U+2029) replaced by U+FFFD, so that a name from a file stays on its own line.
std::string oneLineText(std::string_view text);

} // namespace vekss
