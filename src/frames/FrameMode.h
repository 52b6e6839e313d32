// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameEntry.h"
#include "image/DibCanvas.h"
#include "image/Rect.h"
#include "res/CommandId.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vekss {

class PhotoFrameState;
class ResourceArchive;

// The size of a frame that has no picture, and the smallest picture frame mode accepts.
constexpr int kFrameWidth = 480;
constexpr int kFrameHeight = 272;

// A frame picked for frame mode: its list position and its two pictures, built with the
// comment.
struct FrameChoice {
    int index = 0;
    bool commentAllowed = false;
    std::unique_ptr<DibCanvas> mask;
    std::unique_ptr<DibCanvas> paint;
};

// Builds frame index of entries with the comment drawn into its box (when it has one and the
// comment is not empty). False, with choice untouched, when index is not a position of the
// list or the frame picture is missing or damaged. A missing comment box still gives the
// frame, without the comment.
bool makeFrameChoice(const ResourceArchive& archive, const std::vector<FrameEntry>& entries,
                     int index, const std::string& comment, FrameChoice& choice);

// Enabled and checked state of a frame command, and why it cannot be used when that is not
// plain from the window (empty otherwise).
struct FrameCommandState {
    bool enabled = false;
    bool checked = false;
    std::string_view reason = {};
};

// The update rule of command for a picture of width × height (hasCapture: a capture is
// loaded; framesAvailable: the common archive holds frames). Commands that are not frame
// commands give the default state.
FrameCommandState frameCommandState(CommandId command, const PhotoFrameState& state,
                                    bool hasCapture, int width, int height,
                                    bool framesAvailable = true);

// Turns frame mode on with the chosen frame. The frame keeps its old top-left corner when
// the mode was already on; otherwise its top-left is at origin (the picture point at the
// view's top-left). It is then shifted inside the width × height picture.
void enterFrameMode(PhotoFrameState& state, FrameChoice&& choice, int originX, int originY,
                    int width, int height);

// Turns frame mode off; the comment and the last frame are kept.
void leaveFrameMode(PhotoFrameState& state);

// Fixes or frees the frame; nothing outside frame mode. True when it changed.
bool toggleFrameFixed(PhotoFrameState& state);

// Switches to frame i of entries at the frame's place, with the comment when the frame takes
// one; a fixed frame becomes movable again. False, with nothing changed, when i is not a
// position of the list, frame mode is off or the frame cannot be built completely.
bool applyFrame(PhotoFrameState& state, const ResourceArchive& archive,
                const std::vector<FrameEntry>& entries, int i);
// The same with the archive's frame list.
bool applyFrame(PhotoFrameState& state, const ResourceArchive& archive, int i);

// Stores an edited comment (any line ends) and rebuilds the current frame with it. True
// when the frame was rebuilt.
bool changeFrameComment(PhotoFrameState& state, const ResourceArchive& archive,
                        std::string_view text);

} // namespace vekss
