// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vekss {

// One argument of formatText: a text, or a whole number written in decimal. Nothing else
// converts, so a wrong argument is a compile error, not a wrong text.
class TextArgument {
public:
    TextArgument(std::string_view text) : text_(text) {}
    TextArgument(const std::string& text) : text_(text) {}
    TextArgument(const char* text) : text_(text) {}
    template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) TextArgument(Number number)
        : text_(std::to_string(static_cast<long long>(number))) {}

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// text with every "%1" ... "%9" replaced by that argument (the first is %1); a number beyond
// the arguments stays as it is written. The arguments' own text is not looked at again.
std::string formatArguments(std::string_view text, std::initializer_list<TextArgument> arguments);

template <typename... Args> std::string formatText(std::string_view text, const Args&... args) {
    return formatArguments(text, {TextArgument(args)...});
}

// value in decimal with at least width characters, zeros after the sign making up the rest.
std::string zeroPadded(long long value, int width);
// value in decimal with at least width characters, spaces in front making up the rest.
std::string spacePadded(long long value, int width);

// Plain substitution of every "%1" in text.
std::string substituteArgument(std::string_view text, std::string_view argument);

// text with every character that breaks or steers a line (the C0 and C1 controls, DEL, U+2028
// and U+2029) replaced by U+FFFD, so that a name from a file stays on its own line.
std::string oneLineText(std::string_view text);

} // namespace vekss
