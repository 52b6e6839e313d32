// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFormat.h"

namespace vekss {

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

std::string oneLineText(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (byte < 0x20 || byte == 0x7F) {
            out += kReplacement;
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) { // U+0080 ... U+009F
            out += kReplacement;
            i += 1;
        } else if (byte == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9)) {
            out += kReplacement; // U+2028, U+2029
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace vekss
