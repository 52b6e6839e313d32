// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using vekss::CaptureKind;
using vekss::CaptureListEntry;
using vekss::captureListLineText;

// A file name cannot add lines to the list: only the wording's own line breaks divide it.
TEST(CaptureList, NamesFromTheFileStayOnTheirLine) {
    // The second name imitates a date line and another entry; the last two hold U+2028 and U+0085
    // in UTF-8.
    for (const std::string name : {"Ranch1", "Forged\n2027年1月1日\n◆Other", "cr\r\nlf",
                                   "ls\xE2\x80\xA8ps", "nel\xC2\x85"}) {
        CaptureListEntry photo;
        photo.record.kind = CaptureKind::Photo;
        photo.baseName = name;
        const std::string text = captureListLineText(photo);
        // Three lines of wording make two breaks; the forged name, put in raw, would make four.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
        EXPECT_EQ(text.find('\r'), std::string::npos) << text;
        // These separators contain no '\n' byte, so the count above would miss them.
        EXPECT_EQ(text.find("\xE2\x80\xA8"), std::string::npos) << text;
        EXPECT_EQ(text.find("\xC2\x85"), std::string::npos) << text;
        EXPECT_NE(text.find("◆" + vekss::oneLineText(name)), std::string::npos) << text;
    }
}
