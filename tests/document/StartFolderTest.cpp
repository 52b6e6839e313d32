// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/StartFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vekss;
using vekss::testing::TempFolder;

TEST(StartFolder, ClimbsToTheNearestFolderThatExists) {
    TempFolder folder;
    std::filesystem::create_directories(folder.file("a/b"));
    // The only file on disk. The other paths in the table that name a picture do not exist.
    folder.writeBytes("a/b/photo.png", "x");
    const std::string base = folder.path() + "/";
    // Results end in a slash. For "a/x/y/gone.png" the climb passes y and x, which are missing,
    // and stops at "a/". The parts "." and ".." are resolved, and an empty path stays empty rather
    // than becoming the root.
    const std::pair<std::string, std::string> cases[] = {
        {folder.file("a/b/photo.png"), base + "a/b/"}, // an existing file: its folder
        {folder.file("a/b/gone.png"), base + "a/b/"},
        {folder.file("a/b"), base + "a/b/"},
        {folder.file("a/b/"), base + "a/b/"},
        {folder.file("a/x/y/gone.png"), base + "a/"},
        {folder.file("a/./b/../b/gone.png"), base + "a/b/"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(nearestExistingFolder(path), expected) << path;
    }
}

TEST(StartFolder, TypedFoldersTakeTheBrowsersForm) {
    // Surrounding white space is dropped and one closing slash is ensured, not doubled. "~" stands
    // for the given home only when alone or followed by a slash, so "~other/x" is left as typed.
    // The folders are not created here: this is purely a change of text.
    const std::pair<const char*, const char*> cases[] = {
        {"/photos", "/photos/"},
        {"  /photos/ \n", "/photos/"},
        {"~", "/home/u/"},
        {"~/写真", "/home/u/写真/"},
        {"~other/x", "~other/x/"},
        {"file:///home/u/My%20Photos", "/home/u/My Photos/"},
        {"/a%20b", "/a%20b/"}, // only a pasted address is decoded
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [typed, folder] : cases) {
        EXPECT_EQ(typedFolder(typed, "/home/u"), folder) << typed;
    }
}
