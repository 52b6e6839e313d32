// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/CommandId.h"
#include "ui/profile/ProfileExportControls.h"
#include "ui/support/DialogControl.h"

// The controls of the ranch history ("牧場の記録"); all show the command's topic.
namespace vekss::RanchHistoryControls {

inline constexpr int DialogHelp = commandNumber(CommandId::RanchHistory);

// The same three categories as the profile dialog offers, under the same names.
inline constexpr DialogControl Animals{ProfileExportControls::Animals.name};
inline constexpr DialogControl Dogs{ProfileExportControls::Dogs.name};
inline constexpr DialogControl Crops{ProfileExportControls::Crops.name};
inline constexpr DialogControl Close{DialogButtons::Cancel};

// The folder searched: the field inside the box of recent folders, and "..." beside it.
inline constexpr DialogControl Folder{"folder"};
inline constexpr DialogControl FolderHistory{"folderHistory"};
inline constexpr DialogControl Browse{"browse"};
// Which of the folder's ranches is shown.
inline constexpr DialogControl Ranch{"ranch"};
inline constexpr DialogControl Mascot{"mascot"};
// The chart, and the message shown in its place when there is nothing to draw.
inline constexpr DialogControl Chart{"chart"};
inline constexpr DialogControl Message{"message"};
// The kinds the chart may show, and how many it shows.
inline constexpr DialogControl Kinds{"kinds"};
inline constexpr DialogControl ShownCount{"shownCount"};
// The table of every photo of the ranch.
inline constexpr DialogControl Rows{"rows"};
// Writing the rows as CSV, and the line that says where they went.
inline constexpr DialogControl Export{"export"};
inline constexpr DialogControl ExportStatus{"exportStatus"};
// Everything above the buttons, which scrolls on a small screen.
inline constexpr DialogControl Body{"body"};

} // namespace vekss::RanchHistoryControls
