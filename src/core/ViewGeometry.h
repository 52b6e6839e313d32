#pragma once

#include "Rect.h"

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

} // namespace vekss
