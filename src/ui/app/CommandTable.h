// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/CommandId.h"

#include <QHashFunctions>
#include <QKeySequence>
#include <QList>

#include <string>
#include <string_view>
#include <vector>

namespace vekss {

// Commands as keys of Qt's hash containers.
inline size_t qHash(CommandId id, size_t seed = 0) noexcept {
    return ::qHash(commandNumber(id), seed);
}

// One command: its keys, whether it carries a check mark, its picture on the tool bar and its
// menu text ("label\tshortcut(&X)", empty for commands offered only by the tool bar or a key;
// the command's own, commandMenuText). The status prompt and tool tip are the command's
// string (loadString(id)); its help topic is "ctx-<number>".
struct CommandInfo {
    CommandId id = CommandId::None;
    QList<QKeySequence> shortcuts = {};
    bool checkable = false;
    int toolBarImage = -1; // -1: none
    std::string_view menuText = {};
};

// Every command of the main window, one row each.
const std::vector<CommandInfo>& commandTable();
// The row of id; none for a number the table does not have.
const CommandInfo* commandInfo(CommandId id);

// One row of the main menu: the path of sub-menus it sits in ("編集(&E)/選択範囲(&S)") and its
// command, None for a separator.
struct MenuRow {
    std::string path;
    CommandId id;
};
const std::vector<MenuRow>& mainMenuLayout();
// The sub-menu that lists the folders searched recently above its own commands.
std::string recentFoldersMenuPath();

// The tool bar's places, in order; None for a separator.
const std::vector<CommandId>& toolBarLayout();
// The picture of a command on the tool bar, -1 when it has none.
int toolBarImage(CommandId id);
// The help topic of a command, as the context-help mode asks for it: its own number, below
// the numbers of the windows' and controls' topics.
int commandHelpContext(CommandId id);

} // namespace vekss
