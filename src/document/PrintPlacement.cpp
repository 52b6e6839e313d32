// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vekss {

namespace {

constexpr int kFinestPixelsPerInch = 300;

} // namespace

bool printsLandscape(int pictureWidth, int pictureHeight) {
    return pictureWidth > pictureHeight;
}

PagePlacement placeOnPage(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight,
                          int dpi) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0 || dpi <= 0) {
        return {};
    }
    // Compared as exact fractions in 64 bits, so that the side that limits the size is found
    // without rounding: the scale is the smallest of areaWidth / pictureWidth,
    // areaHeight / pictureHeight and dpi / 300.
    const std::int64_t pw = pictureWidth;
    const std::int64_t ph = pictureHeight;
    std::int64_t num = areaWidth;
    std::int64_t den = pw;
    const auto limit = [&](std::int64_t n, std::int64_t d) {
        if (n * den < num * d) {
            num = n;
            den = d;
        }
    };
    limit(areaHeight, ph);
    limit(dpi, kFinestPixelsPerInch);
    // Rounded to the nearest device pixel, but never past the area.
    const auto scaled = [&](std::int64_t side, int bound) {
        const std::int64_t size = std::llround(static_cast<long double>(side) * num / den);
        return static_cast<int>(std::clamp<std::int64_t>(size, 1, bound));
    };
    PagePlacement placement;
    placement.width = scaled(pw, areaWidth);
    placement.height = scaled(ph, areaHeight);
    placement.x = (areaWidth - placement.width) / 2;
    placement.y = (areaHeight - placement.height) / 2;
    return placement;
}

} // namespace vekss
