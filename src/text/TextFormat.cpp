// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFormat.h"

namespace vekss {

std::string substituteArgument(std::string_view text, std::string_view argument) {
    // With one argument in the list, "%2" to "%9" stay in the text as written.
    return formatArguments(text, {TextArgument(argument)});
}

std::string formatArguments(std::string_view text, std::initializer_list<TextArgument> arguments) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // One digit is read, so "%12" is argument 1 followed by a "2". A "%" at the end, or before
        // anything but 1 to 9, is copied as it is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < arguments.size()) {
                out += arguments.begin()[index].text();
                // Steps onto the digit; the loop's own increment then passes it.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string zeroPadded(long long value, int width) {
    std::string digits = std::to_string(value);
    const bool negative = value < 0;
    // A negative width counts as 0, since the cast would otherwise turn it into a huge size.
    const auto wanted = static_cast<std::size_t>(width > 0 ? width : 0);
    if (digits.size() < wanted) {
        // The sign counts towards the width and stays in front: -5 at width 4 becomes "-005".
        digits.insert(negative ? 1 : 0, wanted - digits.size(), '0');
    }
    return digits;
}

std::string spacePadded(long long value, int width) {
    std::string digits = std::to_string(value);
    const auto wanted = static_cast<std::size_t>(width > 0 ? width : 0);
    if (digits.size() < wanted) {
        digits.insert(0, wanted - digits.size(), ' ');
    }
    return digits;
}

std::string oneLineText(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Beyond the end both look-ahead bytes read as 0, which matches no sequence below, so a
        // cut-off one is copied unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (byte < 0x20 || byte == 0x7F) {
            out += kReplacement;
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) { // U+0080 ... U+009F
            out += kReplacement;
            // Skips the second byte, so the two-byte control yields one replacement.
            i += 1;
        } else if (byte == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9)) {
            out += kReplacement; // U+2028, U+2029
            i += 2;
        } else {
            // Bytes of other multi-byte characters pass through here one at a time, unchanged.
            out += text[i];
        }
    }
    return out;
}

} // namespace vekss
