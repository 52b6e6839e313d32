// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vekss {

class ResourceArchive;

// One photo frame of the frame list.
struct FrameEntry {
    std::string name;         // shown in the list and the menu
    std::string layoutEntry;  // archive entry whose second cell is the comment box
    std::string pictureEntry; // archive entry with the frame picture
    std::int16_t index = 0;   // position in the list
    std::int16_t commentAllowed = 0;
    std::int16_t commentChars = 0;
    std::int16_t commentLines = 0;
    std::int16_t textRed = 0;
    std::int16_t textGreen = 0;
    std::int16_t textBlue = 0;

    // The comment colour as a 0x00BBGGRR value (low byte of each component).
    std::uint32_t textColour() const;
};

constexpr int kFrameListFirstString = 500;

// Parses "name,layout,picture,allowed,chars,lines,reserved,red,green,blue"; false when a
// field is missing.
bool parseFrameEntry(const std::string& text, FrameEntry& entry);

// The frame list from strings 500, 501, ... up to the first number without a string.
// Strings that are not valid entries are left out.
std::vector<FrameEntry> readFrameList(const ResourceArchive& archive);

} // namespace vekss
