// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG reader against libpng alone on the same bytes: the same files must be accepted and
// every pixel must match. Any difference aborts.
#include "png/PngFastDecoder.h"
#include "png/PngImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void differ(const char* what) {
    std::fprintf(stderr, "PNG readers differ: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Pictures declared larger than 4 MiB of pixels only spend the run allocating and
    // clearing them; the size limits have tests of their own.
    if (size >= 24) {
        const auto big32 = [&](std::size_t at) {
            return std::uint64_t{data[at]} << 24 | std::uint64_t{data[at + 1]} << 16 |
                   std::uint64_t{data[at + 2]} << 8 | data[at + 3];
        };
        if (big32(16) * big32(20) * 4 > (std::uint64_t{4} << 20)) {
            return 0;
        }
    }
    vekss::PngImage ours;
    ours.loadMemory(data, size);
    vekss::PngImage reference;
    if (!vekss::decodePngWithLibpng(data, size, reference)) {
        reference.reset();
    }
    // The quick path alone, so that a file it takes is checked even when libpng would give
    // the same result by another road.
    vekss::PngImage quick;
    const bool quickTook = vekss::decodePngFast(data, size, quick) == vekss::FastPngResult::Decoded;
    if (!quickTook && !quick.isEmpty()) {
        differ("the quick reader declined but left a picture");
    }
    if (quickTook && reference.isEmpty()) {
        differ("the quick reader took a file libpng refuses");
    }
    if (ours.isEmpty() != reference.isEmpty()) {
        differ("one reader accepted the file, the other refused it");
    }
    for (const vekss::PngImage* image : {&ours, &quick}) {
        if (image->isEmpty()) {
            continue;
        }
        if (image->format() != reference.format() || image->width() != reference.width() ||
            image->height() != reference.height()) {
            differ("picture sizes or formats");
        }
        const std::size_t rowBytes =
            static_cast<std::size_t>(reference.width()) * reference.bytesPerPixel();
        for (int y = 0; y < reference.height(); ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * reference.rowBytes();
            if (std::memcmp(image->pixels() + at, reference.pixels() + at, rowBytes) != 0) {
                differ("pixels");
            }
        }
    }
    return 0;
}
