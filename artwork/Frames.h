// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArtCanvas.h"

#include <string>
#include <vector>

namespace vekss::artwork {

constexpr int kFrameWidth = 480;
constexpr int kFrameHeight = 272;

// One photo frame: its picture (transparent where the photo shows), the comment box and the
// comment's colour.
struct FrameArt {
    std::string name;
    ArtCanvas picture{kFrameWidth, kFrameHeight};
    bool commentAllowed = false;
    int boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
    int commentChars = 0;
    int commentLines = 0;
    Colour text;
};

std::vector<FrameArt> photoFrames();

// The corner mark put on exported pictures.
ArtCanvas cornerMark();

} // namespace vekss::artwork
