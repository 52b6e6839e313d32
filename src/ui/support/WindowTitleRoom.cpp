// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/WindowTitleRoom.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace vekss {

namespace {

// The window buttons, the icon and the margins of a title bar.
constexpr int kTitleBarExtra = 140;
// Title bars often use a larger or bolder font than the window's.
constexpr double kTitleFontGrowth = 1.2;
constexpr const char* kWidenedProperty = "vekssTitleRoom";

} // namespace

int WindowTitleRoom::neededWidth(const QWidget* window) {
    QString title = window->windowTitle();
    const QString program = QApplication::applicationDisplayName();
    if (!program.isEmpty() && title != program) {
        title += QStringLiteral(" — ") + program;
    }
    const int text = QFontMetrics(QApplication::font()).horizontalAdvance(title);
    return static_cast<int>(text * kTitleFontGrowth) + kTitleBarExtra;
}

bool WindowTitleRoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) {
        return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || !dialog->isWindow() || dialog->property(kWidenedProperty).isValid()) {
        return false;
    }
    dialog->setProperty(kWidenedProperty, true);
    const int needed = neededWidth(dialog);
    QLayout* layout = dialog->layout();
    if (needed <= dialog->width() || layout == nullptr) {
        return false;
    }
    // A strut in the layout, which every size constraint respects (a message box and a dialog
    // of fixed size work their size out from the layout again).
    auto* strut = new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->addItem(strut, grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        box->addSpacerItem(strut);
    } else {
        delete strut;
        dialog->setMinimumWidth(needed);
    }
    layout->activate();
    if (dialog->width() < needed) {
        dialog->resize(needed, dialog->height());
    }
    return false;
}

} // namespace vekss
