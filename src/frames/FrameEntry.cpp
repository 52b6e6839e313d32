// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameEntry.h"

#include "archive/ResourceArchive.h"

#include <cctype>
#include <climits>

namespace vekss {

namespace {

// Turns numbered strings of the archive into the list of photo frames. readFrameList fetches the
// strings in order, parseFrameEntry splits each at its commas, and the helpers shorten the text
// fields and read the numbers leniently.
constexpr std::size_t kTextFieldBytes = 63;
constexpr int kMaxFrames = 4096;

// atoi: white space, sign, leading digits; anything else gives 0.
std::int16_t leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at each digit keeps value from overflowing on a long run of digits.
        if (value > 100000) {
            value = 100000;
        }
    }
    return static_cast<std::int16_t>(negative ? -value : value);
}

// At most 63 bytes, cut at a character boundary.
std::string textField(const std::string& text) {
    if (text.size() <= kTextFieldBytes) {
        return text;
    }
    std::size_t end = kTextFieldBytes;
    // text[end] is the first byte to be dropped; while it is a UTF-8 continuation byte, the cut
    // would split a character. One ASCII letter followed by 21 three-byte characters is 64 bytes
    // long, and end moves from 63 back to 61.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

} // namespace

std::uint32_t FrameEntry::textColour() const {
    // Masking before the shift keeps a negative component from spilling into the others. Red 255,
    // green 128 and blue 0 give 0x000080FF.
    return static_cast<std::uint32_t>(textRed & 0xFF) |
           static_cast<std::uint32_t>(textGreen & 0xFF) << 8 |
           static_cast<std::uint32_t>(textBlue & 0xFF) << 16;
}

bool parseFrameEntry(const std::string& text, FrameEntry& entry) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos;
         comma = text.find(',', start)) {
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(text.substr(start));
    // There is one field more than there are commas, so nine commas are needed. Further fields are
    // ignored, and a short string leaves entry unchanged.
    if (fields.size() < 10) {
        return false;
    }
    entry.name = textField(fields[0]);
    entry.layoutEntry = textField(fields[1]);
    entry.pictureEntry = textField(fields[2]);
    entry.commentAllowed = leadingNumber(fields[3]);
    entry.commentChars = leadingNumber(fields[4]);
    entry.commentLines = leadingNumber(fields[5]);
    entry.textRed = leadingNumber(fields[7]);
    entry.textGreen = leadingNumber(fields[8]);
    entry.textBlue = leadingNumber(fields[9]);
    return true;
}

std::vector<FrameEntry> readFrameList(const ResourceArchive& archive) {
    std::vector<FrameEntry> list;
    std::string text;
    // The limit bounds the scan at string 4595 even when no number is unused.
    for (int id = kFrameListFirstString; id < kFrameListFirstString + kMaxFrames; ++id) {
        if (!archive.loadString(id, text)) {
            break;
        }
        FrameEntry entry;
        if (parseFrameEntry(text, entry)) {
            // Counts accepted entries, not string numbers: when string 501 is malformed, string
            // 502 gets index 1.
            entry.index = static_cast<std::int16_t>(list.size());
            list.push_back(std::move(entry));
        }
    }
    return list;
}

} // namespace vekss
