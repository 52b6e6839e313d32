// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorViewModel.h"
#include "frames/FrameMode.h"

namespace vekss {

// Enters frame mode in the view: the selection goes and the frame is placed at the view's
// top-left picture point (or kept where it was when the mode was on), inside the picture.
void enterFrameMode(EditorViewModel& model, FrameChoice&& choice);

} // namespace vekss
