// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../core/ViewGeometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vekss {

class DibCanvas;

// Frame state bits.
constexpr std::int32_t kFrameOn = 0x1;
constexpr std::int32_t kFrameMoving = 0x2;
constexpr std::int32_t kFrameFixed = 0x4;

// The editor view's photo-frame state.
class PhotoFrameState {
public:
    PhotoFrameState();
    ~PhotoFrameState();
    PhotoFrameState(const PhotoFrameState&) = delete;
    PhotoFrameState& operator=(const PhotoFrameState&) = delete;

    // Leaves frame mode: flags, rectangle and frame pictures go. The comment and the chosen
    // frame stay, so they survive leaving the mode and opening another picture.
    void reset();

    std::int32_t flags = 0;
    Rect frameRect;
    std::string comment;
    std::int32_t commentAllowed = 0;
    std::int32_t frameIndex = 0;
    // The frame picture as an AND mask (white where the photo shows through, else black) and
    // the colour picture ORed over it.
    std::unique_ptr<DibCanvas> maskCanvas;
    std::unique_ptr<DibCanvas> paintCanvas;
};

} // namespace vekss
