// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the capture browser's thumbnails for a look by eye: the list and the grid of a
// large folder, at the top and scrolled into its middle; run under an X server (scripts/shots.sh
// thumbnails, once as it is and once with QT_SCALE_FACTOR=2). Not a test: it only drives the
// dialog.
//
//   vekss_thumbnails_shots OUT_DIR [FOLDER]   (default: $VEKSS_SHOT_FOLDER, else the samples)
#include "AppFixture.h"
#include "ModalDriver.h"
#include "Shots.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"
#include "ui/open/ThumbnailLoader.h"

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace vekss;
using vekss::testing::shoot;

namespace {

// Waits until every line on screen has its thumbnail, at most 20 s.
void waitForThumbnails(CaptureListView* list) {
    // A line still without its picture after that is seen on the shot itself.
    static_cast<void>(QTest::qWaitFor(
        [list] {
            for (int row = 0; row < list->count(); ++row) {
                const QRect rect = list->visualItemRect(list->item(row));
                if (!list->viewport()->rect().intersects(rect)) {
                    continue;
                }
                const auto id =
                    list->item(row)->data(CaptureListView::kThumbnailRole).value<quint64>();
                if (list->thumbnails()->picture(id) == nullptr && !list->thumbnails()->failed(id)) {
                    return false;
                }
            }
            return true;
        },
        20000));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vekss::testing::takeShotFolder(argc, argv);
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2])
                           : qEnvironmentVariableIsSet("VEKSS_SHOT_FOLDER")
                               ? qEnvironmentVariable("VEKSS_SHOT_FOLDER")
                               : vekss::testing::sampleFolder();
    const QString scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? QStringLiteral("-x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                              : QStringLiteral("-x1");
    // Thumbnails of this run only, made afresh.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    CaptureBrowserDialog dialog(vekss::testing::commonArchive());
    dialog.move(0, 0);
    dialog.setFolder(folder.toStdString());
    dialog.show();
    auto* list = dialog.findChild<CaptureListView*>(CaptureBrowserControls::List.objectName());
    if (!QTest::qWaitFor([list] { return list->count() > 0; }, 120000)) {
        qFatal("the folder gave no lines");
    }
    list->setFocus();
    list->setCurrentRow(1);
    waitForThumbnails(list);
    shoot(QStringLiteral("thumbnails-list%1.png").arg(scale));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    waitForThumbnails(list);
    shoot(QStringLiteral("thumbnails-list-middle%1.png").arg(scale));
    dialog.findChild<QCheckBox*>(CaptureBrowserControls::Grid.objectName())->click();
    list->scrollToTop();
    waitForThumbnails(list);
    shoot(QStringLiteral("thumbnails-grid%1.png").arg(scale));
    dialog.resize(dialog.size() * 5 / 4);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    waitForThumbnails(list);
    shoot(QStringLiteral("thumbnails-grid-larger-middle%1.png").arg(scale));
    // Leave the settings as they were for the next run.
    dialog.findChild<QCheckBox*>(CaptureBrowserControls::Grid.objectName())->click();
    dialog.resize(CaptureBrowserDialog::kDefaultSize);
    dialog.reject();
    return 0;
}
