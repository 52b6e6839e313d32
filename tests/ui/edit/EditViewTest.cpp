// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSuite.h"
#include "DialogControls.h"
#include "ModalDriver.h"
#include "core/CaptureImage.h"
#include "core/CaptureRecord.h"
#include "document/WorkingImage.h"
#include "image/PixelDrawing.h"
#include "ui/app/AppController.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/FreeReductionControls.h"
#include "ui/edit/FreeReductionDialog.h"
#include "ui/edit/PictureDocument.h"
#include "ui/edit/SelectionRatioControls.h"
#include "ui/edit/SelectionRatioDialog.h"
#include "ui/edit/ZoomBar.h"
#include "ui/help/HelpLauncher.h"
#include "ui/help/HelpWindow.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <functional>
#include <memory>

using namespace vekss;
using vekss::testing::control;
using vekss::testing::sampleFolder;
using vekss::testing::whenModal;

// Drives a real editor window through synthetic mouse, key, menu and dialog input and checks the
// outcome in the model, the commands, the status panes and the exported files. Qt Test runs the
// private slots one after another, with init() giving the view the focus before each. A test opens
// a picture through app_, draws with the mouse helpers and then starts commands by key, by menu or
// through the frame. Handlers for menus and modal dialogs have to be armed before the action that
// opens them. Some tests also run the command-line program and compare its export byte for byte
// with the window's.
class EditViewTest : public vekss::testing::AppSuite {
    Q_OBJECT

private:
    EditorView* view() const { return frame()->view(); }
    // Finds the label by its object name, so pane(158) reads "pane158". The result is dereferenced
    // at once, so the id has to belong to an existing label.
    QString pane(int id) const {
        return frame()->findChild<QLabel*>(QStringLiteral("pane%1").arg(id))->text();
    }
    QString zoomBarText() const { return frame()->zoomBar()->comboBox()->currentText(); }
    // Needs an open picture, since the current image is dereferenced without a check. The size is
    // in picture pixels and does not change with the zoom.
    QSize pictureSize() const {
        return {app_.context().currentImage()->width(), app_.context().currentImage()->height()};
    }

    // The picture's top-left corner in the viewport: a picture smaller than the view is
    // centred. The tests' points are measured from it.
    QPoint pictureCorner() const {
        const ViewPoint at = view()->model().centreOffset();
        // The offset counts device pixels while mouse events use logical ones. Rounding up keeps
        // the corner inside the picture: an offset of 101 at ratio 2 gives 51, whereas 50 would be
        // device pixel 100, just outside.
        const qreal ratio = view()->devicePixelRatioF();
        return {static_cast<int>(std::ceil(at.x / ratio)),
                static_cast<int>(std::ceil(at.y / ratio))};
    }

    // Sends the event straight to the viewport, so its handler has run when this returns.
    // Positions are logical pixels from the picture's corner as displayed, so they match picture
    // coordinates only at 100 % and unscrolled.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* viewport = view()->viewport();
        // Shifted before the event is built, because both the local and the global position are
        // derived from it.
        pos += pictureCorner();
        QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void press(QPoint pos) { mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton); }
    // A move has no button that caused it, so the held button goes into the button state alone.
    // With down false the move is a plain hover.
    void moveTo(QPoint pos, bool down = true) {
        mouse(QEvent::MouseMove, pos, Qt::NoButton, down ? Qt::LeftButton : Qt::NoButton);
    }
    // The button state describes the moment after the event, so the left button is the cause but
    // no longer counts as held.
    void release(QPoint pos) {
        mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    }
    // Passes through the midpoint, so the view sees motion before the final position: (10, 10) to
    // (300, 200) goes by way of (155, 105). Nothing here waits for the event loop, so updates left
    // for idle time may still be pending afterwards.
    void drag(QPoint from, QPoint to) {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
    }

    // Opens the selection menu at pos and runs with it while it is shown; the menu is closed
    // afterwards unless with triggered an item.
    void withContextMenu(QPoint pos, const std::function<void(QMenu*)>& with) {
        bool shown = false;
        // Queued before the event is sent, because shown is tested as soon as sendEvent returns.
        // The timer can fire in time only if the menu runs its own event loop inside that call.
        QTimer::singleShot(0, [&] {
            // A failed check in this lambda leaves the lambda alone. shown then stays false, and
            // the check at the end stops the helper as well.
            QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            shown = true;
            with(menu);
            // Also reached when a check inside with fails, since that returns from with only.
            // Closing the menu here lets the blocked sendEvent return.
            if (menu->isVisible()) {
                menu->close();
            }
        });
        QWidget* viewport = view()->viewport();
        pos += pictureCorner();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
        QApplication::sendEvent(viewport, &event);
        QVERIFY(shown);
    }

    // A key of the main window's table, pressed while the view has the focus.
    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // Shortcuts are matched against the active window, so it must be active before the key is
        // sent. The waits here can run the event loop and with it pending idle updates; a test
        // that must avoid that sends the key itself.
        frame()->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == frame());
        view()->setFocus();
        QTRY_VERIFY(view()->hasFocus());
        QTest::keyClick(view(), key, modifiers);
    }

    // Call it before the command that asks, once for each expected box. The string behind text is
    // written when the box appears, so it has to live until then, and the box must have the given
    // button.
    static void answerNextMessageBox(QMessageBox::StandardButton button, QString* text = nullptr) {
        whenModal<QMessageBox>([button, text](QMessageBox* box) {
            if (text != nullptr) {
                *text = box->text();
            }
            box->button(button)->click();
        });
    }

