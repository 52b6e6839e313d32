// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFormat.h"

namespace vekss {

// Copies the text in a single pass and resumes the search behind each marker in the source, not in
// the output, so an argument that itself contains "%1" goes in unchanged.
std::string substituteArgument(std::string_view text, std::string_view argument) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find("%1"); at != std::string_view::npos;
         at = text.find("%1", start)) {
        out.append(text.substr(start, at - start));
        out.append(argument);
        start = at + 2;
    }
    out.append(text.substr(start));
    return out;
}

} // namespace vekss
