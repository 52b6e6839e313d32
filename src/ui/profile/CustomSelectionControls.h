// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

// The controls of the profile's custom selection ("カスタム設定") and their help topics.
namespace vekss::CustomSelectionControls {

// The dialog's own topic, shown for any control without one of its own.
inline constexpr int DialogHelp = 131209;

inline constexpr DialogControl Count{"1022", 459520};
inline constexpr DialogControl SelectAll{"1025", 459521};
inline constexpr DialogControl Clear{"1036", 459522};
inline constexpr DialogControl List{"1021", 459523};
inline constexpr DialogControl Ok{DialogButtons::Ok, 459524};
inline constexpr DialogControl Cancel{DialogButtons::Cancel, 459525};

} // namespace vekss::CustomSelectionControls
