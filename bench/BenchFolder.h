// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace vekss::bench {

// A folder of benchmark input in the temporary folder, named name, that write fills once:
// later runs find it complete (a marker file written after write returns) and reuse it.
std::string cachedFolder(const std::string& name,
                         const std::function<void(const std::string& path)>& write);

// A folder of files photos "Bench0001_0001.png" ... with a full stream each (a ranch of 1000
// items fills the 8044-byte data slot) over landscape pictures, kept between runs.
std::string photoFolder(int files);

} // namespace vekss::bench
