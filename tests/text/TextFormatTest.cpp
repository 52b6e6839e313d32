// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextFormat.h"

#include <gtest/gtest.h>

#include <string>

using vekss::formatText;
using vekss::oneLineText;
using vekss::spacePadded;
using vekss::zeroPadded;

TEST(TextFormat, FormatTextPutsEachArgumentInPlaceOfItsNumber) {
    const struct {
        std::string got;
        std::string want;
    } cases[] = {
        {formatText("%1年%2月%3日%4", 3, "ドングリ", 12, "タロウ"), "3年ドングリ月12日タロウ"},
        {formatText("%2-%1", std::string("a"), std::string_view("b")), "b-a"},
        {formatText("%1% に縮小", 45), "45% に縮小"},    // a percent sign after a number stays
        {formatText("(%1,%1) %3", -7, 8), "(-7,-7) %3"}, // a number with no argument stays
        {formatText("%1", "%2"), "%2"},                  // an argument is not read again
        {formatText("%10", 5), "50"},                    // %1, then a 0
        {formatText("end %", 1), "end %"},
        {formatText("%1%2%3%4%5%6%7%8%9", 1, 2, 3, 4, 5, 6, 7, 8, 9), "123456789"},
        {formatText("%1", static_cast<unsigned char>(200)), "200"}, // a byte is a number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(TextFormat, PaddedNumbersCountTheSignInTheirWidth) {
    EXPECT_EQ(zeroPadded(7, 2), "07");
    EXPECT_EQ(zeroPadded(2024, 2), "2024");
    EXPECT_EQ(zeroPadded(-5, 3), "-05");
    EXPECT_EQ(zeroPadded(-5, 2), "-5");
    EXPECT_EQ(zeroPadded(0, 0), "0");
    EXPECT_EQ(spacePadded(3, 2), " 3");
    EXPECT_EQ(spacePadded(-3, 3), " -3");
    EXPECT_EQ(spacePadded(100, 2), "100");
}

TEST(TextFormat, OneLineTextReplacesWhatBreaksOrSteersALine) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"タロウ_0001", "タロウ_0001"},
        {"a\nb", "a" + r + "b"},
        {"a\r\nb", "a" + r + r + "b"},
        {std::string("a\0b", 3), "a" + r + "b"},
        {"tab\there", "tab" + r + "here"},
        {"del\x7F", "del" + r},
        {"nel\xC2\x85", "nel" + r}, // U+0085, a C1 line break
        {"c1\xC2\x9B"
         "31m",
         "c1" + r + "31m"}, // U+009B, CSI
        {"ls\xE2\x80\xA8ps\xE2\x80\xA9", "ls" + r + "ps" + r},
        {"\xC2\xA0\xE2\x80\xA7\xE2\x80\xAA", "\xC2\xA0\xE2\x80\xA7\xE2\x80\xAA"}, // not line breaks
        {"cut\xC2", "cut\xC2"}, // a cut sequence stays as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oneLineText(c.in), c.out) << c.in;
    }
}
