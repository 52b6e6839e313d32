// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the desktop habits for a look by eye; run under an X server (see
// scripts/desktop-shots.sh). Not a test: it only drives the windows.
#include "ModalDriver.h"
#include "Shots.h"
#include "ui/app/AppController.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/PictureDocument.h"
#include "ui/edit/ZoomBar.h"
#include "ui/help/HelpLauncher.h"
#include "ui/open/CaptureBrowserDialog.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

using namespace vekss;
using vekss::testing::shoot;
using vekss::testing::whenModal;

int main(int argc, char** argv) {
    AppController::useJapaneseDates();
    QApplication application(argc, argv);
    vekss::testing::takeShotFolder(argc, argv);
    const QString& samples = vekss::testing::sampleFolder();
    AppController app;

    // Started with a panorama part: the browser comes up over the window with its line chosen.
    whenModal<CaptureBrowserDialog>([](CaptureBrowserDialog* browser) {
        QTest::qWait(1500);
        shoot(QStringLiteral("1-started-with-a-file.png"));
        browser->accept();
    });
    if (!app.initInstance(
            {QStringLiteral("vekssedit"), samples + QStringLiteral("Pano4x3_0005.png")})) {
        return 1;
    }
    shoot(QStringLiteral("2-main-window-default-size.png"));

    // A file that is not there.
    whenModal<QMessageBox>([](QMessageBox* box) {
        shoot(QStringLiteral("3-missing-file.png"));
        whenModal<CaptureBrowserDialog>([](CaptureBrowserDialog* browser) {
            QTest::qWait(1000);
            shoot(QStringLiteral("4-nearest-folder.png"));
            browser->reject();
        });
        box->accept();
    });
    app.openNamedFile((samples + QStringLiteral("gone/Ranch9_0001.png")).toStdString());

    // The export prompt in Japanese, with details shown.
    whenModal<QFileDialog>([](QFileDialog* prompt) {
        prompt->setViewMode(QFileDialog::Detail);
        shoot(QStringLiteral("5-export-prompt.png"));
        prompt->selectFile(QStringLiteral("/proc/ranch.png")); // cannot be written
        static_cast<QDialog*>(prompt)->accept();
    });
    whenModal<QMessageBox>([](QMessageBox* box) {
        shoot(QStringLiteral("6-export-failed.png"));
        box->accept();
    });
    app.mainWindow()->commandAction(CommandId::SaveAs)->trigger();

    // The help, in the program's own window.
    HelpLauncher::openHelp(ZoomBar::kHelpContext);
    shoot(QStringLiteral("7-help-window.png"));
    return app.exitInstance(0);
}
