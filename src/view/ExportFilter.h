// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vekss {

// One entry of a file-type list: the name shown and its pattern.
struct FileTypeFilter {
    std::string name;
    std::string pattern;
};

// Parses "name|pattern|name|pattern||": pairs up to the first empty name.
std::vector<FileTypeFilter> parseFileTypeFilters(std::string_view text);

// The extension a typed name without one gets when the filter with this pattern is chosen:
// the pattern without its leading "*" and then "." characters ("*.png" → "png"). A pattern
// that still holds a wildcard ("*.*") gives none, so that no "name.*" is ever made.
std::string defaultExtension(std::string_view pattern);

} // namespace vekss
