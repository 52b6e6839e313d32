// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ViewGeometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vekss {

class DibCanvas;

// Where photo-frame mode stands: off; on with the frame free to drag; being dragged; fixed,
// with the photo outside the frame shaded and the frame no longer movable.
enum class FrameState { Off, On, Moving, Fixed };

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

    FrameState state() const { return state_; }
    bool isOn() const { return state_ != FrameState::Off; }
    bool isFixed() const { return state_ == FrameState::Fixed; }
    bool isMoving() const { return state_ == FrameState::Moving; }
    // Turns frame mode on, free to drag: entering the mode or taking another frame.
    void turnOn();
    // Fixes a free frame or frees a fixed one; fixing ends a drag. False when the mode is off.
    bool toggleFixed();
    // A drag of a free frame begins; false when the frame is off or fixed.
    bool beginMove();
    // The drag ends; false when there was none.
    bool endMove();

    Rect frameRect;
    std::string comment;
    std::int32_t commentAllowed = 0;
    std::int32_t frameIndex = 0;
    // The frame picture as an AND mask (white where the photo shows through, else black) and
    // the colour picture ORed over it.
    std::unique_ptr<DibCanvas> maskCanvas;
    std::unique_ptr<DibCanvas> paintCanvas;

private:
    FrameState state_ = FrameState::Off;
};

} // namespace vekss
