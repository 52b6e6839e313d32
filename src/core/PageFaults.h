#pragma once

#include <cstddef>

namespace vekss {

// Large fresh buffers are faulted in page by page on first write, which costs far more than
// the write itself (most of all in virtual machines). This maps the whole buffer in one call
// when it is at least kPrefaultBytes; it is only a hint and does nothing where the system
// cannot do it.
constexpr std::size_t kPrefaultBytes = std::size_t{1} << 20;
void prefaultForWriting(void* buffer, std::size_t size);

} // namespace vekss
