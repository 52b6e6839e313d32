// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/RasterImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vekss::testing {

// One chunk to hide: its tag, the length its header declares and the payload bytes written.
// A declared length that differs from the payload lets tests build broken streams.
struct StreamChunk {
    std::uint32_t tag = 0;
    std::vector<std::uint8_t> payload;
    std::int32_t declaredLength = -1; // -1: the payload's size

    static StreamChunk of(std::uint32_t tag, std::vector<std::uint8_t> payload = {});
    static StreamChunk ofInts(std::uint32_t tag, std::int32_t a, std::int32_t b);
    static StreamChunk ofText(std::uint32_t tag, const std::string& text, bool terminate = true);
};

// Hides chunks in the lowest bits of an 8-bit Rgb picture, the way the game does: positions
// of a 256-wide grid over the top rows, columns in swapped pairs, blue-green-red bits, bytes
// least significant bit first, every chunk starting at an even position. False when the
// picture is not Rgb or the stream does not fit.
bool writeCaptureStream(RasterImage& image, const std::vector<StreamChunk>& chunks);

// One item record of a ranch payload.
struct RanchItem {
    std::int16_t code = 0;
    std::uint8_t markIndex = 0xFF;
};

// The fields of a ranch payload; names are UTF-8.
struct RanchInfo {
    std::string name;
    std::string nickname;
    std::uint16_t gameYear = 0;
    std::uint16_t badgeValue = 0;
    std::uint8_t month = 0;
    std::uint8_t gameDay = 0;
    std::uint8_t shotMonth = 1;
    std::uint8_t shotDay = 1;
    std::uint8_t shotYear = 9;
    std::uint8_t flags = 0;
    std::vector<RanchItem> items;
    // itemCount written in the header; -1: the number of items
    std::int64_t declaredItemCount = -1;
};

std::vector<std::uint8_t> buildRanchPayload(const RanchInfo& info);

// A title's game character codes from its text (characters of the game's table); unknown
// characters become code 0.
std::vector<std::uint8_t> titleCodes(const std::string& text);

} // namespace vekss::testing
