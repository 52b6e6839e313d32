// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace vekss {

// Makes a window that is about to be shown no larger than the available area of the screen it
// opens on (its parent's, or the primary one), so that its buttons stay on the screen however
// large the desktop's scale makes it; it never shrinks below its layout's minimum. Call it
// before the window is shown: the window system then places it within the area.
void fitToScreen(QWidget* window);

} // namespace vekss
