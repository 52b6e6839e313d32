// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/HelpLauncher.h"
#include "ui/support/ToQString.h"

#include "archive/ResourceArchive.h"
#include "res/Strings.h"
#include "ui/help/HelpWindow.h"
#include "ui/support/CanvasBridge.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace vekss {

namespace {

QPointer<HelpWindow> helpWindow;

// A modal dialog blocks every window but its own children, so the help window belongs to
// the dialog that asked for it while one is open, else to the main window.
QWidget* helpOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active == helpWindow) {
        return helpWindow->parentWidget(); // F1 inside the help keeps the window it is in
    }
    return active;
}

} // namespace

QUrl HelpLauncher::helpUrl(int context) {
    for (const std::string& folder : ResourceArchive::searchFolders()) {
        const QString page = toQString(folder) + QStringLiteral("/help/index.html");
        if (QFileInfo(page).isFile()) {
            QUrl url = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
            if (context != 0) {
                url.setFragment(QStringLiteral("ctx-%1").arg(context));
            }
            return url;
        }
    }
    return {};
}

namespace {

void showHelpPage(const QUrl& url) {
    QWidget* owner = helpOwner();
    if (!url.isValid()) {
        QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                        loadText(StringId::HelpMissing), QMessageBox::Ok, owner);
        box.exec();
        return;
    }
    if (helpWindow != nullptr && helpWindow->parentWidget() != owner) {
        // A window that belongs to a dialog already closed, or to another owner.
        helpWindow->deleteLater();
        helpWindow = nullptr;
    }
    if (helpWindow == nullptr) {
        helpWindow = new HelpWindow(owner);
        helpWindow->setAttribute(Qt::WA_DeleteOnClose, owner == nullptr);
    }
    helpWindow->showPage(url);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

} // namespace

void HelpLauncher::openHelp(int context) {
    showHelpPage(helpUrl(context));
}

void HelpLauncher::openContents() {
    QUrl url = helpUrl(0);
    if (url.isValid()) {
        url.setFragment(QStringLiteral("contents"));
    }
    showHelpPage(url);
}

HelpWindow* HelpLauncher::window() {
    return helpWindow.data();
}

int helpContextOf(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant context = widget->property("helpContext");
        if (context.isValid()) {
            return context.toInt();
        }
    }
    return 0;
}

} // namespace vekss
