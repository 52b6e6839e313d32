// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace vekss {

// Watches every dialog and message box of the application as it is shown and widens one that
// is narrower than its title bar needs, so that the window manager does not cut the title
// ("縮小サイズ設… ピルモツール").
class WindowTitleRoom : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The width the title bar of window needs: its title with the program's name after it, as
    // the window manager shows it, and room for the bar's buttons.
    static int neededWidth(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vekss
