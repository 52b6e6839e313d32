// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleFolder.h"

#include "TempFolder.h"

#include "capwriter/SampleCaptures.h"

#include <gtest/gtest.h>

namespace vekss::testing {

const std::string& sampleFolder() {
    static TempFolder folder;
    static const bool written = writeSampleFolder(folder.path()).ok();
    EXPECT_TRUE(written);
    return folder.path();
}

} // namespace vekss::testing
