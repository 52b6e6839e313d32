// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>

#include <vector>

namespace vekss {

// Command numbers used by more than one window.
namespace Cmd {
constexpr int ZoomFirst = 32777;   // 25 %, 50 %, 75 %, 100 %: 32777 … 32780
constexpr int ReduceFirst = 32786; // 25 %, 50 %, 75 %: 32786 … 32788
constexpr int FreeReduce = 32789;
constexpr int ClearSelection = 32802;
constexpr int Trim = 32803;
constexpr int PresetTrimFirst = 32804; // seven sizes: 32804 … 32810
constexpr int Profile = 32813;
constexpr int FrameOn = 32816;
constexpr int FrameOff = 32817;
constexpr int FrameFix = 32825;
constexpr int EditComment = 32828;
constexpr int FixedSizeFirst = 32838; // thirteen sizes: 32838 … 32850
constexpr int UninstallPrep = 32856;
constexpr int ExportFolder = 32900;
constexpr int RanchHistory = 32901;
constexpr int Open = 57601;
constexpr int Export = 57603;
constexpr int SaveAs = 57604;
constexpr int Print = 57607;
constexpr int PrintPreview = 57609;
constexpr int Copy = 57634;
constexpr int Undo = 57643;
constexpr int Redo = 57644;
constexpr int About = 57664;
constexpr int Close = 57665;
constexpr int ContextHelp = 57669;
constexpr int Help = 57670;
constexpr int ToolBar = 59392;
constexpr int StatusBar = 59393;
} // namespace Cmd

// One command: its number, its menu text ("label\tshortcut(&X)", empty for commands offered
// only by the tool bar or a key), its keys and whether it carries a check mark. The status
// prompt and tool tip are the string with the command's number.
struct CommandInfo {
    int id;
    const char* menuText;
    QList<QKeySequence> shortcuts;
    bool checkable;
};

// Every command of the main window.
const std::vector<CommandInfo>& commandTable();

// One row of the main menu: the path of sub-menus it sits in ("編集(&E)/選択範囲") and its
// command, 0 for a separator.
struct MenuRow {
    const char* path;
    int id;
};
const std::vector<MenuRow>& mainMenuLayout();

// The tool bar's eleven places: command (0 = separator) and its picture.
struct ToolBarButton {
    int id;
    int image;
};
const std::vector<ToolBarButton>& toolBarButtons();
// The picture of a command on the tool bar, -1 when it has none.
int toolBarImage(int id);

} // namespace vekss
