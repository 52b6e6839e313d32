// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextFormat.h"

#include <gtest/gtest.h>

#include <string>

using vekss::oneLineText;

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
