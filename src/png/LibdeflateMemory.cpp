// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibdeflateMemory.h"

#include "image/PageFaults.h"

#include <libdeflate.h>

#include <cstdlib>
#include <mutex>

namespace vekss {

namespace {

void* mappedAllocation(std::size_t size) {
    void* memory = std::malloc(size);
    prefaultForWriting(memory, size);
    return memory;
}

} // namespace

void useMappedLibdeflateMemory() {
    // libdeflate keeps the functions in globals: they are set once, before any thread that
    // goes through here allocates.
    static std::once_flag set;
    std::call_once(set, [] { libdeflate_set_memory_allocator(mappedAllocation, std::free); });
}

} // namespace vekss
