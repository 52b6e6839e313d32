// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ViewGeometry.h"

namespace vekss {

// Between the logical pixels a window is measured in and the device pixels the editor view
// draws: ratio device pixels to one logical pixel (above 0; 1.25, 1.5 … on scaled screens).

// The device pixel under a logical point.
ViewPoint devicePoint(double x, double y, double ratio);
// A logical width × height in whole device pixels, rounded to the nearest.
ViewPoint deviceSize(int width, int height, double ratio);
// Every device pixel a logical rectangle touches.
Rect deviceRect(const Rect& logical, double ratio);
// The logical rectangle that covers every pixel of a device rectangle: repainting it repaints
// at least the device rectangle.
Rect logicalRect(const Rect& device, double ratio);

} // namespace vekss
