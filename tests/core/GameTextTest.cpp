// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GameTextTable.h"

#include <gtest/gtest.h>

using namespace vekss;

namespace {

// Only the kind and the code bytes are set; the title slot keeps its initial tag and length. The
// text is thus built from the codes alone. The codes must fit the slot, as the copy has no check.
CaptureRecord titleRecord(std::initializer_list<std::uint8_t> codes) {
    CaptureRecord record;
    record.kind = CaptureKind::TitleScreen;
    std::copy(codes.begin(), codes.end(), record.title.data());
    return record;
}

} // namespace

TEST(GameText, TableOrder) {
    EXPECT_EQ(GameTextTable::character(0), "○");
    EXPECT_EQ(GameTextTable::character(47), "ー");
    EXPECT_EQ(GameTextTable::character(115), "Ｉ");
    EXPECT_EQ(GameTextTable::character(116), "Ｋ");
    EXPECT_EQ(GameTextTable::character(132), "　");
    EXPECT_EQ(GameTextTable::character(133), "д");
    EXPECT_EQ(GameTextTable::character(143), "≦");
    // A code as high as 200 gives the same mark as code 0 instead of failing.
    EXPECT_EQ(GameTextTable::character(200), "○");
}

TEST(GameText, TitleText) {
    struct Case {
        CaptureRecord record;
        std::string expected;
    };
    const Case cases[] = {
        {titleRecord({11, 1, 31, 26, 36}), "サアマハヤ"},
        {titleRecord({200, 1, 1, 1, 1}), "○アアアア"},
        {titleRecord({26, 1, 144, 5, 5}), "ハア"},
        {titleRecord({141, 142, 143, 139, 138, 5, 5, 5}), "＾≧≦´ゞ"},
    };
    for (const Case& c : cases) {
        std::string text;
        // Up to five codes are read: the row of eight stops before its three 5s. Code 144 ends the
        // text early, so 26, 1, 144 gives two characters, while 200 does not end it and shows as
        // "○".
        EXPECT_TRUE(captureTitleText(&c.record, text));
        EXPECT_EQ(text, c.expected);
    }
    CaptureRecord photo = titleRecord({1});
    photo.kind = CaptureKind::Photo;
    // On failure the caller's string keeps its content, for a wrong kind as for a null record.
    std::string untouched = "keep";
    EXPECT_FALSE(captureTitleText(&photo, untouched));
    EXPECT_FALSE(captureTitleText(nullptr, untouched));
    EXPECT_EQ(untouched, "keep");
}

TEST(GameText, MonthNames) {
    EXPECT_EQ(monthName(0), "タンポポ");
    EXPECT_EQ(monthName(1), "ブドウ");
    EXPECT_EQ(monthName(2), "ドングリ");
    EXPECT_EQ(monthName(3), "草ナシ");
    // Only 0 to 3 have names; a number on either side gives an empty string.
    EXPECT_EQ(monthName(4), "");
    EXPECT_EQ(monthName(-1), "");
}
