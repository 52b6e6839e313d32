// SPDX-License-Identifier: GPL-3.0-or-later
// Takes screenshots of the whole-folder export for a look by eye; run under an X server with
// the folder for the pictures as its argument. Not a test: it only drives the windows.
#include "ModalDriver.h"
#include "Shots.h"
#include "ui/app/AppController.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/batch/FolderExportControls.h"
#include "ui/batch/FolderExportDialog.h"
#include "ui/batch/FolderExportProgressDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vekss;
using vekss::testing::shoot;

// Runs the folder export through the real application with nobody at the keyboard. It fills a
// temporary folder with copies of one sample picture, registers one handler per modal window, then
// triggers the command; the handlers answer the windows as they appear, save pictures of them and
// cancel the run part-way. They must be registered before trigger(), which does not return until
// the windows have been dealt with.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vekss::testing::takeShotFolder(argc, argv);
    const QString& samples = vekss::testing::sampleFolder();
    QTemporaryDir big;
    QTemporaryDir out;
    // 400 pictures, P000_0001.png to P399_0001.png, keep the run well short of its end at the
    // progress values 60 and 150 awaited below.
    for (int i = 0; i < 400; ++i) {
        QFile::copy(samples + QStringLiteral("Ranch1_0001.png"),
                    big.path() + QStringLiteral("/P%1_0001.png").arg(i, 3, 10, QLatin1Char('0')));
    }
    // One file that cannot be written, so that the message lists a failure.
    QDir(out.path()).mkpath(QStringLiteral("P007.png"));
    AppController app;
    if (!app.initInstance({QStringLiteral("vekssedit")})) {
        return 1;
    }
    app.mainWindow()->resize(1000, 700);
    app.context().setLastFolder(big.path().toStdString() + "/");
    vekss::testing::whenModal<FolderExportDialog>([&out](FolderExportDialog* dialog) {
        dialog->findChild<QLineEdit*>(FolderExportControls::OutputEdit.objectName())
            ->setText(out.path() + "/");
        shoot(QStringLiteral("folder-export-dialog.png"));
        // Ticked after the shot, so the picture shows the box as the dialog opened it.
        dialog->findChild<QCheckBox*>(FolderExportControls::OverwriteCheck.objectName())
            ->setChecked(true);
        dialog->findChild<QPushButton*>(FolderExportControls::Ok.objectName())->click();
    });
    // The waits are capped at 60 seconds and their result is dropped, so a stalled export still
    // has its pictures taken and is cancelled.
    vekss::testing::whenModal<FolderExportProgressDialog>([](FolderExportProgressDialog* progress) {
        (void)QTest::qWaitFor([progress] { return progress->value() >= 60; }, 60000);
        shoot(QStringLiteral("folder-export-progress.png"));
        (void)QTest::qWaitFor([progress] { return progress->value() >= 150; }, 60000);
        progress->findChild<QPushButton*>(FolderExportControls::ProgressCancel.objectName())
            ->click();
        shoot(QStringLiteral("folder-export-cancelling.png"));
    });
    vekss::testing::whenModal<QMessageBox>([](QMessageBox* box) {
        shoot(QStringLiteral("folder-export-message.png"));
        box->accept();
    });
    app.mainWindow()->commandAction(CommandId::ExportFolder)->trigger();
    return app.exitInstance(0);
}
