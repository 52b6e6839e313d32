// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the editor view and the help for a look by eye; run under an X server (see
// scripts/view-shots.sh). Not a test: it only drives the windows.
#include "ModalDriver.h"
#include "Shots.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "ui/app/AppController.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/frames/FrameChooserControls.h"
#include "ui/frames/FrameChooserDialog.h"
#include "ui/help/HelpLauncher.h"
#include "ui/help/HelpWindow.h"
#include "ui/open/CaptureBrowserDialog.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace vekss;
using vekss::testing::shoot;
using vekss::testing::whenModal;

namespace {

void mouse(EditorView* view, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    QWidget* viewport = view->viewport();
    QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Fills the picture with one colour, keeping its capture record.
void paintPicture(AppController& app, EditorView* view, std::uint32_t colour) {
    RasterImage& image = *app.context().currentCanvas()->image();
    fillRect(image, {0, 0, image.width(), image.height()}, colour);
    view->viewport()->update();
}

void closeHelp() {
    if (HelpWindow* help = HelpLauncher::window()) {
        help->close();
    }
}

} // namespace

int main(int argc, char** argv) {
    AppController::useJapaneseDates();
    QApplication application(argc, argv);
    vekss::testing::takeShotFolder(argc, argv);
    const QString& samples = vekss::testing::sampleFolder();
    AppController app;

    whenModal<CaptureBrowserDialog>([](CaptureBrowserDialog* browser) {
        QTest::qWait(1500);
        browser->accept();
    });
    if (!app.initInstance(
            {QStringLiteral("vekssedit"), samples + QStringLiteral("Ranch1_0001.png")})) {
        return 1;
    }
    MainWindow* frame = app.mainWindow();
    EditorView* view = frame->view();
    frame->move(0, 0);
    frame->resize(720, 520);
    QTest::qWait(500);

    // A frame held by the mouse: half photo, half frame.
    whenModal<FrameChooserDialog>([](FrameChooserDialog* dialog) {
        dialog->findChild<QListWidget*>(FrameChooserControls::List.objectName())->setCurrentRow(0);
        dialog->findChild<QPushButton*>(FrameChooserControls::Ok.objectName())->click();
    });
    frame->runCommand(CommandId::FrameOn);
    shoot(QStringLiteral("1-frame-placed.png"));
    mouse(view, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, {210, 150}, Qt::LeftButton);
    shoot(QStringLiteral("2-frame-being-moved.png"));
    paintPicture(app, view, 0x00F0F0F0u);
    shoot(QStringLiteral("3-frame-being-moved-light-photo.png"));
    mouse(view, QEvent::MouseButtonRelease, {210, 150}, Qt::NoButton);
    frame->runCommand(CommandId::FrameOff);

    // The selection outline on a dark and on a light picture.
    for (const auto& [colour, name] : {std::pair{0x00100808u, "4-selection-dark.png"},
                                       std::pair{0x00F8F8F8u, "5-selection-light.png"}}) {
        paintPicture(app, view, colour);
        mouse(view, QEvent::MouseButtonPress, {60, 50}, Qt::LeftButton);
        mouse(view, QEvent::MouseMove, {200, 120}, Qt::LeftButton);
        mouse(view, QEvent::MouseMove, {330, 210}, Qt::LeftButton);
        mouse(view, QEvent::MouseButtonRelease, {330, 210}, Qt::NoButton);
        shoot(QString::fromLatin1(name));
    }

    // Zoomed in to exact squares, fitted to the window, and a small picture centred.
    frame->runCommand(CommandId::ClearSelection);
    {
        // A checker of single pixels, to see each become a square.
        RasterImage& image = *app.context().currentCanvas()->image();
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                fillRect(image, {x, y, x + 1, y + 1}, (x + y) % 2 == 0 ? 0x00202020u : 0x0040C0F0u);
            }
        }
    }
    frame->runCommand(CommandId::Zoom800);
    shoot(QStringLiteral("7-zoom-800.png"));
    frame->runCommand(CommandId::ZoomFit);
    shoot(QStringLiteral("8-zoom-fit.png"));
    frame->runCommand(CommandId::Zoom100);
    shoot(QStringLiteral("9-zoom-100-centred.png"));

    // 目次 from the menu.
    frame->commandAction(CommandId::Help)->trigger();
    shoot(QStringLiteral("6-help-contents.png"));
    closeHelp();
    return app.exitInstance(0);
}
