// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vekss::testing {

// What zlib makes of a whole stream given at once: true with out filled when it ends the
// stream exactly at the end of the input, having written exactly expected bytes. The inflater's
// test and its differential fuzz target both hold it to this.
inline bool zlibInflatesWhole(const std::vector<std::uint8_t>& stream, std::size_t expected,
                              std::vector<std::uint8_t>& out) {
    out.assign(expected + 1, 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    const bool ok = result == Z_STREAM_END && z.avail_in == 0 && z.total_out == expected;
    inflateEnd(&z);
    out.resize(expected);
    return ok;
}

} // namespace vekss::testing
