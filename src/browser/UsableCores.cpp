// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace vekss {

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) {
            return count;
        }
    }
    // No affinity to be had (or more cores than a cpu_set_t holds): every core there is.
    return static_cast<int>(std::max(1u, std::jthread::hardware_concurrency()));
}

} // namespace vekss
