// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameEntry.h"

#include <memory>
#include <string>

namespace vekss {

class DibCanvas;
class ResourceArchive;

// Makes the two pictures of a frame: the mask (near white where the photo shows through,
// black elsewhere), ANDed over the photo, and the paint (the frame with near black in its
// window), ORed over that. With a text and a frame that takes a comment, the text is drawn
// into the paint picture, centred in the comment box. When the mask slot is filled and no
// text is given nothing is rebuilt. False when the frame picture is missing or not a PNG, or
// when the comment box is missing (the pictures are then made, without the comment).
bool buildFrameCanvases(const ResourceArchive& archive, const FrameEntry& entry,
                        std::unique_ptr<DibCanvas>& paint, std::unique_ptr<DibCanvas>& mask,
                        const std::string* text);

// (photo AND mask) OR paint, 1:1 with the frame's top-left at (x, y) of target.
void combineFrame(DibCanvas& target, int x, int y, const DibCanvas& mask, const DibCanvas& paint);

} // namespace vekss
