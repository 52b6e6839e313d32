// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFrameState.h"

#include "image/DibCanvas.h"
#include "res/Strings.h"

namespace vekss {

PhotoFrameState::PhotoFrameState() : comment(loadString(StringId::DefaultComment)) {}

PhotoFrameState::~PhotoFrameState() = default;

void PhotoFrameState::reset() {
    flags = 0;
    frameRect = {};
    maskCanvas.reset();
    paintCanvas.reset();
}

} // namespace vekss
