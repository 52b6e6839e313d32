// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

// The controls of the typed selection ratio ("縦横比の指定"); all show the dialog's topic.
namespace vekss::SelectionRatioControls {

inline constexpr int DialogHelp = 131250;

inline constexpr DialogControl Width{"1101"};
inline constexpr DialogControl Height{"1102"};
inline constexpr DialogControl Ok{DialogButtons::Ok};
inline constexpr DialogControl Cancel{DialogButtons::Cancel};

} // namespace vekss::SelectionRatioControls
