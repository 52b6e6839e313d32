// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleFolder.h"

#include "TempFolder.h"

#include "capwriter/SampleCaptures.h"

#include <gtest/gtest.h>

namespace vekss::testing {

// Writes the captures on the first call only. The folder is declared before the result because the
// writing needs its path, and each call checks that result.
const std::string& sampleFolder() {
    static TempFolder folder;
    static const bool written = [] {
        std::string error;
        return writeSampleFolder(folder.path(), error);
    }();
    EXPECT_TRUE(written);
    return folder.path();
}

} // namespace vekss::testing
