// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureRecord.h"

#include <string>
#include <string_view>

namespace vekss {

// The game's own character codes 0..143 and the names of its calendar months.
class GameTextTable {
public:
    static constexpr int kCodeCount = 144;
    static constexpr int kTitleEndCode = 144;

    // The character of code c as UTF-8; codes past the table give "○" (code 0).
    static std::string_view character(int code);
};

// The title of a title-screen capture: at most five game characters, ending at code 144.
// False, with out untouched, when there is no record or it is not a title screen.
bool captureTitleText(const CaptureRecord* record, std::string& out);
// The same text from a title slot alone.
std::string titleSlotText(const CaptureSlot8& title);

// Name of game month 0..3; an empty text for any other value.
std::string_view monthName(int month);

} // namespace vekss
