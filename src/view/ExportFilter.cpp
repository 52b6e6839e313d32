// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFilter.h"

namespace vekss {

// Splits a file-type list into name and pattern pairs and turns a chosen pattern into an
// extension. Splitting keeps empty fields, so the closing "||" yields the empty name that ends the
// pairing, and a last name without a pattern is dropped.
std::vector<FileTypeFilter> parseFileTypeFilters(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? text.size() : bar;
        fields.push_back(text.substr(start, end - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    std::vector<FileTypeFilter> filters;
    for (std::size_t i = 0; i + 1 < fields.size() && !fields[i].empty(); i += 2) {
        filters.push_back({std::string(fields[i]), std::string(fields[i + 1])});
    }
    return filters;
}

// All leading stars go before the dots, so "*.tar.gz" gives "tar.gz" and a bare "*" gives an empty
// text.
std::string defaultExtension(std::string_view pattern) {
    while (!pattern.empty() && pattern.front() == '*') {
        pattern.remove_prefix(1);
    }
    while (!pattern.empty() && pattern.front() == '.') {
        pattern.remove_prefix(1);
    }
    if (pattern.find_first_of("*?") != std::string_view::npos) {
        return {};
    }
    return std::string(pattern);
}

} // namespace vekss
