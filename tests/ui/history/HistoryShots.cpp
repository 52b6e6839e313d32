// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the ranch history window for a look by eye; run under an X server:
//   scripts/shots.sh history [BUILD_DIR] [OUT_DIR]
// Not a test: it only drives the window.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "Shots.h"
#include "ui/history/RanchHistoryControls.h"
#include "ui/history/RanchHistoryDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vekss;
using vekss::testing::commonArchive;
using vekss::testing::shoot;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vekss::testing::takeShotFolder(argc, argv);
    RanchHistoryDialog dialog(commonArchive());
    dialog.setFolder(vekss::testing::sampleFolder().toStdString());
    dialog.move(0, 0);
    dialog.show();
    if (!QTest::qWaitFor([&] { return dialog.searchEnded(); }, 60000)) {
        return 1;
    }
    shoot(QStringLiteral("history-animals.png"));
    for (const DialogControl& id : {RanchHistoryControls::Dogs, RanchHistoryControls::Crops}) {
        dialog.findChild<QAbstractButton*>(id.objectName())->click();
        shoot(QStringLiteral("history-%1.png").arg(id.objectName()));
    }
    QTemporaryDir empty;
    RanchHistoryDialog none(commonArchive());
    none.setFolder(empty.path().toStdString());
    none.move(0, 0);
    none.show();
    if (!QTest::qWaitFor([&] { return none.searchEnded(); }, 60000)) {
        return 1;
    }
    shoot(QStringLiteral("history-empty.png"));
    return 0;
}
