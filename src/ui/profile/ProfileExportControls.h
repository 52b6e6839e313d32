// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

// The controls of the profile dialog ("プロフィール出力") and their help topics.
namespace vekss::ProfileExportControls {

// The dialog's own topic, shown for any control without one of its own.
inline constexpr int DialogHelp = 131207;

inline constexpr DialogControl Description{"1025"};
inline constexpr DialogControl Path{"1000", 459264};
inline constexpr DialogControl Browse{"1001"};
inline constexpr DialogControl Preview{"1005", 459265};
inline constexpr DialogControl Design{"1010", 459266};
// The "なまえ" choice.
inline constexpr DialogControl Name{"1011", 459267};
inline constexpr DialogControl Nickname{"1012", 459268};
// The "カテゴリ" choice, in the order of the categories.
inline constexpr DialogControl Animals{"1014", 459269};
inline constexpr DialogControl Dogs{"1015", 459270};
inline constexpr DialogControl Crops{"1016", 459271};
inline constexpr DialogControl Custom{"1017", 459272};
inline constexpr DialogControl CustomSettings{"1019", 459273};
// The "背景色の指定" choice and its sample.
inline constexpr DialogControl White{"1032", 459274};
inline constexpr DialogControl Black{"1033", 459275};
inline constexpr DialogControl BackgroundSample{"1034", 459276};
inline constexpr DialogControl Write{"1026", 459277};
inline constexpr DialogControl Cancel{DialogButtons::Cancel, 459278};

} // namespace vekss::ProfileExportControls
