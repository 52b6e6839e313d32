// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFaults.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace vekss {

void prefaultForWriting(void* buffer, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    if (buffer == nullptr || size < kPrefaultBytes) {
        return;
    }
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (page == 0 || (page & (page - 1)) != 0) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + size) & ~(page - 1);
    if (last > first) {
        // Older kernels refuse the advice (EINVAL): the pages then come one by one as before.
        // The page start as an offset into the buffer, so the pointer keeps its origin.
        (void)madvise(static_cast<char*>(buffer) + (first - start), last - first,
                      MADV_POPULATE_WRITE);
    }
#else
    (void)buffer;
    (void)size;
#endif
}

std::unique_ptr<std::uint8_t[]> allocateForWriting(std::size_t size) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size]);
    prefaultForWriting(buffer.get(), size);
    return buffer;
}

} // namespace vekss
