// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameTextTable.h"

#include "res/Strings.h"

#include <array>

namespace vekss {

namespace {

// Maps the game's one-byte character codes to UTF-8 text and builds capture titles from them. A
// character's position in this string is its code, so inserting or reordering one shifts the codes
// after it. The string is cut into views once, and titles are then assembled by lookup.
constexpr std::string_view kGameCharacters =
    "○アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロガギグ"
    "ー"
    "ゲゴザジズゼゾダヂヅデドバビベボパピブプペヴ！？ァィゥェォポッャュョヮヵヶ村山牧場畑花火劇巻王"
    "。"
    "㈱０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ　д；：＞＜ゞ´｀＾≧≦";

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // For example, "д" starts with 0xD0 and takes two bytes, while "ア" starts with 0xE3 and takes
    // three.
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 4;
}

const std::array<std::string_view, GameTextTable::kCodeCount>& table() {
    // Built on first use; the views point into the literal, so they stay valid for the whole run.
    static const auto characters = [] {
        std::array<std::string_view, GameTextTable::kCodeCount> result{};
        std::size_t offset = 0;
        for (auto& character : result) {
            const std::size_t length =
                utf8Length(static_cast<unsigned char>(kGameCharacters[offset]));
            character = kGameCharacters.substr(offset, length);
            offset += length;
        }
        return result;
    }();
    return characters;
}

} // namespace

std::string_view GameTextTable::character(int code) {
    if (code < 0 || code >= kCodeCount) {
        code = 0;
    }
    return table()[static_cast<std::size_t>(code)];
}

bool captureTitleText(const CaptureRecord* record, std::string& out) {
    if (record == nullptr || record->kind != CaptureKind::TitleScreen) {
        return false;
    }
    out = titleSlotText(record->title);
    return true;
}

std::string titleSlotText(const CaptureSlot8& title) {
    std::string text;
    for (int i = 0; i < 5; ++i) {
        const int code = title.data()[i];
        // Tested before the lookup, which would turn 144 into "○".
        if (code == GameTextTable::kTitleEndCode) {
            break;
        }
        text += GameTextTable::character(code);
    }
    return text;
}

std::string_view monthName(int month) {
    if (month < 0 || month > 3) {
        return {};
    }
    // Relies on the four month strings having consecutive ids.
    return loadString(StringId::MonthDandelion + month);
}

} // namespace vekss
