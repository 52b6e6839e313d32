// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vekss {

// Large fresh buffers are faulted in page by page on first write, which costs far more than
// the write itself (most of all in virtual machines). prefaultForWriting maps the whole buffer
// in one call when it is at least kPrefaultBytes (below that the faults cost less than the
// call); it is only a hint and does nothing where the system cannot do it.
constexpr std::size_t kPrefaultBytes = std::size_t{64} << 10;
void prefaultForWriting(void* buffer, std::size_t size);
// A buffer of size bytes (their values unset), mapped that way; empty when the memory cannot
// be had.
std::unique_ptr<std::uint8_t[]> allocateForWriting(std::size_t size);

// reserve and resize for byte buffers about to be written: storage they have to allocate is
// mapped in one call before anything touches it. They throw std::bad_alloc as the vector does.
template <class Allocator>
void reserveForWriting(std::vector<std::uint8_t, Allocator>& bytes, std::size_t capacity) {
    if (capacity > bytes.capacity()) {
        std::vector<std::uint8_t, Allocator> larger;
        larger.reserve(capacity);
        prefaultForWriting(larger.data(), capacity);
        larger.assign(bytes.begin(), bytes.end());
        bytes.swap(larger);
    }
}

template <class Allocator>
void resizeForWriting(std::vector<std::uint8_t, Allocator>& bytes, std::size_t size) {
    reserveForWriting(bytes, size);
    bytes.resize(size);
}

} // namespace vekss
