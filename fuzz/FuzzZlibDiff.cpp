// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG reader's inflater against zlib on the same zlib stream: both must take or refuse it
// alike and, when they take it, write the same bytes. Any difference aborts.
//
// Input: a flags byte, then DEFLATE data. Bit 0 of the flags keeps the input as the whole
// stream, header and trailer included; otherwise the data gets a zlib header and, where zlib
// can end the DEFLATE data, the right Adler-32 after it, so that runs reach past the check.
// Bits 1-2 ask for one byte more or less than the stream holds, bit 3 adds a byte after it,
// bits 4-6 pick the header's window size.
#include "png/ZlibInflater.h"
#include "support/ZlibReference.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Streams that inflate to more than this are not worth the run's time.
constexpr std::size_t kOutputLimit = std::size_t{4} << 20;

[[noreturn]] void differ(const char* what) {
    std::fprintf(stderr, "inflaters differ: %s\n", what);
    std::abort();
}

// zlib on raw DEFLATE data: how many bytes it used and wrote up to the end of the final block.
// False when it stops before (damage, missing data, too much output).
bool rawInflate(const std::uint8_t* data, std::size_t size, Bytes& out, std::size_t& used) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        return false;
    }
    // One buffer for every run: clearing megabytes each time would be most of the run.
    static Bytes scratch(kOutputLimit);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = scratch.data();
    z.avail_out = static_cast<uInt>(scratch.size());
    const int result = inflate(&z, Z_FINISH);
    out.assign(scratch.data(), scratch.data() + z.total_out);
    used = z.total_in;
    inflateEnd(&z);
    return result == Z_STREAM_END;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    const std::uint8_t* body = data + 1;
    const std::size_t bodySize = size - 1;
    Bytes stream;
    std::size_t expected = 0;
    Bytes produced;
    if ((flags & 1) != 0) {
        stream.assign(body, body + bodySize);
        // What zlib writes before it stops tells the size to ask for.
        std::size_t used = 0;
        if (bodySize > 2) {
            rawInflate(body + 2, bodySize - 2, produced, used);
        }
        expected = produced.size();
    } else {
        std::size_t used = 0;
        const bool ended = rawInflate(body, bodySize, produced, used);
        const int window = (flags >> 4) & 7; // 7 is 32 KiB
        const auto cmf = static_cast<std::uint8_t>(window << 4 | 8);
        auto flg = static_cast<std::uint8_t>(0x80);
        flg = static_cast<std::uint8_t>(flg + (31 - (cmf << 8 | flg) % 31) % 31);
        stream = {cmf, flg};
        if (ended) {
            stream.insert(stream.end(), body, body + used);
            const auto check = static_cast<std::uint32_t>(
                adler32(1, produced.data(), static_cast<uInt>(produced.size())));
            for (int shift = 24; shift >= 0; shift -= 8) {
                stream.push_back(static_cast<std::uint8_t>(check >> shift));
            }
        } else {
            stream.insert(stream.end(), body, body + bodySize);
        }
        expected = produced.size();
    }
    if (expected >= kOutputLimit) {
        return 0;
    }
    if ((flags & 6) == 2) {
        ++expected;
    } else if ((flags & 6) == 4 && expected > 0) {
        --expected;
    }
    if ((flags & 8) != 0) {
        stream.push_back(0);
    }
    Bytes theirs;
    const bool zlibTook = vekss::testing::zlibInflatesWhole(stream, expected, theirs);
    Bytes ours(expected);
    // One inflater for every run, as each reading thread keeps one.
    static const auto inflater = std::make_unique<vekss::ZlibInflater>();
    const bool weTook = inflater->inflate(stream.data(), stream.size(), ours.data(), ours.size());
    if (weTook != zlibTook) {
        differ(zlibTook ? "zlib took a stream we refused" : "we took a stream zlib refused");
    }
    if (weTook && ours != theirs) {
        differ("the inflated bytes");
    }
    return 0;
}
