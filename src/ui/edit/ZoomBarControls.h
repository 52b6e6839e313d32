// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

// The numbered control of the zoom bar; it shows the bar's topic (ZoomBar::kHelpContext).
namespace vekss::ZoomBarControls {

inline constexpr DialogControl Zoom{"1020"};

} // namespace vekss::ZoomBarControls
