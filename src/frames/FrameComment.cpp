// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameComment.h"

namespace vekss {

namespace {

// Rewrites the line ends of a comment in one pass over its bytes, with both public functions
// differing only in the line end they pass in; this works on UTF-8 because CR and LF bytes never
// occur inside a multi-byte character.
std::string withLineEnd(std::string_view text, std::string_view lineEnd) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                // Steps over the "\n" of a pair so that it counts once: "a\r\nb" gets one line
                // end, but "a\n\rb" gets two.
                ++i;
            }
            out += lineEnd;
        } else if (c == '\n') {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string commentWithCrLf(std::string_view text) {
    return withLineEnd(text, "\r\n");
}

std::string commentWithLf(std::string_view text) {
    return withLineEnd(text, "\n");
}

} // namespace vekss
