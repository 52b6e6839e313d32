// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

// The controls of the frame chooser ("フォトフレーム選択") and their help topics.
namespace vekss::FrameChooserControls {

// The dialog's own topic, shown for any control without one of its own.
inline constexpr int DialogHelp = 131208;

inline constexpr DialogControl Preview{"1005", 459776};
inline constexpr DialogControl List{"1007", 459777};
inline constexpr DialogControl Guidance{"1009", 459778};
inline constexpr DialogControl Comment{"1008", 459779};
inline constexpr DialogControl Ok{DialogButtons::Ok, 459780};
inline constexpr DialogControl Cancel{DialogButtons::Cancel, 459781};

} // namespace vekss::FrameChooserControls
