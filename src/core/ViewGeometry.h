// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/Rect.h"

#include <algorithm>
#include <cstdint>

namespace vekss {

// A point in one of the view's coordinate spaces.
struct ViewPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

// The same rectangle with left ≤ right and top ≤ bottom.
inline Rect normalisedRect(const Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

inline Rect offsetRect(const Rect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The common part of two normalised rectangles; (0, 0, 0, 0) when they do not meet.
inline Rect intersectRects(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return r.isEmpty() ? Rect{} : r;
}

inline bool rectContains(const Rect& r, ViewPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Shifts r (normalised), keeping its size, into bounds: to bounds' top-left when its top-left
// lies outside, else to bounds' bottom-right when its bottom-right point does. False, with r
// unchanged, when r is wider or higher than bounds.
inline bool fitRectInto(Rect& r, const Rect& bounds) {
    Rect moved = normalisedRect(r);
    const Rect b = normalisedRect(bounds);
    if (b.width() < moved.width() || b.height() < moved.height()) {
        return false;
    }
    if (!rectContains(b, {moved.left, moved.top})) {
        moved = offsetRect(moved, b.left - moved.left, b.top - moved.top);
    } else if (!rectContains(b, {moved.right, moved.bottom})) {
        // The edges are exclusive: a rectangle that ends on b's edge is moved to b's
        // bottom-right corner, by nothing along the axis that already touches.
        moved = offsetRect(moved, b.right - moved.right, b.bottom - moved.bottom);
    }
    r = moved;
    return true;
}

} // namespace vekss
