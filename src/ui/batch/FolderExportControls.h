// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/CommandId.h"
#include "ui/support/DialogControl.h"

// The controls of the folder export ("まとめて出力") and its progress window, and their help
// topics.
namespace vekss::FolderExportControls {

// The topic of the command, shown by both windows for any control without one of its own.
inline constexpr int DialogHelp = commandNumber(CommandId::ExportFolder);

inline constexpr DialogControl SourceEdit{"1000", 460032};
inline constexpr DialogControl SourceBrowse{"1001", 460033};
inline constexpr DialogControl OutputEdit{"1002", 460034};
inline constexpr DialogControl OutputBrowse{"1003", 460035};
inline constexpr DialogControl TypeCombo{"1004", 460036};
inline constexpr DialogControl OverwriteCheck{"1005", 460037};
inline constexpr DialogControl QualitySpin{"1006", 460040};
inline constexpr DialogControl Ok{DialogButtons::Ok, 460038};
inline constexpr DialogControl Cancel{DialogButtons::Cancel, 460039};
// The progress window's only button.
inline constexpr DialogControl ProgressCancel{DialogButtons::Cancel};

} // namespace vekss::FolderExportControls
