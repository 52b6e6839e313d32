// SPDX-License-Identifier: GPL-3.0-or-later
// Takes screenshots of the capture browser and the editor for a look by eye; run under an X
// server (see scripts/browser-shots.sh). Not a test: it only drives the windows.
#include "ModalDriver.h"
#include "Shots.h"
#include "ui/app/AppController.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vekss;
using vekss::testing::shoot;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vekss::testing::takeShotFolder(argc, argv);
    const QString& samples = vekss::testing::sampleFolder();
    // A large folder, so that the search lasts long enough to be seen.
    QTemporaryDir big;
    for (int i = 0; i < 1500; ++i) {
        QFile::link(samples + QStringLiteral("Pano4x3_0001.png"),
                    big.path() + QStringLiteral("/Big%1_0001.png").arg(i, 5, 10, QLatin1Char('0')));
    }
    AppController app;
    if (!app.initInstance({QStringLiteral("vekssedit")})) {
        return 1;
    }
    app.mainWindow()->resize(1000, 700);
    app.context().setLastFolder(big.path().toStdString() + "/");
    vekss::testing::whenModal<CaptureBrowserDialog>([samples](CaptureBrowserDialog* browser) {
        QTest::qWait(700);
        shoot(QStringLiteral("browser-searching.png"));
        browser->setFolder(samples.toStdString());
        auto* list =
            browser->findChild<CaptureListView*>(CaptureBrowserControls::List.objectName());
        if (!QTest::qWaitFor(
                [&] {
                    return browser->browser().state() == CaptureBrowser::State::Results &&
                           list->count() > 0;
                },
                60000)) {
            qFatal("the sample folder gave no lines");
        }
        list->setFocus();
        list->setCurrentRow(2);
        shoot(QStringLiteral("browser-results.png"));
        list->setCurrentRow(1); // the 4 x 3 panorama
        QTest::qWait(1200);     // the mascot's reaction is over
        shoot(QStringLiteral("browser-panorama.png"));
        browser->findChild<QPushButton*>(CaptureBrowserControls::Ok.objectName())->click();
    });
    app.mainWindow()->commandAction(CommandId::Open)->trigger();
    app.mainWindow()->commandAction(CommandId::Zoom50)->trigger(); // 50 %
    shoot(QStringLiteral("editor-panorama-50.png"));
    return app.exitInstance(0);
}
