// SPDX-License-Identifier: GPL-3.0-or-later
// The editor view's context menus: the selection's and, in photo-frame mode, the frame's.
#include "frames/FrameMenu.h"
#include "res/Strings.h"
#include "ui/app/AppContext.h"
#include "ui/app/CommandTable.h"
#include "ui/edit/EditorView.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/ToQString.h"
#include "view/MenuText.h"
#include "view/PictureEditor.h"

#include <QAction>
#include <QMenu>

namespace vekss {

namespace {

// Builds and shows the two context menus without carrying out any command itself. Each menu first
// has the window bring its command states up to date, then is filled, and blocks in exec until it
// closes. Choices leave as signals: commandRequested for the selection's items and frameChosen for
// a frame. The frame menu also shows some of the window's own actions, which act as they do in the
// main menu.
QString menuText(CommandId id) {
    const CommandInfo* info = commandInfo(id);
    return info != nullptr ? toQString(menuLabel(info->menuText)) : QString();
}

} // namespace

// The items are new actions that copy the enabled state of the window's. Only the copy is shown
// here, so the states have to be current before the first item is added.
void EditorView::showSelectionMenu(const QPoint& globalPos) {
    resetPanning();
    // The items are enabled as the window's commands are, brought up to date first.
    Q_EMIT commandStatesWanted();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("selectionMenu"));
    const auto addItem = [this](QMenu* to, CommandId id) {
        QAction* item = to->addAction(menuText(id));
        item->setObjectName(QStringLiteral("cmd%1").arg(commandNumber(id)));
        const QAction* command = commandAction(id);
        // A command for which the window has given no action is shown disabled, rather than left
        // out.
        item->setEnabled(command != nullptr && command->isEnabled());
        // Through the window, which checks the state and updates the commands after.
        connect(item, &QAction::triggered, this, [this, id] { Q_EMIT commandRequested(id); });
    };
    addItem(&menu, CommandId::Trim);
    addItem(&menu, CommandId::ClearSelection);
    QMenu* fixed = menu.addMenu(loadText(StringId::MenuFixedSize));
    // The size tables give only the number of items; the label comes from the command at the same
    // index, so tables and ids must run in the same order.
    for (std::size_t i = 0; i < fixedSelectionSizes().size(); ++i) {
        addItem(fixed, nthCommand(CommandId::FixedSize480x272, static_cast<int>(i)));
    }
    QMenu* presets = menu.addMenu(loadText(StringId::MenuPresetTrim));
    for (std::size_t i = 0; i < presetTrimSizes().size(); ++i) {
        addItem(presets, nthCommand(CommandId::PresetTrim480x272, static_cast<int>(i)));
    }
    menu.exec(globalPos);
}

// The frame list is read once per opening, and both the items and their positions are derived from
// that one reading.
void EditorView::showFrameMenu(const QPoint& globalPos) {
    Q_EMIT commandStatesWanted();
    const std::vector<FrameEntry> entries = readFrameList(context_.commonArchive());
    const FrameMenu items = frameMenu(entries, model_.frameState());

    QMenu menu(this);
    menu.setObjectName(QStringLiteral("frameMenu"));
    const std::string_view changeText = loadString(StringId::ChangeFrame);
    QMenu* change = menu.addMenu(toQString(menuLabel(changeText)));
    change->setObjectName(QStringLiteral("changeFrameMenu"));
    for (const FrameMenuItem& item : items.frames) {
        QAction* action = change->addAction(toQString(item.name));
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        const int position = frameMenuPosition(item.command, entries.size());
        // The position is captured by value, as it is local to one pass of the loop.
        connect(action, &QAction::triggered, this,
                [this, position] { Q_EMIT frameChosen(position); });
    }
    // The rest is the frame-mode menu of the main menu without its first item.
    QAction* fix = commandAction(CommandId::FrameFix);
    QAction* comment = commandAction(CommandId::EditComment);
    QAction* leave = commandAction(CommandId::FrameOff);
    if (fix != nullptr) {
        // fix and comment are the window's actions, not copies, so what is set here changes them
        // in the main menu too. The signal after exec lets the window set them right again.
        fix->setChecked(items.fixChecked);
        menu.addAction(fix);
    }
    if (comment != nullptr) {
        comment->setEnabled(items.editCommentEnabled);
        menu.addAction(comment);
    }
    menu.addSeparator();
    if (leave != nullptr) {
        menu.addAction(leave);
    }
    // Done just before exec, because the menu then takes the input and the view may not see the
    // space bar released.
    resetPanning();
    menu.exec(globalPos);
    Q_EMIT commandStatesWanted();
}

} // namespace vekss
