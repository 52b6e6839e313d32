// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

// The controls of the capture browser ("撮影データを開く") and their help topics.
namespace vekss::CaptureBrowserControls {

// The dialog's own topic, shown for any control without one of its own.
inline constexpr int DialogHelp = 131205;

inline constexpr DialogControl Folder{"1000", 459008};
// The list of recent folders around the folder field.
inline constexpr DialogControl FolderHistory{"1050", 459008};
inline constexpr DialogControl Browse{"1001", 459010};
inline constexpr DialogControl List{"1002", 459009};
inline constexpr DialogControl Preview{"1003", 459011};
inline constexpr DialogControl Mascot{"1024", 459012};
inline constexpr DialogControl Status{"1037"};
// Under the list: how many files could not be read, their names in its tool tip.
inline constexpr DialogControl Unreadable{"1052", 459042};
inline constexpr DialogControl Grid{"1040", 459040};
inline constexpr DialogControl Ok{DialogButtons::Ok, 459013};
inline constexpr DialogControl Cancel{DialogButtons::Cancel, 459014};

} // namespace vekss::CaptureBrowserControls
