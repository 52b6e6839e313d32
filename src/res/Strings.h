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
} // namespace StringId

// The text of a string number; an empty text for numbers the program does not have.
std::string_view loadString(int id);
// A command's prompt: "status text\ntool tip", or the status text alone.
inline std::string_view loadString(CommandId id) {
    return loadString(commandNumber(id));
}

} // namespace vekss