private Q_SLOTS:
    void initTestCase() {
        // This slot hides the base class's one of the same name, so the shared setup has to be
        // called explicitly, and before anything that builds on it.
        AppSuite::initTestCase();
        provideHelpPages(QStringLiteral(VEKSS_HELP_SOURCE "/index.html"));
    }

    // The window active and the view with the focus, as the user finds them.
    void init() {
        AppSuite::init();
        // A failed check in the base init returns from that function only. Without this test the
        // code below would go on to use a frame that may not be ready.
        if (QTest::currentTestFailed()) {
            return;
        }
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        view()->setFocus();
        QTRY_VERIFY(view()->hasFocus());
    }

    void dragDrawsMovesAndReports() {
        app_.openBlankCapture(1000, 800);
        QVERIFY(!action(CommandId::Trim)->isEnabled());
        drag({100, 50}, {300, 150});
        EditorViewModel& model = view()->model();
        QCOMPARE(model.selectionState(), SelectionState::Present);
        // The rectangle holds left, top, right and bottom. Right and bottom are exclusive, so this
        // one is 300 - 100 = 200 wide and 150 - 50 = 100 high.
        QCOMPARE(model.selection(), (Rect{100, 50, 300, 150}));
        QCOMPARE(pane(158), QStringLiteral("座標(300,150) 開始(100,50)-終点(300,150)"));
        // The commands follow without a menu being opened.
        QTRY_VERIFY(action(CommandId::Trim)->isEnabled());
        QVERIFY(action(CommandId::ClearSelection)->isEnabled());

        // A hover with no button held changes the pointer shape and the first coordinate pair in
        // the pane, while the start and end points stay those of the selection.
        moveTo({150, 100}, false);
        QCOMPARE(view()->viewport()->cursor().shape(), Qt::SizeAllCursor);
        QCOMPARE(pane(158), QStringLiteral("座標(150,100) 開始(100,50)-終点(300,150)"));
        // Pressing inside the selection moves it instead of drawing a new one. The pointer travels
        // (100, 20), so left 100 becomes 200 and top 50 becomes 70, with the size kept.
        drag({150, 100}, {250, 120});
        QCOMPARE(model.selection(), (Rect{200, 70, 400, 170}));
        moveTo({20, 20}, false);
        QCOMPARE(view()->viewport()->cursor().shape(), Qt::ArrowCursor);

        // Towards the upper left, and too small.
        drag({300, 200}, {150, 120});
        // The corners are put in order whatever the drawing direction, so the release point (150,
        // 120) becomes left and top.
        QCOMPARE(model.selection(), (Rect{150, 120, 300, 200}));
        // Starts on the exclusive lower right corner of the selection, which counts as outside, so
        // a new rectangle is begun. At 50 × 10 it is too small to keep, and the earlier selection
        // is not brought back.
        drag({300, 200}, {250, 190});
        QCOMPARE(model.selectionState(), SelectionState::None);
        QTRY_VERIFY(!action(CommandId::Trim)->isEnabled());
    }

    void spaceBarPans() {
        app_.openBlankCapture(1920, 1088);
        frame()->runCommand(CommandId::Zoom50); // 50 %
        // Leaves a rectangle half drawn, with the button still down, when the space bar goes down.
        press({100, 100});
        moveTo({200, 150});
        QTest::keyPress(view(), Qt::Key_Space);
        QCOMPARE(view()->model().selectionState(),
                 SelectionState::None); // the rectangle being drawn is dropped
        // Letting go of the button after the rectangle was dropped must not end the pan mode: the
        // pane and the open hand still show it.
        release({200, 150});
        QCOMPARE(pane(163), QStringLiteral("SPACE"));
        QCOMPARE(view()->viewport()->cursor().shape(), Qt::OpenHandCursor);

        QScrollBar* horizontal = view()->horizontalScrollBar();
        // The scroll values checked below are absolute, so the view has to start at the left edge.
        QCOMPARE(horizontal->value(), 0);
        press({200, 100});
        // Moving the pointer left pulls the picture along and raises the scroll value. Scroll
        // values count picture pixels, so 10 pointer pixels at 50 % are 10 / 0.5 = 20.
        moveTo({190, 100});
        QCOMPARE(horizontal->value(), 20); // twice the pointer's way at 50 %
        moveTo({180, 100});
        QCOMPARE(horizontal->value(), 40);
        release({180, 100});
        QTest::keyRelease(view(), Qt::Key_Space);
        // Polled rather than compared at once, because the end of the pan may come only after the
        // event loop has run.
        QTRY_COMPARE(pane(163), QString());
        QCOMPARE(view()->model().panState(), PanState::Off);
        // The pointer shape is checked after a fresh hover, which lets the view choose it again
        // for the normal mode.
        moveTo({180, 100}, false);
        QCOMPARE(view()->viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    void spaceHeldThroughKeyRepeatKeepsPanning() {
        // A held key repeats as release and press pairs; after pointer motion they come
        // without the auto-repeat mark, with motion between them.
        app_.openBlankCapture(1920, 1088);
        // At 100 % one pointer pixel scrolls one picture pixel, which makes the expected value
        // below simply the distance travelled.
        QScrollBar* horizontal = view()->horizontalScrollBar();
        QTest::keyPress(view(), Qt::Key_Space);
        press({300, 100});
        int x = 300;
        for (int repeat = 0; repeat < 3; ++repeat) {
            // Three moves of 10 in each of three rounds take x from 300 to 210, so 90 is expected.
            // The move between key release and key press has to pan too; without it the total
            // would be 60.
            moveTo({x -= 10, 100});
            QTest::keyRelease(view(), Qt::Key_Space);
            moveTo({x -= 10, 100});
            QTest::keyPress(view(), Qt::Key_Space);
            moveTo({x -= 10, 100});
        }
        QCOMPARE(horizontal->value(), 300 - x);
        QCOMPARE(pane(163), QStringLiteral("SPACE"));
        QCOMPARE(view()->model().panState(), PanState::Panning);

        // The real release ends the pan: later moves with the button held move nothing.
        QTest::keyRelease(view(), Qt::Key_Space);
        // No key press follows this time, so the release takes effect once the event loop has run.
        QTRY_COMPARE(pane(163), QString());
        QCOMPARE(view()->model().panState(), PanState::Off);
        const int scrolled = horizontal->value();
        moveTo({x - 10, 100});
        QCOMPARE(horizontal->value(), scrolled);
        release({x - 10, 100});
    }

    void selectionMenuOffersWhatFits() {
        app_.openBlankCapture(1000, 800);
        drag({100, 50}, {300, 150});
        frame()->runCommand(CommandId::Zoom50); // 50 %: the selection is at (50, 25)-(150, 75)
        QCOMPARE(zoomBarText(), QStringLiteral("50%"));
        // No menu away from the selection.
        bool opened = false;
        bool looked = false;
        // Closes a popup if one does appear, so that a menu running its own loop cannot block the
        // sendEvent below for good.
        QTimer::singleShot(50, [&opened, &looked] {
            if (QApplication::activePopupWidget() != nullptr) {
                opened = true;
                QApplication::activePopupWidget()->close();
            }
            looked = true;
        });
        // This position is in plain viewport coordinates, without the shift by the picture's
        // corner that withContextMenu adds.
        QContextMenuEvent event(QContextMenuEvent::Mouse, {200, 200},
                                view()->viewport()->mapToGlobal(QPoint(200, 200)));
        QApplication::sendEvent(view()->viewport(), &event);
        // The check for no menu means something only after the timer has looked. Waiting also
        // keeps the two captured locals alive until then.
        QTRY_VERIFY(looked);
        QVERIFY(!opened);
        // The centre of the selection as displayed: halfway between (50, 25) and (150, 75). In
        // picture pixels that is (200, 100).
        withContextMenu({100, 50}, [this](QMenu* menu) {
            QCOMPARE(menu->objectName(), QStringLiteral("selectionMenu"));
            // An item missing from the menu counts as disabled, so the loops below would accept
            // either for the sizes that do not fit.
            auto enabled = [menu](CommandId id) {
                auto* item =
                    menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(commandNumber(id)));
                return item != nullptr && item->isEnabled();
            };
            QVERIFY(enabled(CommandId::Trim) && enabled(CommandId::ClearSelection));
            // The fixed-size commands are numbered consecutively. Index 3 is 1024 × 768, whose
            // width no longer fits into 1000, so the items from there on are off.
            for (int i = 0; i < 13; ++i) {
                QCOMPARE(enabled(nthCommand(CommandId::FixedSize480x272, i)),
                         i < 3); // up to 800 × 600
            }
            for (int i = 0; i < 7; ++i) {
                QCOMPARE(enabled(nthCommand(CommandId::PresetTrim480x272, i)),
                         i < 2); // smaller than the picture
            }
            // The menu bar's items agree.
            for (int i = 0; i < 13; ++i) {
                QCOMPARE(action(nthCommand(CommandId::FixedSize480x272, i))->isEnabled(), i < 3);
            }
            // Triggered from within the open menu, so the trim runs before withContextMenu returns
            // and the results can be compared right after it.
            menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(commandNumber(CommandId::Trim)))
                ->trigger();
        });
        // The trim works in picture pixels: the result is 200 × 100 although the selection covered
        // 100 × 50 on screen at 50 %.
        QCOMPARE(pictureSize(), QSize(200, 100));
        // A trim goes back to 100 %, unlike an undo, which leaves the chosen zoom alone.
        QCOMPARE(view()->model().zoom(), 1.0f);
        QCOMPARE(zoomBarText(), QStringLiteral("100%"));
        QCOMPARE(view()->model().selectionState(), SelectionState::None);
        QVERIFY(action(CommandId::Undo)->isEnabled());
    }

    void fixedSizeAndPresetTrim() {
        app_.openBlankCapture(1024, 768);
        frame()->runCommand(
            nthCommand(CommandId::FixedSize480x272, 3)); // 1024 × 768: the whole picture
        // A fixed size equal to the picture is still allowed. A preset trim to the picture's own
        // size is not, as the end of this test shows.
        QCOMPARE(view()->model().selection(), (Rect{0, 0, 1024, 768}));
        frame()->runCommand(CommandId::ClearSelection);
        QCOMPARE(view()->model().selectionState(), SelectionState::None);

        // From (500, 100) a width of 800 would end at 1300, beyond 1024, while the height ends at
        // 700 and fits. The start would have to move left to 224 or less, hence the question.
        view()->model().select({500, 100, 700, 300});
        // The selection was set in the model directly, without mouse events, so the commands are
        // brought up to date by hand.
        frame()->updateCommandStates();
        QString asked;
        answerNextMessageBox(QMessageBox::No, &asked);
        frame()->runCommand(nthCommand(CommandId::PresetTrim480x272, 1)); // 800 × 600
        QCOMPARE(asked,
                 QStringLiteral("現在の選択範囲の左上から800x600のサイズには切り取れません。\n"
                                "切り取る開始位置を調整して切り取りますが、よろしいですか？"));
        // Answering No must leave both the picture and the selection as they were, so the same
        // command can be tried again below.
        QCOMPARE(pictureSize(), QSize(1024, 768));
        QCOMPARE(view()->model().selectionState(), SelectionState::Present);
        answerNextMessageBox(QMessageBox::Yes);
        frame()->runCommand(nthCommand(CommandId::PresetTrim480x272, 1));
        QCOMPARE(pictureSize(), QSize(800, 600));
        QVERIFY(!action(nthCommand(CommandId::PresetTrim480x272, 1))->isEnabled());
    }

    void reductionsAskAndUndoKeepsTheZoom() {
        app_.openBlankCapture(480, 272);
        QVERIFY(action(CommandId::Reduce25)->isEnabled());
        QString asked;
        answerNextMessageBox(QMessageBox::No, &asked);
        frame()->runCommand(CommandId::Reduce25);
        QCOMPARE(asked, QStringLiteral("25% の縮小を行います。\nよろしいですか？"));
        QCOMPARE(pictureSize(), QSize(480, 272));
        answerNextMessageBox(QMessageBox::Yes);
        frame()->runCommand(CommandId::Reduce25);
        // A quarter of each side: 480 / 4 = 120 and 272 / 4 = 68.
        QCOMPARE(pictureSize(), QSize(120, 68));
        // Covers 25, 50 and 75 %, which follow one another in the command table. All three are off
        // at 120 × 68, while the free reduction stays on.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!action(nthCommand(CommandId::Reduce25, i))->isEnabled());
        }
        QVERIFY(action(CommandId::FreeReduce)->isEnabled());

        // Chosen after the reduction, so the undo below would show it if the zoom were stored with
        // the edit and restored.
        frame()->runCommand(CommandId::Zoom75); // 75 %
        shortcut(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pictureSize(), QSize(480, 272));
        QCOMPARE(view()->model().zoom(), 0.75f);
        QCOMPARE(zoomBarText(), QStringLiteral("75%"));
        // The scroll area follows the restored picture at the kept zoom: 480 × 0.75 = 360 and 272
        // × 0.75 = 204.
        QCOMPARE(view()->model().scrollSize(), (ViewPoint{360, 204}));
        shortcut(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(pictureSize(), QSize(120, 68));
        QVERIFY(!action(CommandId::Redo)->isEnabled());
    }

    void freeReductionTakesOnlyTheRange() {
        app_.openBlankCapture(480, 272);
        QString refusal;
        // The handler does not run at all if the dialog never opens, and its checks would then be
        // skipped without a failure. This flag makes that case fail.
        bool sawDialog = false;
        whenModal<FreeReductionDialog>([&](FreeReductionDialog* dialog) {
            sawDialog = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("縮小サイズ設定"));
            auto* label = dialog->findChild<QLabel*>(FreeReductionControls::Range.objectName());
            QCOMPARE(label->text(), QStringLiteral("縮小サイズを決めてください ( 20 – 100 % )"));
            // The size the picture will have follows what is typed.
            auto* result = dialog->findChild<QLabel*>(QStringLiteral("result"));
            QVERIFY(result != nullptr);
            QCOMPARE(result->text(), QStringLiteral("→ 480 × 272"));
            auto* ok = dialog->findChild<QPushButton*>(FreeReductionControls::Ok.objectName());
            QLineEdit* edit =
                dialog->findChild<QLineEdit*>(FreeReductionControls::Edit.objectName());
            QVERIFY(edit != nullptr &&
                    dialog->findChild<QWidget*>(FreeReductionControls::Spin.objectName()));
            QCOMPARE(edit->text(), QStringLiteral("100"));
            QVERIFY(ok->isEnabled());
            // A screen reader can name every control.
            for (const DialogControl& id :
                 {FreeReductionControls::Range, FreeReductionControls::Spin,
                  FreeReductionControls::Edit, FreeReductionControls::Ok,
                  FreeReductionControls::Cancel}) {
                QAccessibleInterface* control = QAccessible::queryAccessibleInterface(
                    dialog->findChild<QWidget*>(id.objectName()));
                QVERIFY2(control != nullptr && !control->text(QAccessible::Name).isEmpty(),
                         id.name);
            }
            // Tries both limits from either side: 20 is accepted, 19 and 101 are not, and neither
            // is an empty field. 50 comes last because the result label and the arrow key below
            // start from it.
            const std::pair<const char*, bool> typed[] = {
                {"19", false}, {"101", false}, {"20", true}, {"", false}, {"50", true}};
            for (const auto& [text, enabled] : typed) {
                // The typed text replaces the selected old value instead of being added to it.
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(text));
                // Typing an empty string sends no key, so Backspace is needed to clear the
                // selected text.
                if (text[0] == '\0') {
                    QTest::keyClick(edit, Qt::Key_Backspace);
                }
                QCOMPARE(ok->isEnabled(), enabled);
            }
            QCOMPARE(result->text(), QStringLiteral("→ 240 × 136"));
            QTest::keyClick(edit, Qt::Key_Up); // the arrows step it
            QCOMPARE(edit->text(), QStringLiteral("51"));
            edit->setText(QStringLiteral("19"));
            answerNextMessageBox(QMessageBox::Ok, &refusal);
            // Called directly because OK is disabled at 19 and a click would do nothing. The
            // dialog therefore has to check the range again itself; the box it shows is answered
            // by the handler armed just before.
            dialog->accept(); // refused, stays open
            QVERIFY(dialog->isVisible());
            edit->setText(QStringLiteral("50"));
            // A value within the range is confirmed with a question of its own, so its answer has
            // to be armed before OK is clicked.
            answerNextMessageBox(QMessageBox::Yes);
            ok->click();
        });
        frame()->runCommand(CommandId::FreeReduce);
        QVERIFY(sawDialog);
        QCOMPARE(refusal, QStringLiteral("20 ～ 100 の値を設定してください"));
        QCOMPARE(pictureSize(), QSize(240, 136));
    }

    void freeReductionHelpAndCancel() {
        app_.openBlankCapture(480, 272);
        // Emptied first, so that the check after the command sees only what this test caused.
        recorder_.urls.clear();
        QString shownTopic;
        whenModal<FreeReductionDialog>([&shownTopic](FreeReductionDialog* dialog) {
            QLineEdit* edit =
                dialog->findChild<QLineEdit*>(FreeReductionControls::Edit.objectName());
            edit->setFocus();
            // The key goes to the window the window system has focused: on Wayland that
            // comes from the compositor, after the dialog shows.
            QTRY_VERIFY(edit->hasFocus() &&
                        QGuiApplication::focusWindow() == dialog->windowHandle());
            QTest::keyClick(edit, Qt::Key_F1);
            // The program's own help window shows the topic while the dialog is open.
            QTRY_VERIFY(HelpLauncher::window() != nullptr);
            // Copied out while the dialog is still open; the comparison waits until the command
            // has returned.
            shownTopic = HelpLauncher::window()->currentPage().fragment();
            dialog->findChild<QPushButton*>(FreeReductionControls::Cancel.objectName())->click();
        });
        frame()->runCommand(CommandId::FreeReduce);
        QVERIFY(recorder_.urls.isEmpty());
        QCOMPARE(shownTopic, QStringLiteral("ctx-%1").arg(FreeReductionControls::DialogHelp));
        QCOMPARE(pictureSize(), QSize(480, 272));
        // Cancelling has to leave no undo step behind, which the unchanged size alone would not
        // prove.
        QVERIFY(!app_.context().workingImage()->canUndo());
    }

    void windowEditsExportAsTheCommandLineDoes() {
        app_.openSample(QStringLiteral("◆Ranch1"));
        QCOMPARE(pictureSize(), QSize(480, 272));

        drag({10, 10}, {300, 200});
        shortcut(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(pictureSize(), QSize(290, 190));
        answerNextMessageBox(QMessageBox::Yes);
        // The 75 % reduction of 290 × 190 gives 217 × 142; the halves of 217.5 and 142.5 are
        // dropped.
        frame()->runCommand(nthCommand(CommandId::Reduce25, 2)); // 75 %
        frame()->runCommand(CommandId::Undo);
        frame()->runCommand(CommandId::Redo);
        const QString fromWindow = out_.path() + QStringLiteral("/window.png");
        QVERIFY(frame()->document()->onSaveDocument(fromWindow.toStdString()));

        const QString fromCli = out_.path() + QStringLiteral("/cli.png");
        QProcess cli;
        // The same steps as in the window. --trim takes left, top, width and height, so the drag
        // from (10, 10) to (300, 200) is written as 10,10,290,190.
        cli.start(QStringLiteral(VEKSS_CLI),
                  {QStringLiteral("export"), sampleFolder() + QStringLiteral("Ranch1_0001.png"),
                   QStringLiteral("--trim"), QStringLiteral("10,10,290,190"),
                   QStringLiteral("--reduce"), QStringLiteral("75"), QStringLiteral("--undo"),
                   QStringLiteral("--redo"), QStringLiteral("-o"), fromCli});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QFile a(fromWindow);
        QFile b(fromCli);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Equal bytes require the same pixels and also the same encoding, so a changed PNG setting
        // on one side fails here too.
        QCOMPARE(a.readAll(), b.readAll());
    }

    // Several edits walked back and forth in the window: the menu, the tool tip and the
    // button's name say which edit each step takes, and the export is the command line's.
    void manyUndoStepsExportAsTheCommandLineDoes() {
        app_.openSample(QStringLiteral("◆Ranch1"));
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        // Only for actions placed on the tool bar, as widgetForAction gives null for others.
        const auto buttonName = [toolBar](QAction* item) {
            return toolBar->widgetForAction(item)->accessibleName();
        };
        drag({10, 10}, {300, 200});
        shortcut(Qt::Key_X, Qt::ControlModifier);
        answerNextMessageBox(QMessageBox::Yes);
        frame()->runCommand(nthCommand(CommandId::Reduce25, 2)); // 75 %: 217 x 142
        // Drawn in the coordinates of the reduced picture; (200, 120) still lies within 217 × 142.
        drag({0, 0}, {200, 120});
        frame()->runCommand(CommandId::Trim);
        answerNextMessageBox(QMessageBox::Yes);
        frame()->runCommand(nthCommand(CommandId::Reduce25, 1)); // 50 %
        QCOMPARE(pictureSize(), QSize(100, 60));
        // Brings texts and names up to date now instead of waiting for the idle update.
        frame()->updateCommandStates();
        // The menu text carries the access key "(&U)". The tool tip and the button's name must
        // come without it.
        QCOMPARE(action(CommandId::Undo)->text(), QStringLiteral("アンドゥ (50% に縮小)(&U)"));
        QCOMPARE(action(CommandId::Undo)->toolTip(), QStringLiteral("アンドゥ (50% に縮小)"));
        QCOMPARE(buttonName(action(CommandId::Undo)), QStringLiteral("アンドゥ (50% に縮小)"));
        QCOMPARE(action(CommandId::Redo)->text(), QStringLiteral("リドゥ(&R)"));

        // Four edits were made: trim, 75 %, trim, 50 %. Three steps back leave the first trim as
        // the next undo and the 75 % reduction as the next redo.
        for (int i = 0; i < 3; ++i) {
            shortcut(Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(pictureSize(), QSize(290, 190));
        frame()->updateCommandStates();
        QCOMPARE(action(CommandId::Undo)->text(), QStringLiteral("アンドゥ (トリミング)(&U)"));
        QCOMPARE(action(CommandId::Redo)->text(), QStringLiteral("リドゥ (75% に縮小)(&R)"));
        QCOMPARE(buttonName(action(CommandId::Redo)), QStringLiteral("リドゥ (75% に縮小)"));
        frame()->runCommand(CommandId::Redo);
        QCOMPARE(pictureSize(), QSize(217, 142));
        const QString fromWindow = out_.path() + QStringLiteral("/window-steps.png");
        QVERIFY(frame()->document()->onSaveDocument(fromWindow.toStdString()));

        const QString fromCli = out_.path() + QStringLiteral("/cli-steps.png");
        QProcess cli;
        cli.start(QStringLiteral(VEKSS_CLI),
                  {QStringLiteral("export"), sampleFolder() + QStringLiteral("Ranch1_0001.png"),
                   QStringLiteral("--trim"), QStringLiteral("10,10,290,190"),
                   QStringLiteral("--reduce"), QStringLiteral("75"), QStringLiteral("--trim"),
                   QStringLiteral("0,0,200,120"), QStringLiteral("--reduce"), QStringLiteral("50"),
                   QStringLiteral("--undo"), QStringLiteral("3"), QStringLiteral("--redo"),
                   QStringLiteral("-o"), fromCli});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QFile a(fromWindow);
        QFile b(fromCli);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());

        // A new edit after the undos leaves nothing to redo, and the names go with the steps.
        answerNextMessageBox(QMessageBox::Yes);
        // After the single redo, the second trim and the 50 % reduction could still be redone.
        // This new edit discards both.
        frame()->runCommand(nthCommand(CommandId::Reduce25, 2));
        frame()->updateCommandStates();
        QVERIFY(!action(CommandId::Redo)->isEnabled());
        QCOMPARE(action(CommandId::Redo)->text(), QStringLiteral("リドゥ(&R)"));
        QCOMPARE(action(CommandId::Redo)->toolTip(), QStringLiteral("リドゥ"));
    }

    // A key pressed before the idle update that follows the mouse meets the commands as the
    // mouse left them: a fast hand, or a busy machine, hands the release and the key over in
    // one go.
    void keysStraightAfterADragMeetTheNewSelection() {
        app_.openBlankCapture(1000, 800);
        // A selection given up just before is not trimmed.
        drag({10, 10}, {200, 150});
        // Waits until Trim is enabled, so that its state is out of date once the next drag has
        // dropped the selection.
        QTRY_VERIFY(action(CommandId::Trim)->isEnabled());
        drag({400, 300}, {395, 295}); // too small to keep: no selection
        // Sent directly rather than through shortcut(), whose waits could let the idle update run
        // first and hide the case tested here.
        QTest::keyClick(view(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(pictureSize(), QSize(1000, 800));
        // A selection just drawn is.
        drag({10, 10}, {300, 200});
        // The reverse case: the last state had no selection, yet the key must already find the one
        // just drawn and trim to 300 - 10 = 290 by 200 - 10 = 190.
        QTest::keyClick(view(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(pictureSize(), QSize(290, 190));
    }

    // The zoom keys, the fit that follows the window, and exact squares at 800 %.
    void zoomKeysAndFitToWindow() {
        app_.openBlankCapture(120, 68);
        shortcut(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view()->model().zoom(), 2.0f);
        QCOMPARE(zoomBarText(), QStringLiteral("200%"));
        // The equals key zooms in just like plus, and the step after 200 % is 300 %.
        shortcut(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(view()->model().zoom(), 3.0f);
        shortcut(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view()->model().zoom(), 2.0f);
        shortcut(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(view()->model().zoom(), 1.0f);
        shortcut(Qt::Key_9, Qt::ControlModifier);
        QVERIFY(view()->model().fitsWindow());
        QCOMPARE(zoomBarText(), QStringLiteral("ウィンドウに合わせる"));
        // The fit is worked out in device pixels, so the viewport's logical size is multiplied by
        // the pixel ratio first.
        const QSize device = view()->viewport()->size() * view()->devicePixelRatioF();
        const float fit = fitZoom(120, 68, device.width(), device.height());
        // Makes sure the window is large enough for the fit to enlarge the small picture clearly,
        // so the comparison below is not met by a leftover 100 %.
        QVERIFY(fit >= 2.0f);
        QCOMPARE(view()->model().zoom(), fit);
        frame()->updateCommandStates();
        QVERIFY(action(CommandId::ZoomFit)->isChecked() &&
                !action(CommandId::Zoom100)->isChecked());
        // The fit follows the window.
        frame()->resize(frame()->size() + QSize(400, 300));
        // A resize may reach the view later, so the larger zoom is waited for.
        QTRY_VERIFY(view()->model().zoom() > fit);

        frame()->runCommand(CommandId::Zoom800);
        QVERIFY(!view()->model().fitsWindow());
        // Drawn straight into the image, behind the view's back, which is why the repaint has to
        // be forced before the grab.
        fillRect(*app_.context().currentCanvas()->image(), {0, 0, 120, 68}, 0x00FFFFFFu);
        fillRect(*app_.context().currentCanvas()->image(), {1, 1, 2, 2}, 0x00000000u);
        view()->viewport()->repaint();
        const QImage shot = view()->viewport()->grab().toImage();
        const qreal ratio = view()->devicePixelRatioF();
        // Picture pixel (1, 1) is the 8 × 8 square from client (8, 8), corner at the left.
        const ViewPoint at = view()->model().centreOffset();
        const auto shown = [&](int x, int y) {
            return shot.pixelColor(QPointF((at.x + x) / ratio, (at.y + y) / ratio).toPoint());
        };
        // The square covers 8 to 15 in both directions, so its first and last pixels are black and
        // the neighbours at 7 and 16 white. Smoothing between picture pixels would blur these
        // edges.
        QCOMPARE(shown(8, 8), QColor(Qt::black));
        QCOMPARE(shown(15, 15), QColor(Qt::black));
        QCOMPARE(shown(16, 8), QColor(Qt::white));
        QCOMPARE(shown(7, 8), QColor(Qt::white));
    }

    // A chosen shape holds while the selection is drawn, from the menu and typed.
    void selectionShapes() {
        app_.openBlankCapture(480, 272);
        frame()->updateCommandStates();
        QVERIFY(action(CommandId::RatioFree)->isChecked());
        action(CommandId::Ratio16x9)->trigger();
        drag({10, 10}, {170, 20});
        // The width leads and the height is derived: 160 × 9 / 16 = 90, so the bottom is 100
        // although the pointer stopped at 20.
        QCOMPARE(view()->model().selection(), (Rect{10, 10, 170, 100}));

        bool sawDialog = false;
        whenModal<SelectionRatioDialog>([&sawDialog](SelectionRatioDialog* dialog) {
            sawDialog = true;
            control<QSpinBox>(dialog, SelectionRatioControls::Width)->setValue(2);
            control<QSpinBox>(dialog, SelectionRatioControls::Height)->setValue(1);
            control<QPushButton>(dialog, SelectionRatioControls::Ok)->click();
        });
        frame()->runCommand(CommandId::RatioCustom);
        QVERIFY(sawDialog);
        frame()->updateCommandStates();
        QVERIFY(action(CommandId::RatioCustom)->isChecked());
        QVERIFY(!action(CommandId::Ratio16x9)->isChecked());
        drag({300, 200}, {100, 190});
        // At 2:1 a width of 200 gives a height of 100. The press point (300, 200) stays fixed and
        // the rectangle grows upwards from it, so the top is 100 and not 190.
        QCOMPARE(view()->model().selection(), (Rect{100, 100, 300, 200}));
        shortcut(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(pictureSize(), QSize(200, 100));
        // Ends with the free shape chosen, the state this test started from.
        action(CommandId::RatioFree)->trigger();
    }

    // The coordinate pane forgets the old selection or frame when the picture changes under it.
    void coordinatePaneClearsWithThePicture() {
        app_.openBlankCapture(1000, 800);
        drag({100, 50}, {300, 150});
        QVERIFY(pane(158).contains(QStringLiteral("開始(100,50)")));
        frame()->runCommand(CommandId::Trim);
        QCOMPARE(pane(158), QString());
        // The picture is now 200 × 100, and this drag stays inside it.
        drag({10, 10}, {150, 60});
        QVERIFY(!pane(158).isEmpty());
        app_.openSample(QStringLiteral("◆Ranch1"));
        QCOMPARE(pane(158), QString());
        drag({10, 10}, {150, 60});
        QVERIFY(!pane(158).isEmpty());
        answerNextMessageBox(QMessageBox::Yes);
        frame()->runCommand(nthCommand(CommandId::Reduce25, 2));
        QCOMPARE(pane(158), QString());
    }

    // The export prompt proposes the last export's folder and quality, writes a JPEG at the
    // chosen quality, and the status bar says what was done.
    void exportRemembersFolderAndQuality() {
        // The folder must exist before the prompt is given a file in it.
        QDir(out_.path()).mkpath(QStringLiteral("exports"));
        const QString folder = out_.path() + QStringLiteral("/exports");
        app_.openSample(QStringLiteral("◆Ranch1"));
        whenModal<QFileDialog>([folder](QFileDialog* prompt) {
            auto* quality = prompt->findChild<QSpinBox*>(QStringLiteral("jpegQuality"));
            QVERIFY(quality != nullptr);
            QCOMPARE(quality->accessibleName(), QStringLiteral("JPEG の品質"));
            quality->setValue(40);
            prompt->selectFile(folder + QStringLiteral("/first.jpg"));
            // accept() is protected in QFileDialog but public in QDialog. The cast makes it
            // callable, and being virtual it still runs the file dialog's own version.
            static_cast<QDialog*>(prompt)->accept();
        });
        frame()->runCommand(CommandId::SaveAs);
        QVERIFY(QFile::exists(folder + QStringLiteral("/first.jpg")));
        QCOMPARE(frame()->statusBar()->currentMessage(), QStringLiteral("出力しました: first.jpg"));

        app_.openSample(QStringLiteral("◆Ranch1"));
        QString proposed;
        int shownQuality = 0;
        whenModal<QFileDialog>([&](QFileDialog* prompt) {
            proposed = prompt->directory().absolutePath();
            shownQuality = prompt->findChild<QSpinBox*>(QStringLiteral("jpegQuality"))->value();
            // Rejected after reading the values, so first.jpg remains the file written at quality
            // 40 for the comparison below.
            prompt->reject();
        });
        frame()->runCommand(CommandId::SaveAs);
        // Compared as directories rather than as strings, so a different spelling of the same path
        // does not matter.
        QCOMPARE(QDir(proposed), QDir(folder));
        QCOMPARE(shownQuality, 40);

        // The same bytes as the command line's export at that quality.
        const QString fromCli = out_.path() + QStringLiteral("/cli40.jpg");
        QProcess cli;
        cli.start(QStringLiteral(VEKSS_CLI),
                  {QStringLiteral("export"), sampleFolder() + QStringLiteral("Ranch1_0001.png"),
                   QStringLiteral("--quality"), QStringLiteral("40"), QStringLiteral("-o"),
                   fromCli});
        QVERIFY(cli.waitForFinished(30000));
        QFile a(folder + QStringLiteral("/first.jpg"));
        QFile b(fromCli);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());
        // Both settings are written again, so that quality 40 and this test's folder are not what
        // a later prompt proposes.
        AppSettings::writeJpegQuality(100);
        AppSettings::writeExportFolder(QString());
    }

    void toolBarButtonsHaveNames() {
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        for (QAction* item : toolBar->actions()) {
            // A separator has nothing to press and therefore needs no name.
            if (item->isSeparator()) {
                continue;
            }
            // Asks the accessibility interface, as a screen reader would, so a name Qt derives
            // from the button's text counts too.
            QAccessibleInterface* button =
                QAccessible::queryAccessibleInterface(toolBar->widgetForAction(item));
            QVERIFY(button != nullptr);
            QVERIFY2(!button->text(QAccessible::Name).isEmpty(), qPrintable(item->objectName()));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EditViewTest)
#include "EditViewTest.moc"
