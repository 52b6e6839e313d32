// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFrameState.h"

#include "image/DibCanvas.h"
#include "res/Strings.h"

namespace vekss {

// Holds the frame mode as a small state machine: turnOn leads to On, dragging goes between On and
// Moving, toggleFixed leads to Fixed and back, and reset returns to Off from anywhere. The
// comment, the frame index and its comment permission are outside reset.
PhotoFrameState::PhotoFrameState() : comment(loadString(StringId::DefaultComment)) {}

PhotoFrameState::~PhotoFrameState() = default;

void PhotoFrameState::reset() {
    state_ = FrameState::Off;
    frameRect = {};
    maskCanvas.reset();
    paintCanvas.reset();
}

void PhotoFrameState::turnOn() {
    state_ = FrameState::On;
}

bool PhotoFrameState::toggleFixed() {
    if (state_ == FrameState::Off) {
        return false;
    }
    // A frame being dragged also becomes Fixed, after which endMove returns false and cannot free
    // it.
    state_ = state_ == FrameState::Fixed ? FrameState::On : FrameState::Fixed;
    return true;
}

bool PhotoFrameState::beginMove() {
    // Moving is accepted too, so a repeated call during a drag succeeds without effect.
    if (state_ != FrameState::On && state_ != FrameState::Moving) {
        return false;
    }
    state_ = FrameState::Moving;
    return true;
}

bool PhotoFrameState::endMove() {
    if (state_ != FrameState::Moving) {
        return false;
    }
    state_ = FrameState::On;
    return true;
}

} // namespace vekss
