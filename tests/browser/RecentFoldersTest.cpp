// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/RecentFolders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace vekss;

using Folders = std::vector<std::string>;

// Paths are kept with one trailing slash, so "/b" and "/b/" count as the same folder. The result
// of add tells whether the list changed: false for the folder already in front and for an empty
// path.
TEST(RecentFolders, NewestFirstEachOnceWithinTheLimit) {
    RecentFolders recent;
    EXPECT_TRUE(recent.add("/a"));
    EXPECT_TRUE(recent.add("/b/"));
    EXPECT_FALSE(recent.add("/b")) << "already first";
    EXPECT_TRUE(recent.add("/a/")); // back to the front, not twice
    EXPECT_FALSE(recent.add(""));
    EXPECT_EQ(recent.folders(), (Folders{"/a/", "/b/"}));

    // Twelve adds on top of the two folders already there make fourteen; the last four, /f1/,
    // /f0/, /a/ and /b/, drop out and /f11/ to /f2/ stay.
    for (int i = 0; i < 12; ++i) {
        recent.add("/f" + std::to_string(i));
    }
    ASSERT_EQ(recent.folders().size(), RecentFolders::kLimit);
    EXPECT_EQ(recent.folders().front(), "/f11/");
    EXPECT_EQ(recent.folders().back(), "/f2/") << "the oldest went";

    EXPECT_TRUE(recent.remove("/f5"));
    EXPECT_FALSE(recent.remove("/f5/"));
    EXPECT_EQ(recent.folders().size(), RecentFolders::kLimit - 1);
}

TEST(RecentFolders, AKeptListIsCleanedAsItIsRead) {
    const struct {
        Folders kept;
        Folders read;
    } cases[] = {
        {{}, {}},
        {{"/a/", "", "/a", "/b//"}, {"/a/", "/b/"}},
        {{"/"}, {"/"}},
        {{"/0", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10", "/11"},
         {"/0/", "/1/", "/2/", "/3/", "/4/", "/5/", "/6/", "/7/", "/8/", "/9/"}},
    };
    // A kept list is newest first: the earlier of two equal folders survives, and the cut takes
    // the tail, here /10 and /11.
    for (const auto& c : cases) {
        EXPECT_EQ(RecentFolders(c.kept).folders(), c.read);
    }
}

TEST(RecentFolders, TellsAFolderThatIsGoneOrNoFolder) {
    vekss::testing::TempFolder folder;
    folder.writeBytes("file.png", "x");
    EXPECT_TRUE(RecentFolders::exists(folder.path() + "/"));
    // A path that exists but names a file must fail too.
    EXPECT_FALSE(RecentFolders::exists(folder.file("file.png")));
    EXPECT_FALSE(RecentFolders::exists(folder.file("gone/")));
    EXPECT_FALSE(RecentFolders::exists(""));
}
