// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/CommandTable.h"

#include "res/Strings.h"

namespace vekss {

namespace {

// Holds the main window's commands, and the layouts of its menu and tool bar, as fixed data from
// which the window builds its actions, menus and buttons. The table and both layouts are built at
// their first call and then kept unchanged, so references and pointers into them stay good while
// the program runs. The layouts name commands by id only: a command placed in one also needs a row
// in the table, or the window has no action to put there. CommandId::None has no row and marks a
// separator in the layouts.
QKeySequence keys(QKeyCombination combination) {
    return QKeySequence(combination);
}

// Fills in the texts by id, so that the rows of the table need not repeat them. The rows are taken
// by value because the entries of a braced list cannot be changed in place. A row keeps only a
// view of its text, so what commandMenuText refers to must live as long as the table.
std::vector<CommandInfo> withMenuTexts(std::vector<CommandInfo> rows) {
    for (CommandInfo& row : rows) {
        row.menuText = commandMenuText(row.id);
    }
    return rows;
}

// The path of a sub-menu: the names of the menus it sits in, then its own, parted by '/'.
std::string menuPath(std::initializer_list<int> names) {
    std::string path;
    for (const int name : names) {
        // The first name gets no '/' before it, each later one does: the names of the edit and
        // selection menus give "編集(&E)/選択範囲(&S)". The window splits the path at '/' again, so a
        // menu name must not contain that character itself.
        path += path.empty() ? "" : "/";
        path += loadString(name);
    }
    return path;
}

using enum CommandId;

} // namespace

// Fields left out of a row take the defaults of CommandInfo: SaveAs, with only its keys given, has
// no check mark and picture -1. An empty {} holds the place of the keys when a later field
// follows. Where a row lists several keys, the first is the one Qt shows beside the menu item.
const std::vector<CommandInfo>& commandTable() {
    // {command, keys, check mark, tool-bar picture}; the menu text is the command's own
    // (commandMenuText).
    static const std::vector<CommandInfo> table = withMenuTexts({
        {Open, {keys(Qt::CTRL | Qt::Key_O)}, false, 0},
        {SaveAs, {keys(Qt::CTRL | Qt::Key_S)}},
        {Export, {}, false, 1},
        {Profile, {}, false, 6},
        {ExportFolder},
        {Print, {keys(Qt::CTRL | Qt::Key_P)}},
        {PrintPreview},
        {RanchHistory},
        {Close},
        {Undo, {keys(Qt::CTRL | Qt::Key_Z), keys(Qt::ALT | Qt::Key_Backspace)}, false, 2},
        {Redo, {keys(Qt::CTRL | Qt::Key_Y)}, false, 3},
        {Copy, {keys(Qt::CTRL | Qt::Key_C)}},
        {Trim, {keys(Qt::CTRL | Qt::Key_X), keys(Qt::SHIFT | Qt::Key_Delete)}, false, 4},
        {ClearSelection},
        {FixedSize480x272},
        {FixedSize640x480},
        {FixedSize800x600},
        {FixedSize1024x768},
        {FixedSize1280x768},
        {FixedSize1280x800},
        {FixedSize1280x960},
        {FixedSize1280x1024},
        {FixedSize1400x1050},
        {FixedSize1440x900},
        {FixedSize1600x1200},
        {FixedSize1680x1050},
        {FixedSize1920x1200},
        {PresetTrim480x272},
        {PresetTrim800x600},
        {PresetTrim1024x768},
        {PresetTrim1280x960},
        {PresetTrim1600x1200},
        {PresetTrim1680x1050},
        {PresetTrim1920x1200},
        {FrameOn, {}, false, 5},
        {FrameFix, {}, true},
        {EditComment},
        // Takes FrameOn's place on the tool bar while frame mode is on.
        {FrameOff, {}, false, 9},
        {Reduce25},
        {Reduce50},
        {Reduce75},
        {FreeReduce},
        {ToolBar, {}, true},
        {StatusBar, {}, true},
        {Zoom25, {}, true},
        {Zoom50, {}, true},
        {Zoom75, {}, true},
        {Zoom100, {keys(Qt::CTRL | Qt::Key_0)}, true},
        {Zoom200, {}, true},
        {Zoom300, {}, true},
        {Zoom400, {}, true},
        {Zoom600, {}, true},
        {Zoom800, {}, true},
        {ZoomFit, {keys(Qt::CTRL | Qt::Key_9)}, true},
        {ZoomIn, {keys(Qt::CTRL | Qt::Key_Plus), keys(Qt::CTRL | Qt::Key_Equal)}},
        {ZoomOut, {keys(Qt::CTRL | Qt::Key_Minus)}},
        {RatioFree, {}, true},
        {Ratio1x1, {}, true},
        {Ratio4x3, {}, true},
        {Ratio3x2, {}, true},
        {Ratio16x9, {}, true},
        {RatioPicture, {}, true},
        {RatioCustom, {}, true},
        {Help, {keys(Qt::Key_F1)}},
        {UninstallPrep, {}, true},
        {About, {}, false, 8},
        {ContextHelp, {keys(Qt::SHIFT | Qt::Key_F1)}, false, 7},
        {NextCapture, {keys(Qt::Key_PageDown)}, false, 10},
        {PreviousCapture, {keys(Qt::Key_PageUp)}, false, 11},
        {ClearRecentFolders},
        {CopyAsFile, {keys(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
    });
    return table;
}

// Searches from the top, so if an id stood in two rows the first would count. CommandId::None
// gives null, as it has no row.
const CommandInfo* commandInfo(CommandId id) {
    for (const CommandInfo& info : commandTable()) {
        if (info.id == id) {
            // The loop variable is a reference into the static table, not a copy, so the pointer
            // outlives this call.
            return &info;
        }
    }
    return nullptr;
}

// Used by the layout below and by the window, which looks the finished menu up by this path. Both
// must get the same string, or the window would not find the menu it fills with folders.
std::string recentFoldersMenuPath() {
    return menuPath({StringId::MenuFile, StringId::MenuRecentFolders});
}

// The order of the rows is the order on the screen. A sub-menu appears where its path is first
// met, so the recent folders come right after Open. Later rows with the same path join the
// existing menu, even when other menus' rows lie between them.
const std::vector<MenuRow>& mainMenuLayout() {
    static const std::vector<MenuRow> layout = [] {
        using namespace StringId;
        // Each path is made once and shared by its rows, because the window tells menus apart by
        // comparing these strings.
        const std::string file = menuPath({MenuFile});
        const std::string recent = recentFoldersMenuPath();
        const std::string edit = menuPath({MenuEdit});
        const std::string selection = menuPath({MenuEdit, MenuSelection});
        const std::string fixedSize = menuPath({MenuEdit, MenuSelection, MenuFixedSize});
        const std::string presetTrim = menuPath({MenuEdit, MenuSelection, MenuPresetTrim});
        const std::string ratio = menuPath({MenuEdit, MenuSelection, MenuRatio});
        const std::string frameMode = menuPath({MenuEdit, MenuFrameMode});
        const std::string reduce = menuPath({MenuEdit, MenuReduce});
        const std::string view = menuPath({MenuView});
        const std::string zoom = menuPath({MenuView, MenuZoom});
        const std::string help = menuPath({MenuHelp});
        // The recent folders' sub-menu exists only through its ClearRecentFolders row; the folders
        // themselves are inserted above that item each time the menu opens. Export and ContextHelp
        // have no row here, as the tool bar offers them.
        return std::vector<MenuRow>{
            {file, Open},
            {recent, ClearRecentFolders},
            {file, SaveAs},
            {file, Profile},
            {file, RanchHistory},
            {file, ExportFolder},
            {file, None},
            {file, Print},
            {file, PrintPreview},
            {file, None},
            {file, Close},
            {edit, Undo},
            {edit, Redo},
            {edit, None},
            {edit, Copy},
            {edit, CopyAsFile},
            {edit, None},
            {selection, Trim},
            {selection, ClearSelection},
            {fixedSize, FixedSize480x272},
            {fixedSize, FixedSize640x480},
            {fixedSize, FixedSize800x600},
            {fixedSize, FixedSize1024x768},
            {fixedSize, FixedSize1280x768},
            {fixedSize, FixedSize1280x800},
            {fixedSize, FixedSize1280x960},
            {fixedSize, FixedSize1280x1024},
            {fixedSize, FixedSize1400x1050},
            {fixedSize, FixedSize1440x900},
            {fixedSize, FixedSize1600x1200},
            {fixedSize, FixedSize1680x1050},
            {fixedSize, FixedSize1920x1200},
            {presetTrim, PresetTrim480x272},
            {presetTrim, PresetTrim800x600},
            {presetTrim, PresetTrim1024x768},
            {presetTrim, PresetTrim1280x960},
            {presetTrim, PresetTrim1600x1200},
            {presetTrim, PresetTrim1680x1050},
            {presetTrim, PresetTrim1920x1200},
            {ratio, RatioFree},
            {ratio, Ratio1x1},
            {ratio, Ratio4x3},
            {ratio, Ratio3x2},
            {ratio, Ratio16x9},
            {ratio, RatioPicture},
            {ratio, RatioCustom},
            {frameMode, FrameOn},
            {frameMode, FrameFix},
            {frameMode, EditComment},
            {frameMode, None},
            {frameMode, FrameOff},
            {reduce, Reduce25},
            {reduce, Reduce50},
            {reduce, Reduce75},
            {reduce, None},
            {reduce, FreeReduce},
            {view, PreviousCapture},
            {view, NextCapture},
            {view, None},
            {view, ToolBar},
            {view, StatusBar},
            {zoom, Zoom25},
            {zoom, Zoom50},
            {zoom, Zoom75},
            {zoom, Zoom100},
            {zoom, Zoom200},
            {zoom, Zoom300},
            {zoom, Zoom400},
            {zoom, Zoom600},
            {zoom, Zoom800},
            {zoom, None},
            {zoom, ZoomFit},
            {zoom, None},
            {zoom, ZoomIn},
            {zoom, ZoomOut},
            {help, Help},
            {help, None},
            {help, UninstallPrep},
            {help, None},
            {help, About},
        };
    }();
    return layout;
}

// The order here is independent of the picture numbers: Profile stands third but has picture 6.
// FrameOff is left out on purpose, since the window puts it in the place of FrameOn while frame
// mode is on; listing both would show two buttons for one switch.
const std::vector<CommandId>& toolBarLayout() {
    static const std::vector<CommandId> layout = {
        Open,    Export, Profile,         None,        Trim, Undo,        Redo,
        FrameOn, None,   PreviousCapture, NextCapture, None, ContextHelp, About,
    };
    return layout;
}

int toolBarImage(CommandId id) {
    const CommandInfo* info = commandInfo(id);
    // -1 covers both an id without a row and a row without a picture: About gives 8, SaveAs gives
    // -1.
    return info != nullptr ? info->toolBarImage : -1;
}

// Needs no look-up in the table, so an id without a row also gets its number.
int commandHelpContext(CommandId id) {
    return commandNumber(id);
}

} // namespace vekss
