// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vekss {

namespace {

constexpr int kFinestPixelsPerInch = 300;
// A whole factor is used when it reaches this share of the exact fit; a picture just under
// twice the page's size would otherwise print at little more than half of it.
constexpr double kWholeFactorShare = 0.9;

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

PagePlacement placeOnPage(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight,
                          int dpi, PrintScale scale) {
    if (scale == PrintScale::NoEnlarge || pictureWidth <= 0 || pictureHeight <= 0 ||
        areaWidth <= 0 || areaHeight <= 0 || dpi <= 0) {
        return placeOnPage(pictureWidth, pictureHeight, areaWidth, areaHeight, dpi);
    }
    const int factor = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
    const double exact = std::min(static_cast<double>(areaWidth) / pictureWidth,
                                  static_cast<double>(areaHeight) / pictureHeight);
    if (factor < 1 || factor < kWholeFactorShare * exact) {
        // The exact fit: no resolution limit but the page itself.
        return placeOnPage(pictureWidth, pictureHeight, areaWidth, areaHeight,
                           std::numeric_limits<int>::max() / kFinestPixelsPerInch);
    }
    PagePlacement placement;
    placement.width = pictureWidth * factor;
    placement.height = pictureHeight * factor;
    placement.x = (areaWidth - placement.width) / 2;
    placement.y = (areaHeight - placement.height) / 2;
    return placement;
}

} // namespace vekss
