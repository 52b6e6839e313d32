// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArtCanvas.h"

#include <string>

namespace vekss::artwork {

// Draws text with the program's own text renderer (the fixed-pitch Japanese face) into an
// art canvas. (x, y) is the top-left corner of the text block, or its centre when centred.
// Returns the block's width.
int drawArtText(ArtCanvas& canvas, const std::string& text, double x, double y, int pixelHeight,
                Colour colour, bool centred = false, int weight = 400);

// Width and height of the text block.
void measureArtText(const std::string& text, int pixelHeight, int& width, int& height,
                    int weight = 400);

} // namespace vekss::artwork
