// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

// The controls of the free reduction dialog ("縮小サイズ設定"); all show the dialog's topic.
namespace vekss::FreeReductionControls {

inline constexpr int DialogHelp = 131239;

inline constexpr DialogControl Range{"1031"};
// The spin box and the edit inside it, which keeps a number of its own.
inline constexpr DialogControl Spin{"1030"};
inline constexpr DialogControl Edit{"1027"};
// What the picture's size becomes.
inline constexpr DialogControl Result{"result"};
inline constexpr DialogControl Ok{DialogButtons::Ok};
inline constexpr DialogControl Cancel{DialogButtons::Cancel};

} // namespace vekss::FreeReductionControls
