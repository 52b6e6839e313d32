// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandId.h"

#include <string_view>

namespace vekss {

// Numbers of the program's texts.
namespace StringId {
constexpr int DocumentType = 128;
constexpr int Preview = 129;
constexpr int MonthDandelion = 130;
constexpr int MonthGrape = 131;
constexpr int MonthAcorn = 132;
constexpr int MonthNoGrass = 133;
constexpr int PhotoListLine = 134;
constexpr int TitleListLine = 135;
constexpr int Warning = 136;
constexpr int ReduceConfirm = 137;
constexpr int TrimPreset = 138;
constexpr int TrimPresetAdjusted = 139;
constexpr int TrimPresetNoSelection = 140;
constexpr int CommentNotAllowed = 141;
constexpr int CommentAllowed = 142;
constexpr int CommentSize = 143;
constexpr int FencedPilmo = 144;
constexpr int TitleScreenTitle = 145;
constexpr int PhotoTitle = 146;
constexpr int ExportFilter = 147;
constexpr int DefaultComment = 148;
constexpr int SaveFailed = 149;
constexpr int ProfileDescription = 150;
constexpr int ProfileSuffix = 151;
constexpr int ProfileFilter = 152;
constexpr int ChangeFrame = 153;
constexpr int ProfileOverwrite = 154;
constexpr int ProfileSaved = 155;
constexpr int SizeValuePrompt = 156;
constexpr int ExportPromptTitle = 157;
constexpr int SecretIndicator = 158;
constexpr int CornersText = 159;
constexpr int PointerText = 160;
constexpr int UninstallAsk = 161;
constexpr int UninstallCancel = 162;
constexpr int SpaceIndicator = 163;
constexpr int LeaveEdits = 164;
constexpr int NoNeighbourOpened = 165;
constexpr int EditStepTrim = 190;
constexpr int EditStepReduce = 191;
constexpr int SelectionSizeText = 192;
constexpr int FolderNotFound = 230;
constexpr int UnreadableFiles = 231;
constexpr int NoCaptures = 32772;
constexpr int ApplicationName = 57344;
constexpr int IdlePrompt = 57345;
constexpr int SearchingFolder = -1; // a literal of the browser, kept with the others

// The window's own texts: menu names, titles, labels, buttons and the names a screen reader
// says. They have no resource number, so theirs start at 100000, beyond every resource
// number (those fit in 16 bits), in a block of 1000 for each part of the window. A new text
// takes the next number of its block and a row at the end of that block in Strings.cpp.

// 100000: the names of the main menu and its sub-menus, as "name(&key)".
constexpr int MenuFile = 100000;
constexpr int MenuRecentFolders = 100001;
constexpr int MenuEdit = 100002;
constexpr int MenuSelection = 100003;
constexpr int MenuFixedSize = 100004;
constexpr int MenuPresetTrim = 100005;
constexpr int MenuRatio = 100006;
constexpr int MenuFrameMode = 100007;
constexpr int MenuReduce = 100008;
constexpr int MenuView = 100009;
constexpr int MenuZoom = 100010;
constexpr int MenuHelp = 100011;

// 105000: the profile sheet dialog, its custom selection and kind checklist.
constexpr int ProfileTitle = 105000;
constexpr int ProfileDescriptionName = 105001;
constexpr int ProfilePathLabel = 105002;
constexpr int ProfileBrowseName = 105003;
constexpr int ProfileDesignLabel = 105004;
constexpr int ProfileDesignCloth = 105005;
constexpr int ProfileDesignBlackboard = 105006;
constexpr int ProfileNameGroup = 105007;
constexpr int ProfileName = 105008;
constexpr int ProfileNickname = 105009;
constexpr int ProfileCategoryGroup = 105010;
constexpr int ProfileAnimals = 105011;
constexpr int ProfileDogs = 105012;
constexpr int ProfileCrops = 105013;
constexpr int ProfileCustom = 105014;
constexpr int ProfileCustomSettings = 105015;
constexpr int ProfileCustomSettingsName = 105016;
constexpr int ProfileBackgroundGroup = 105017;
constexpr int ProfileWhite = 105018;
constexpr int ProfileBlack = 105019;
constexpr int ProfileBackgroundSample = 105020;
constexpr int ProfileWrite = 105021;

// 109000: what several windows share.
constexpr int Cancel = 109000;
constexpr int Browse = 109001;         // the button that opens a file or folder chooser
constexpr int ControlInGroup = 109002; // a control's spoken name: its own, then its group's
} // namespace StringId

// The text of a string number; an empty text for numbers the program does not have.
std::string_view loadString(int id);
// A command's prompt: "status text\ntool tip", or the status text alone.
inline std::string_view loadString(CommandId id) {
    return loadString(commandNumber(id));
}
// A command's menu text, "label\tkeys(&X)"; empty for a command offered only by the tool bar or
// a key.
std::string_view commandMenuText(CommandId id);

} // namespace vekss
