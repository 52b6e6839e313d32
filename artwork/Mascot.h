// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArtCanvas.h"

#include <vector>

namespace vekss::artwork {

constexpr int kMascotCellSize = 60;
constexpr int kMascotFootX = 30;
constexpr int kMascotFootY = 57;

// The 22 cells of ピルモ, the mascot: 0/1 standing, 2-9 walking (even cells to the right,
// odd cells to the left), 10-13 the end-of-search reaction, 14-19 waving poses, 20 asleep,
// 21 surprised. All share the foot point (kMascotFootX, kMascotFootY).
std::vector<ArtCanvas> mascotCells();

// The mascot's face alone, for small marks.
void drawMascotFace(ArtCanvas& canvas, double cx, double cy, double size);

} // namespace vekss::artwork
