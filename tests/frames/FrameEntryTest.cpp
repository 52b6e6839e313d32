// SPDX-License-Identifier: GPL-3.0-or-later
#include "frames/FrameEntry.h"
#include "archive/ResourceArchive.h"

#include <gtest/gtest.h>

using namespace vekss;

TEST(FrameEntry, Parsing) {
    FrameEntry entry;
    ASSERT_TRUE(parseFrameEntry("木の枠,H_F01,P_F01,1,20,2,0,251,x7,300", entry));
    EXPECT_EQ(entry.name, "木の枠");
    EXPECT_EQ(entry.layoutEntry, "H_F01");
    EXPECT_EQ(entry.pictureEntry, "P_F01");
    EXPECT_EQ(entry.commentAllowed, 1);
    EXPECT_EQ(entry.commentChars, 20);
    EXPECT_EQ(entry.commentLines, 2);
    EXPECT_EQ(entry.textRed, 251);
    EXPECT_EQ(entry.textGreen, 0); // not a number
    EXPECT_EQ(entry.textBlue, 300);
    EXPECT_EQ(entry.textColour(), 0x002C00FBu); // low bytes: 300 & 0xFF = 0x2C

    EXPECT_FALSE(parseFrameEntry("a,b,c,1,2,3,4,5,6", entry)); // one comma short
    EXPECT_FALSE(parseFrameEntry("", entry));
    ASSERT_TRUE(parseFrameEntry(std::string(100, 'n') + ",,,, -3,+4,,,,", entry));
    EXPECT_EQ(entry.name.size(), 63u);
    EXPECT_EQ(entry.commentChars, -3);
    EXPECT_EQ(entry.commentLines, 4);
    // Long multi-byte names are cut at a character boundary.
    ASSERT_TRUE(parseFrameEntry(std::string(30, 'x') + "ああああああああああああ,a,b,0,0,0,0,0,0,0",
                                entry));
    EXPECT_EQ(entry.name.size(), 30u + 33u);
}

TEST(FrameEntry, ListFromTheArchive) {
    ResourceArchive archive;
    ASSERT_TRUE(archive.open(VEKSS_TEST_ARCHIVE));
    // The test archive holds 500 (a valid entry) and 501 (not one): 502 ends the list.
    const std::vector<FrameEntry> list = readFrameList(archive);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "木の枠");
    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(list[0].commentChars, 20);
    EXPECT_TRUE(readFrameList(ResourceArchive()).empty());
}
