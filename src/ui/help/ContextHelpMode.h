// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace vekss {

// The context-help mode: the pointer becomes the help cursor, and the next click on a menu
// item, a tool-bar button or a control opens that command's or control's help topic instead of
// doing what the click would do. Menus and the menu bar still open so that their items can be
// reached. Escape leaves the mode without help.
class ContextHelpMode : public QObject {
    Q_OBJECT

public:
    explicit ContextHelpMode(QObject* parent = nullptr);
    ~ContextHelpMode() override;

    void enter();
    void leave();
    bool isActive() const { return active_; }

    // The topic a click at pos (in widget's coordinates) asks for; 0 when the click is to go
    // through (a menu title or an item that opens a sub-menu).
    static int topicAt(QWidget* widget, const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool active_ = false;
    // The press gave help: its release and any double click are swallowed too.
    bool swallowRelease_ = false;
};

} // namespace vekss
