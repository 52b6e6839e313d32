// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/ContextHelpMode.h"

#include "ui/app/CommandTable.h"
#include "ui/help/HelpLauncher.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

namespace vekss {

namespace {

// The command number of an action made for the command table (objectName "cmd<number>").
CommandId commandOf(const QAction* action) {
    if (action == nullptr) {
        return CommandId::None;
    }
    const QString name = action->objectName();
    if (!name.startsWith(QLatin1String("cmd"))) {
        return CommandId::None;
    }
    // "cmd12" gives command 12; "cmd" alone or "cmdx" fails the conversion and counts as no
    // command.
    bool ok = false;
    const int id = name.mid(3).toInt(&ok);
    return ok ? CommandId{id} : CommandId::None;
}

// Sub-menus stack up as separate popups, so this closes the topmost one again and again until none
// is left.
void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

} // namespace

ContextHelpMode::ContextHelpMode(QObject* parent) : QObject(parent) {}

ContextHelpMode::~ContextHelpMode() {
    // Without this, destroying the object during the mode would leave the help cursor on the whole
    // application.
    leave();
}

void ContextHelpMode::enter() {
    // Override cursors form a stack. A second push would outlast the single restore in leave().
    if (active_) {
        return;
    }
    active_ = true;
    swallowRelease_ = false;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    // A filter on the application object sees events before their receivers do, so a click in any
    // of its windows can be caught.
    qApp->installEventFilter(this);
}

void ContextHelpMode::leave() {
    if (!active_) {
        return;
    }
    active_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

int ContextHelpMode::topicAt(QWidget* widget, const QPoint& pos) {
    if (qobject_cast<QMenuBar*>(widget) != nullptr) {
        return 0;
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        QAction* item = menu->actionAt(pos);
        if (item == nullptr || item->menu() != nullptr || item->isSeparator()) {
            return 0;
        }
        const CommandId command = commandOf(item);
        // An item without a command number falls back to the topic of the menu it is in.
        return command != CommandId::None ? commandHelpContext(command) : helpContextOf(menu);
    }
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        if (const CommandId command = commandOf(button->defaultAction());
            command != CommandId::None) {
            return commandHelpContext(command);
        }
    }
    return helpContextOf(widget);
}

bool ContextHelpMode::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Qt delivers a press to the native window object before the widget. That first delivery
        // is not for a QWidget and has to pass, or the widget would never get the press.
        if (!active_ || widget == nullptr) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int topic = topicAt(widget, mouse->position().toPoint());
        // Topic 0 lets the click through only for menus and the menu bar. Any other widget without
        // a topic still has its click swallowed, and the help opens without a topic.
        if (topic == 0 && (qobject_cast<QMenuBar*>(widget) != nullptr ||
                           qobject_cast<QMenu*>(widget) != nullptr)) {
            return false; // opens a menu on the way to an item
        }
        // The topic was worked out before this point because closing the popups takes away the
        // menu that was clicked.
        swallowRelease_ = true;
        closePopups();
        leave();
        // leave() took the filter away: the release still has to be swallowed.
        qApp->installEventFilter(this);
        // Comes last because it may run a message box with its own event loop; the filter and
        // swallowRelease_ must be ready if the release arrives during it.
        HelpLauncher::openHelp(topic);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Swallows the release that belongs to the press taken for help, so the widget never sees
        // half a click, and then drops the filter that was kept for it.
        if (swallowRelease_) {
            swallowRelease_ = false;
            if (!active_) {
                qApp->removeEventFilter(this);
            }
            return true;
        }
        return false;
    case QEvent::KeyPress:
        // Escape is consumed only during the mode, so the same key press does not also close a
        // dialog.
        if (active_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            closePopups();
            leave();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace vekss
