// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels straight to the stream decoder, past the PNG layer, then everything that reads the
// record. The first byte picks the form of the rest:
//  even: the hidden bytes themselves, spread over the lowest bits of a 256-wide picture in
//        the order the decoder visits them (so every mutation changes the stream);
//  odd:  width (2 bytes), height (1 byte) and raw Rgb rows, to try odd picture shapes.
#include "FuzzRecord.h"

#include "core/CaptureDecoder.h"
#include "png/PngImage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kGridWidth = vekss::kCaptureScanLimit;

bool spreadStream(vekss::RasterImage& image, const std::uint8_t* data, std::size_t size) {
    const std::size_t bits = std::min<std::size_t>(size * 8, std::size_t{kGridWidth} * 256 * 3);
    const int positions = static_cast<int>((bits + 2) / 3);
    const int height = std::max(1, (positions + kGridWidth - 1) / kGridWidth);
    if (!image.create(vekss::PixelFormat::Rgb, kGridWidth, height, 8)) {
        return false;
    }
    const auto stride = static_cast<std::size_t>(image.rowBytes());
    std::uint8_t* pixels = image.pixels();
    std::memset(pixels, 0x5A, stride * static_cast<std::size_t>(height));
    for (std::size_t bit = 0; bit < bits; ++bit) {
        const std::size_t position = bit / 3;
        const std::size_t row = position / kGridWidth;
        const std::size_t column = (position % kGridWidth) ^ 1;
        std::uint8_t& target = pixels[row * stride + column * 3 + bit % 3];
        target = static_cast<std::uint8_t>((target & ~1u) | ((data[bit / 8] >> (bit % 8)) & 1u));
    }
    return true;
}

bool rawRows(vekss::RasterImage& image, const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return false;
    }
    // Streams are a few hundred bytes: short pictures reach every edge of the decoder.
    const int width = 1 + (data[0] | data[1] << 8) % 600;
    const int height = 1 + data[2] % 32;
    if (!image.create(vekss::PixelFormat::Rgb, width, height, 8)) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(image.rowBytes()) * height;
    std::memset(image.pixels(), 0, bytes);
    std::memcpy(image.pixels(), data + 3, std::min(bytes, size - 3));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    vekss::PngImage image;
    const bool made = (data[0] & 1) == 0 ? spreadStream(image, data + 1, size - 1)
                                         : rawRows(image, data + 1, size - 1);
    if (!made) {
        return 0;
    }
    // A failed decode may leave a half-filled record; nothing should trip over that either.
    vekss::CaptureRecord record;
    vekss::decodeCapture(record, image, kGridWidth, kGridWidth);
    vekss::fuzz::exerciseRecord(record);
    return 0;
}
