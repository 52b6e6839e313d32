// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureSettling.h"

#include <gtest/gtest.h>

using namespace vekss;

// Which entries each file read settles, for names whose base names interleave; every file
// here makes one entry, except "c_1.png" (unreadable: none).
TEST(CaptureSettling, AnEntryWaitsForTheLastFileOfItsBaseName) {
    const std::vector<std::string> names = {"a_1.png", "a_b_1.png", "a_b_2.png", "a_x.png",
                                            "b.png",   "c_1.png",   "d_1.png"};
    const std::vector<std::vector<std::size_t>> expected = {{}, {}, {1, 2}, {0, 3}, {4}, {}, {5}};
    CaptureSettling settling(names);
    std::vector<CaptureListEntry> entries;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k] != "c_1.png") {
            entries.emplace_back();
        }
        std::vector<std::size_t> settled;
        settling.fileRead(k, entries, settled);
        EXPECT_EQ(settled, expected[k]) << names[k];
    }
}
