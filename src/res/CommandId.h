// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vekss {

// Every command of the program. The number is what the menu item, key, tool-bar button,
// status prompt and help topic of a command share; it is written here and nowhere else.
// Runs of sizes or steps are consecutive, so the i-th of a run is nthCommand(first, i).
enum class CommandId : int {
    None = 0, // a separator in the menu and tool-bar layouts

    Zoom25 = 32777,
    Zoom50,
    Zoom75,
    Zoom100,
    Zoom200,
    Zoom300,
    Zoom400,
    Zoom600,
    Zoom800,

    Reduce25 = 32786,
    Reduce50,
    Reduce75,
    FreeReduce,

    ClearSelection = 32802,
    Trim,
    PresetTrim480x272,
    PresetTrim800x600,
    PresetTrim1024x768,
    PresetTrim1280x960,
    PresetTrim1600x1200,
    PresetTrim1680x1050,
    PresetTrim1920x1200,

    Profile = 32813,
    FrameOn = 32816,
    FrameOff,
    FrameFix = 32825,
    EditComment = 32828,

    FixedSize480x272 = 32838,
    FixedSize640x480,
    FixedSize800x600,
    FixedSize1024x768,
    FixedSize1280x768,
    FixedSize1280x800,
    FixedSize1280x960,
    FixedSize1280x1024,
    FixedSize1400x1050,
    FixedSize1440x900,
    FixedSize1600x1200,
    FixedSize1680x1050,
    FixedSize1920x1200,

    UninstallPrep = 32856,
    ExportFolder = 32900,
    RanchHistory = 32901,
    // Browsing the folder of the open capture, and handing its picture to other programs.
    NextCapture = 32910,
    PreviousCapture = 32911,
    CopyAsFile = 32912,
    ClearRecentFolders = 32913,
    // The zoom that follows the window, and steps through the zoom factors.
    ZoomFit = 32930,
    ZoomIn = 32931,
    ZoomOut = 32932,
    // The shape a drawn selection keeps: any, 1:1, 4:3, 3:2, 16:9, the picture's, typed.
    RatioFree = 32933,
    Ratio1x1,
    Ratio4x3,
    Ratio3x2,
    Ratio16x9,
    RatioPicture,
    RatioCustom,

    Open = 57601,
    Export = 57603,
    SaveAs = 57604,
    Print = 57607,
    PrintPreview = 57609,
    Copy = 57634,
    Undo = 57643,
    Redo = 57644,
    About = 57664,
    Close = 57665,
    ContextHelp = 57669,
    Help = 57670,
    ToolBar = 59392,
    StatusBar = 59393,
};

constexpr int commandNumber(CommandId id) {
    return static_cast<int>(id);
}

// The command i places after first in its run (i may be negative).
constexpr CommandId nthCommand(CommandId first, int i) {
    return static_cast<CommandId>(static_cast<int>(first) + i);
}

// The run positions of the sized commands.
constexpr int kZoomCommands = 9;
constexpr int kReduceCommands = 3;
constexpr int kPresetTrimCommands = 7;
constexpr int kFixedSizeCommands = 13;
constexpr int kRatioCommands = 6; // RatioFree … RatioPicture; RatioCustom follows
static_assert(nthCommand(CommandId::Zoom25, kZoomCommands - 1) == CommandId::Zoom800);
static_assert(nthCommand(CommandId::Zoom800, 1) == CommandId::Reduce25);
static_assert(nthCommand(CommandId::Reduce25, kReduceCommands - 1) == CommandId::Reduce75);
static_assert(nthCommand(CommandId::PresetTrim480x272, kPresetTrimCommands - 1) ==
              CommandId::PresetTrim1920x1200);
static_assert(nthCommand(CommandId::FixedSize480x272, kFixedSizeCommands - 1) ==
              CommandId::FixedSize1920x1200);
static_assert(nthCommand(CommandId::RatioFree, kRatioCommands) == CommandId::RatioCustom);

// Choosing frame i of the frame menu is menu item kFrameChoiceFirst + i; those items are
// built from the frame list and are not commands of the table.
constexpr int kFrameChoiceFirst = 4096;

} // namespace vekss
