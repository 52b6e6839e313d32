// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuiltArchives.h"

#include "archive/ResourceArchive.h"

#include <gtest/gtest.h>

namespace vekss::testing {

// Opens the archive on the first call and returns the same object afterwards; the stored result is
// checked on each call, so a failed open fails each test that asks.
const ResourceArchive& builtCommonArchive() {
    static ResourceArchive archive;
    static const bool opened = archive.open(VEKSS_BIN_DIR "/Common.dlz");
    EXPECT_TRUE(opened);
    return archive;
}

} // namespace vekss::testing
