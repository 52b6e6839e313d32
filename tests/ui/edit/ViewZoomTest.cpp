// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSuite.h"
#include "document/WorkingImage.h"
#include "image/PixelDrawing.h"
#include "ui/app/AppContext.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/ZoomBar.h"
#include "ui/edit/ZoomBarControls.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace vekss;

// Drives the zoom bar, the zoom commands and the mouse wheel, and checks that they all act on the
// one zoom factor in the view's model. A change made at one end is read back at the others: a
// command must show in the combo box, and a choice in the combo box must tick its command. Each
// test expects to start with no capture open, checks that state first, then opens a blank one of
// the size it needs.
class ViewZoomTest : public vekss::testing::AppSuite {
    Q_OBJECT

private Q_SLOTS:
    void zoomBarAndZoomCommandsAgree() {
        QComboBox* combo =
            frame()->zoomBar()->findChild<QComboBox*>(ZoomBarControls::Zoom.objectName());
        QVERIFY(combo != nullptr);
        QCOMPARE(combo->count(), 10);
        QCOMPARE(combo->itemText(0), QStringLiteral("25%"));
        QCOMPARE(combo->itemText(8), QStringLiteral("800%"));
        QCOMPARE(combo->itemText(9), QStringLiteral("ウィンドウに合わせる"));
        QCOMPARE(combo->currentText(), QStringLiteral("100%"));

        // Before a capture there is nothing to zoom: the commands and the bar wait.
        QVERIFY(!combo->isEnabled() && !frame()->zoomBar()->isEnabled());
        action(CommandId::Zoom75)->trigger();
        QCOMPARE(frame()->view()->model().zoom(), 1.0f);

        app_.openBlankCapture();
        QVERIFY(frame()->zoomBar()->isEnabled());
        action(CommandId::Zoom75)->trigger(); // menu → view → bar
        QCOMPARE(frame()->view()->model().zoom(), 0.75f);
        QCOMPARE(combo->currentText(), QStringLiteral("75%"));
        QVERIFY(action(CommandId::Zoom75)->isChecked());
        // 360 by 204 is three quarters of 480 by 272: the scroll area follows the zoomed size, not
        // the picture's own.
        QCOMPARE(frame()->view()->model().scrollSize(), (ViewPoint{360, 204}));

        combo->setCurrentIndex(0); // bar → view, as the user's choice does
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it by hand.
        combo->activated(0);
        frame()->updateCommandStates();
        QCOMPARE(frame()->view()->model().zoom(), 0.25f);
        QVERIFY(action(CommandId::Zoom25)->isChecked() && !action(CommandId::Zoom75)->isChecked());

        // The zoom in force, chosen again, still brings the bar back in line.
        combo->setCurrentIndex(3);
        // The index set just above moved the bar alone, so the view is still at 25%. The command
        // changes no zoom, yet must reset the bar's text.
        action(CommandId::Zoom25)->trigger();
        QCOMPARE(combo->currentText(), QStringLiteral("25%"));

        frame()->zoomBar()->selectZoom(60); // not offered: nothing changes
        QCOMPARE(combo->currentText(), QStringLiteral("25%"));
    }

    void viewShowsTheBackgroundThenThePicture() {
        EditorView* view = frame()->view();
        const QColor base = view->palette().color(QPalette::Base);
        QImage shot = view->viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(10, 10), base);

        app_.openBlankCapture(100, 80);
        // Red sits in the lowest byte: 0x00204060 is blue 0x20, green 0x40, red 0x60, hence the
        // reversed order in the QColor below. Three different values make swapped channels show.
        fillRect(*app_.context().currentCanvas()->image(), {0, 0, 100, 80}, 0x00204060u);
        view->viewport()->repaint();
        shot = view->viewport()->grab().toImage();
        // A picture smaller than the view sits in its middle, background all around.
        const QPoint middle(shot.width() / 2, shot.height() / 2);
        // The picture reaches 50 pixels either side of the middle and 40 above and below, so
        // offsets of 45 and 35 land inside it, while 60 across or 50 down land on the background.
        QCOMPARE(shot.pixelColor(middle), QColor(0x60, 0x40, 0x20));
        QCOMPARE(shot.pixelColor(middle + QPoint(45, 35)), QColor(0x60, 0x40, 0x20));
        QCOMPARE(shot.pixelColor(middle - QPoint(45, 35)), QColor(0x60, 0x40, 0x20));
        QCOMPARE(shot.pixelColor(middle + QPoint(60, 0)), base);
        QCOMPARE(shot.pixelColor(middle - QPoint(60, 0)), base);
        QCOMPARE(shot.pixelColor(middle + QPoint(0, 50)), base);
        QCOMPARE(shot.pixelColor(middle - QPoint(0, 50)), base);
        QCOMPARE(shot.pixelColor(0, 0), base);
    }

    void wheelZoomsWithCtrlAndScrollsSidewaysWithShift() {
        EditorView* view = frame()->view();
        // Sends one wheel event straight to the viewport, so its effect can be read as soon as the
        // call returns. Only the vertical angle delta is set; 120 is one notch of an ordinary
        // wheel.
        const auto turn = [view](int delta, Qt::KeyboardModifiers modifiers) {
            const QPointF at(20, 20);
            QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view->viewport(), &event);
        };
        turn(-120, Qt::ControlModifier); // no picture: nothing to zoom
        QCOMPARE(view->model().zoom(), 1.0f);

        app_.openBlankCapture(3000, 2000);
        QComboBox* combo =
            frame()->zoomBar()->findChild<QComboBox*>(ZoomBarControls::Zoom.objectName());
        // The last value repeats because 25% is the lowest stop: a further notch must leave the
        // zoom there.
        const float down[] = {0.75f, 0.5f, 0.25f, 0.25f};
        for (const float zoom : down) {
            turn(-120, Qt::ControlModifier);
            QCOMPARE(view->model().zoom(), zoom);
        }
        QCOMPARE(combo->currentText(), QStringLiteral("25%"));
        turn(120, Qt::ControlModifier);
        QCOMPARE(view->model().zoom(), 0.5f);
        QCOMPARE(combo->currentText(), QStringLiteral("50%"));
        turn(120, Qt::ControlModifier);
        turn(120, Qt::ControlModifier);
        QCOMPARE(view->model().zoom(), 1.0f);

        QScrollBar* across = view->horizontalScrollBar();
        QScrollBar* down_ = view->verticalScrollBar();
        QCOMPARE(across->value(), 0);
        // Shift turns the same vertical delta into sideways movement, so the vertical bar must
        // stay at 0.
        turn(-120, Qt::ShiftModifier);
        QVERIFY(across->value() > 0);
        QCOMPARE(down_->value(), 0);
        const int right = across->value();
        turn(120, Qt::ShiftModifier);
        QVERIFY(across->value() < right);
        turn(-120, Qt::NoModifier); // the plain wheel still scrolls down
        QVERIFY(down_->value() > 0);
    }
};

QTEST_MAIN(ViewZoomTest)
#include "ViewZoomTest.moc"
