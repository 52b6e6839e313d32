// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vekss::testing {

// The folder of sample captures, written on first use and removed when the program ends.
const std::string& sampleFolder();

} // namespace vekss::testing
