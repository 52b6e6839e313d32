// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"

#include <cstdint>
#include <vector>

namespace vekss {

class RasterImage;

// A small picture handed between threads by value: top-down rows of stride bytes, three bytes
// a pixel in blue-green-red order.
struct ThumbnailPicture {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> bgr;

    bool isEmpty() const { return bgr.empty(); }
    // A copy of an 8-bit Rgb picture; false (and empty) for any other.
    bool copyFrom(const RasterImage& image);
};

// The size a width x height picture takes in a boxWidth x boxHeight box, its aspect ratio
// kept and never enlarged; at least 1 x 1. 0 x 0 for a picture or box without area.
void fitThumbnail(int width, int height, int boxWidth, int boxHeight, int& fittedWidth,
                  int& fittedHeight);

// The thumbnail of group's list line: the picture composeGroup makes for the preview, scaled
// into the box by exact area average. False (and an empty picture) when the group composes
// nothing.
bool makeCaptureThumbnail(const std::vector<CaptureListEntry>& entries, int group, int boxWidth,
                          int boxHeight, ThumbnailPicture& thumbnail);

} // namespace vekss
