// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/DevicePixels.h"

#include <gtest/gtest.h>

using namespace vekss;

namespace {

bool covers(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

constexpr double kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 3.0};

} // namespace

// A point is the device pixel it falls in, never the nearest one: at 1.5 the logical point 1
// is device 1.5, inside pixel 1.
TEST(DevicePixels, PointsFallIntoTheirPixel) {
    struct Case {
        double x, y, ratio;
        ViewPoint device;
    };
    const Case cases[] = {
        {1.0, 1.0, 1.5, {1, 1}},   {2.0, 3.0, 1.5, {3, 4}},   {0.9, 10.0, 1.25, {1, 12}},
        {5.0, 7.0, 2.0, {10, 14}}, {-1.0, 0.0, 1.5, {-2, 0}}, {3.0, 4.0, 1.0, {3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(devicePoint(c.x, c.y, c.ratio), c.device)
            << c.x << "," << c.y << " × " << c.ratio;
    }
    EXPECT_EQ(deviceSize(641, 481, 1.5), (ViewPoint{962, 722}));
    EXPECT_EQ(deviceSize(641, 481, 1.25), (ViewPoint{801, 601}));
}

// A device rectangle asked to repaint, taken to logical pixels and back as a paint's clip,
// is still wholly inside that clip, at every ratio and alignment.
TEST(DevicePixels, ARepaintCoversItsDevicePixels) {
    for (const double ratio : kRatios) {
        for (int left = -3; left < 9; ++left) {
            for (int width = 1; width < 8; ++width) {
                const Rect device{left, left + 2, left + width, left + 2 + width * 2};
                const Rect logical = logicalRect(device, ratio);
                ASSERT_TRUE(covers(deviceRect(logical, ratio), device))
                    << ratio << ": " << left << " + " << width;
                // Never more than one logical pixel beyond it on a side.
                ASSERT_LE(logical.width(), static_cast<int>(width / ratio) + 2) << ratio;
            }
        }
    }
    EXPECT_EQ(logicalRect({3, 3, 7, 7}, 1.5), (Rect{2, 2, 5, 5}));
    EXPECT_EQ(deviceRect({2, 2, 5, 5}, 1.5), (Rect{3, 3, 8, 8}));
}
