// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vekss {
class ResourceArchive;
}

namespace vekss::testing {

// Common.dlz as the build made it, opened once for the whole test program.
const ResourceArchive& builtCommonArchive();

} // namespace vekss::testing
