// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of browsing from the main window for a look by eye; run under an X server (see
// scripts/shots.sh browse). Not a test: it only drives the windows.
#include "ModalDriver.h"
#include "document/WorkingImage.h"
#include "ui/app/AppController.h"
#include "ui/app/AppSettings.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/PictureDocument.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"
#include "ui/support/RecentFolderBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace vekss;
using vekss::testing::whenModal;

namespace {

QString shotFolder;

void shoot(const QString& name) {
    QTest::qWait(400); // let the window system draw what was just shown
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), shotFolder + name});
}

} // namespace

int main(int argc, char** argv) {
    AppController::useJapaneseDates();
    QApplication application(argc, argv);
    shotFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/") : QString();
    const QString& samples = vekss::testing::sampleFolder();
    // Folders searched before, one of them gone since.
    AppSettings::writeRecentFolders(RecentFolders(
        {samples.toStdString(), "/home/ranch/memory-card/", "/home/ranch/Pictures/colon/"}));
    AppController app;
    if (!app.initInstance({QStringLiteral("vekssedit")})) {
        return 1;
    }
    MainWindow* window = app.mainWindow();
    window->resize(900, 620);

    // The browser with the list of recent folders open.
    whenModal<CaptureBrowserDialog>([](CaptureBrowserDialog* browser) {
        auto* list =
            browser->findChild<CaptureListView*>(CaptureBrowserControls::List.objectName());
        static_cast<void>(QTest::qWaitFor(
            [&] { return list->count() > 0 && !browser->browser().isSearching(); }));
        auto* folders = browser->findChild<RecentFolderBox*>(
            CaptureBrowserControls::FolderHistory.objectName());
        folders->showPopup();
        shoot(QStringLiteral("1-recent-folders-in-the-browser.png"));
        folders->hidePopup();
        list->setCurrentRow(2);
        browser->accept();
    });
    app.openCapture(samples.toStdString());
    window->runCommand(CommandId::NextCapture);
    shoot(QStringLiteral("2-next-capture.png"));

    // Page Down over an edit asks first.
    app.context().workingImage()->reduce(0.5f);
    window->view()->onDocumentUpdate();
    whenModal<QMessageBox>([](QMessageBox* box) {
        shoot(QStringLiteral("3-leave-the-edits.png"));
        box->button(QMessageBox::No)->click();
    });
    window->runCommand(CommandId::NextCapture);

    // ファイル > 最近使ったフォルダ.
    QMenu* file = window->menuBar()->actions().constFirst()->menu();
    file->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
    QTest::qWait(300);
    QMenu* recent = window->recentFoldersMenu();
    file->setActiveAction(recent->menuAction());
    recent->popup(file->mapToGlobal(file->actionGeometry(recent->menuAction()).topRight()));
    shoot(QStringLiteral("4-recent-folders-menu.png"));
    recent->hide();
    file->hide();

    // The 表示 menu with the two commands.
    QMenu* view = window->menuBar()->actions().at(2)->menu();
    view->popup(window->mapToGlobal(
        QPoint(window->menuBar()->actionGeometry(window->menuBar()->actions().at(2)).left(),
               window->menuBar()->height())));
    shoot(QStringLiteral("5-view-menu.png"));
    view->hide();
    return app.exitInstance(0);
}
