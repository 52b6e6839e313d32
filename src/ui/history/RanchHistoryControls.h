// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/CommandId.h"
#include "ui/profile/ProfileExportControls.h"
#include "ui/support/DialogControl.h"

// The numbered controls of the ranch history ("牧場の記録"); all show the command's topic.
namespace vekss::RanchHistoryControls {

inline constexpr int DialogHelp = commandNumber(CommandId::RanchHistory);

// The same three categories as the profile dialog offers, under the same names.
inline constexpr DialogControl Animals{ProfileExportControls::Animals.name};
inline constexpr DialogControl Dogs{ProfileExportControls::Dogs.name};
inline constexpr DialogControl Crops{ProfileExportControls::Crops.name};
inline constexpr DialogControl Close{DialogButtons::Cancel};

} // namespace vekss::RanchHistoryControls
