// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArtCanvas.h"

namespace vekss::artwork {

// Draws the picture of a catalogue kind (category 0 animals, 1 dogs, 2 crops) centred at
// (cx, cy) within a square of the given size.
void drawKindIcon(ArtCanvas& canvas, int category, int index, double cx, double cy, double size);

} // namespace vekss::artwork
