// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/RanchData.h"

#include <memory>

namespace vekss::testing {

// A parsed ranch with the first `animals` animal kinds, `dogs` dog kinds and `crops` crop
// kinds of the catalogue, the k-th kind of each category having k + 1 items.
std::unique_ptr<RanchData> ranchWithKinds(int animals, int dogs, int crops);

} // namespace vekss::testing
