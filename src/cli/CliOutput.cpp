// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace vekss::cli {

namespace {

// Length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text) {
    // char may be signed, and without the cast a byte such as 0xC3 would compare as negative. Byte
    // 0 is read unconditionally, so text must not be empty.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // After four lead bytes the range is narrower: 0xE0 and 0xF0 exclude overlong forms, 0xED
    // excludes surrogates and 0xF4 excludes values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off at the end of text is rejected without
    // reading past it.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Always three digits, so a digit that follows in the text cannot be taken for part of the escape.
// 0x1B gives \033.
void appendOctal(std::string& out, unsigned char byte) {
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

} // namespace

std::string terminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        // U+0080 to U+009F are the C1 controls: some terminals act on them too.
        const bool c1Control =
            length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
        if (length > 1 && !c1Control) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        // A C1 control is escaped as its two bytes: C2 85 becomes \302\205. An invalid byte is
        // taken alone and the scan resumes at the next one, so valid text after it is kept.
        const std::size_t take = c1Control ? 2 : 1;
        for (std::size_t i = 0; i < take; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            static constexpr char kNamed[] = "abtnvfr"; // bytes 7 to 13
            if (byte == '\\') {
                out += "\\\\";
            } else if (length == 1 && byte >= 0x20 && byte < 0x7F) {
                out += static_cast<char>(byte);
            } else if (byte >= 7 && byte <= 13) {
                out += '\\';
                out += kNamed[byte - 7];
            } else {
                appendOctal(out, byte);
            }
        }
        text.remove_prefix(take);
    }
    return out;
}

void printJson(const nlohmann::json& document) {
    std::cout << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void printError(const std::string& message) {
    std::cerr << "vekss: " << terminalText(message) << '\n';
}

void printWarning(const std::string& message) {
    std::cerr << "vekss: warning: " << terminalText(message) << '\n';
}

void printMessage(const std::string& message) {
    std::cerr << "vekss: " << message << '\n';
}

bool finishOutput() {
    // A write that failed earlier left its reason in errno: nothing runs after the report.
    const int earlier = errno;
    // Cleared so that a non-zero value after the flushes comes from them; otherwise the earlier
    // reason is reported.
    errno = 0;
    // std::cout is flushed first because it may pass its bytes on to the stdout buffer.
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = errno != 0 ? errno : earlier;
    // The error states of both streams persist, so a write lost earlier is noticed even when this
    // last flush succeeds.
    if (flushed && std::cout.good() && std::ferror(stdout) == 0) {
        return true;
    }
    printError(std::string("standard output cannot be written") +
               (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string()));
    return false;
}

} // namespace vekss::cli
