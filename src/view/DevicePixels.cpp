// SPDX-License-Identifier: GPL-3.0-or-later
#include "DevicePixels.h"

#include <cmath>

namespace vekss {

namespace {

// Scales points, sizes and rectangles between logical and device pixels. Rectangles grow outward,
// with left and top floored and right and bottom raised, so a partly covered pixel stays inside.
int down(double value) {
    return static_cast<int>(std::floor(value));
}

int up(double value) {
    return static_cast<int>(std::ceil(value));
}

} // namespace

ViewPoint devicePoint(double x, double y, double ratio) {
    return {down(x * ratio), down(y * ratio)};
}

ViewPoint deviceSize(int width, int height, double ratio) {
    return {static_cast<int>(std::lround(width * ratio)),
            static_cast<int>(std::lround(height * ratio))};
}

// At ratio 1.5 a side from 1 to 3 scales to 1.5 and 4.5 and comes out as 1 to 5.
Rect deviceRect(const Rect& logical, double ratio) {
    return {down(logical.left * ratio), down(logical.top * ratio), up(logical.right * ratio),
            up(logical.bottom * ratio)};
}

Rect logicalRect(const Rect& device, double ratio) {
    return {down(device.left / ratio), down(device.top / ratio), up(device.right / ratio),
            up(device.bottom / ratio)};
}

} // namespace vekss
