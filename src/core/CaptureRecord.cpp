// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureRecord.h"

#include <cstring>

namespace vekss {

// Gives bounds-checked access to little-endian 32-bit values in a slot and turns the name slot
// into text. The integer accessors check against capacity rather than length, so an 8-byte slot
// accepts index 1 (bytes 4 to 7) and ignores index 2, whatever its length says.
std::int32_t CaptureSlot::int32At(int index) const {
    const int offset = index * 4;
    if (index < 0 || offset + 4 > capacity()) {
        return 0;
    }
    const std::uint8_t* p = data() + offset;
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                     std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

void CaptureSlot::setInt32At(int index, std::int32_t value) {
    const int offset = index * 4;
    if (index < 0 || offset + 4 > capacity()) {
        return;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    std::uint8_t* p = data() + offset;
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::string CaptureHeader::nameText() const {
    const auto* bytes = reinterpret_cast<const char*>(name.data());
    std::size_t limit = static_cast<std::size_t>(name.capacity());
    if (name.isValid()) {
        limit = static_cast<std::size_t>(name.length); // a dropped name has length 0
    }
    // strnlen stops at the limit, so a name filling the slot needs no zero byte.
    return std::string(bytes, strnlen(bytes, limit));
}

} // namespace vekss
