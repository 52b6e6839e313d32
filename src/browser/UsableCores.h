// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vekss {

// How many cores the calling thread may run on (its CPU affinity, as taskset or a container
// sets it), at least 1: the number of threads worth starting for work spread over the cores.
int usableCores();

} // namespace vekss
