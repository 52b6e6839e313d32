// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureLineLookup.h"

#include <gtest/gtest.h>

using namespace vekss;

TEST(CaptureLineLookup, FindsTheLineOfAFileOrOfItsPanorama) {
    std::vector<CaptureListEntry> entries(4);
    entries[0].path = "/c/PIC_0001.png";
    entries[0].group = 0;
    entries[1].path = "/c/PAN_0001.png"; // a panorama of two parts
    entries[1].group = 1;
    entries[2].path = "/c/PAN_0002.png";
    entries[2].group = 1;
    entries[3].path = "/c/LOST_0001.png"; // a part whose group has no line
    entries[3].group = 7;
    std::vector<CaptureListLine> lines(2);
    lines[0].group = 1; // the list shows the panorama first
    lines[1].group = 0;

    const std::pair<const char*, int> cases[] = {
        {"/c/PIC_0001.png", 1},
        {"/c/PAN_0002.png", 0},
        {"/c/PAN_0001.png", 0},
        {"/c/LOST_0001.png", -1},
        {"/c/NONE.png", -1},
        {"/c/", -1},
        {"", -1},
        {"PIC_0001.png", 1},
    };
    for (const auto& [path, line] : cases) {
        EXPECT_EQ(captureLineOfFile(lines, entries, path), line) << path;
    }
}
