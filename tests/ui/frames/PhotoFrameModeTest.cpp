// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSuite.h"
#include "DialogControls.h"
#include "ModalDriver.h"
#include "archive/ArchiveHealth.h"
#include "core/CaptureRecord.h"
#include "frames/FrameMode.h"
#include "image/DibCanvas.h"
#include "png/PngImage.h"
#include "ui/app/AppController.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/frames/CommentControls.h"
#include "ui/frames/CommentDialog.h"
#include "ui/frames/FrameChooserControls.h"
#include "ui/frames/FrameChooserDialog.h"
#include "ui/help/HelpLauncher.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

using namespace vekss;
using vekss::testing::control;
using vekss::testing::sampleFolder;
using vekss::testing::whenModal;
using vekss::testing::whenPopup;

namespace {

// Exercises photo frames from the dialogs up to the saved file: choosing a frame, typing its
// comment, placing, fixing and changing it in the window, and exporting the result. Modal dialogs
// and menus hold up the call that opens them, so a handler is armed first and the command
// triggered after it; the outcome is then read from the frame state in the view's model. Comments
// use a bare line feed inside the text boxes but CR LF in the dialogs' results and the frame
// state, and the tests check both forms.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // A widget without an accessible interface yields an empty name, so the callers' isEmpty
    // checks fail with the control's name instead of crashing.
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

} // namespace

class PhotoFrameModeTest : public vekss::testing::AppSuite {
    Q_OBJECT

private:
    EditorView* view() const { return frame()->view(); }
    // A reference into the live model, so its fields change as commands run. A test that needs an
    // earlier value has to copy it first, as is done with the frame's rectangle further down.
    const PhotoFrameState& state() const { return view()->model().frameState(); }

    // Picks row in the frame dialog, optionally types a comment, and presses 選択.
    static void chooseInDialog(int row, const QString* comment = nullptr) {
        // Only arms the handler: call this before triggering FrameOn, which then runs the dialog.
        // The comment is captured as a pointer, so the caller's string must stay alive until that
        // dialog has closed.
        whenModal<FrameChooserDialog>([row, comment](FrameChooserDialog* dialog) {
            // The row comes first because the dialog keeps its OK button disabled until a usable
            // frame is selected, and click() does nothing on a disabled button.
            control<QListWidget>(dialog, FrameChooserControls::List)->setCurrentRow(row);
            // Null leaves the box as the dialog filled it, which is not the same as passing an
            // empty string to clear the comment.
            if (comment != nullptr) {
                control<QPlainTextEdit>(dialog, FrameChooserControls::Comment)
                    ->setPlainText(*comment);
            }
            control<QPushButton>(dialog, FrameChooserControls::Ok)->click();
        });
    }

    // Looks for the command's own action among those on the tool bar, so it tells whether the
    // button is there, not whether it is enabled. FrameOn and FrameOff take each other's place as
    // frame mode starts and ends.
    bool toolBarOffers(CommandId id) const {
        auto* bar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        return bar->actions().contains(action(id));
    }

private Q_SLOTS:
    // Shows the dialog without running it modally, so that the test can work its controls directly
    // and look at them between steps. The comment goes in with CR LF, is edited with bare line
    // feeds, and must come out with CR LF again.
    void selectionDialogGuidesAndKeepsTheComment() {
        FrameChooserDialog dialog(app_.context().commonArchive());
        dialog.setCommentText("はじめ\r\nまして");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = control<QListWidget>(&dialog, FrameChooserControls::List);
        auto* edit = control<QPlainTextEdit>(&dialog, FrameChooserControls::Comment);
        auto* guidance = control<QLabel>(&dialog, FrameChooserControls::Guidance);
        auto* ok = control<QPushButton>(&dialog, FrameChooserControls::Ok);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("フォトフレーム選択"));
        QCOMPARE(list->count(), static_cast<int>(dialog.selection().entries().size()));
        QVERIFY(list->count() >= 8);
        for (int i = 0; i < list->count(); ++i) {
            QCOMPARE(list->item(i)->text(),
                     QString::fromStdString(
                         dialog.selection().entries()[static_cast<std::size_t>(i)].name));
        }
        // No row is selected at first, so there is nothing to accept and no frame to write on, yet
        // the comment given beforehand is already in the disabled box.
        QVERIFY(!ok->isEnabled());
        QVERIFY(!edit->isEnabled());
        QVERIFY(guidance->text().isEmpty());
        QCOMPARE(edit->toPlainText(), QStringLiteral("はじめ\nまして"));

        // Finds one frame that takes a comment and one that does not; if there are several, the
        // last of each kind wins. The entry's index is then used as its list row, which relies on
        // the list keeping the order of the entries.
        int boxed = -1, plain = -1;
        for (const FrameEntry& entry : dialog.selection().entries()) {
            (entry.commentAllowed != 0 ? boxed : plain) = entry.index;
        }
        QVERIFY(boxed >= 0 && plain >= 0);
        list->setCurrentRow(boxed);
        QVERIFY(ok->isEnabled());
        QVERIFY(edit->isEnabled());
        // Only the start is compared: the text goes on after the opening bracket.
        QVERIFY(guidance->text().startsWith(QStringLiteral("コメントを入れることができます。(")));
        // The preview shows the comment as it is typed.
        QWidget* preview = control<QWidget>(&dialog, FrameChooserControls::Preview);
        // The preview is compared with itself before and after each edit, so the test needs no
        // stored picture. Text, no text and new text are tried in turn, and both texts must differ
        // from the empty preview.
        const QImage withFirst = preview->grab().toImage();
        edit->setPlainText(QString());
        const QImage withNone = preview->grab().toImage();
        QVERIFY(withFirst != withNone);
        edit->setPlainText(QStringLiteral("ひつじ\nやぎ"));
        QVERIFY(preview->grab().toImage() != withNone);
        // A frame without room for a comment disables the box but must not clear it: going back to
        // the other frame brings the same text up again.
        list->setCurrentRow(plain);
        QCOMPARE(guidance->text(), QStringLiteral("コメントを入れることはできません。"));
        QVERIFY(!edit->isEnabled());
        list->setCurrentRow(boxed);
        QCOMPARE(edit->toPlainText(), QStringLiteral("ひつじ\nやぎ"));
        QCOMPARE(dialog.commentText(), std::string("ひつじ\r\nやぎ"));

        // What a screen reader and the help see for every control.
        for (const DialogControl& id :
             {FrameChooserControls::Preview, FrameChooserControls::List,
              FrameChooserControls::Comment, FrameChooserControls::Guidance,
              FrameChooserControls::Ok, FrameChooserControls::Cancel}) {
            auto* widget = control<QWidget>(&dialog, id);
            QVERIFY2(widget != nullptr, id.name);
            QVERIFY2(!accessibleName(widget).isEmpty(), id.name);
        }
        // Each control is compared with the help context in its own table entry, and the dialog
        // itself with DialogHelp.
        QCOMPARE(helpContextOf(control<QWidget>(&dialog, FrameChooserControls::Preview)),
                 FrameChooserControls::Preview.helpContext);
        QCOMPARE(helpContextOf(list), FrameChooserControls::List.helpContext);
        QCOMPARE(helpContextOf(guidance), FrameChooserControls::Guidance.helpContext);
        QCOMPARE(helpContextOf(edit), FrameChooserControls::Comment.helpContext);
        QCOMPARE(helpContextOf(ok), FrameChooserControls::Ok.helpContext);
        QCOMPARE(helpContextOf(control<QWidget>(&dialog, FrameChooserControls::Cancel)),
                 FrameChooserControls::Cancel.helpContext);
        QCOMPARE(helpContextOf(&dialog), FrameChooserControls::DialogHelp);

        ok->click();
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(dialog.chosenIndex(), boxed);
        QVERIFY(dialog.chosenAllowsComment());
        QVERIFY(dialog.takeChoice().paint != nullptr);
    }

    // A frame whose picture is not in the archive may be listed but not chosen. The entries are
    // passed in by the test, so just one of them can be broken while the archive stays as it is.
    void selectionDialogRefusesFramesWithoutPicture() {
        std::vector<FrameEntry> entries = readFrameList(app_.context().commonArchive());
        entries[1].pictureEntry = "P_NOWHERE";
        FrameChooserDialog dialog(app_.context().commonArchive(), entries);
        dialog.show();
        auto* list = control<QListWidget>(&dialog, FrameChooserControls::List);
        auto* ok = control<QPushButton>(&dialog, FrameChooserControls::Ok);
        // Row 0 is tried first to have OK enabled, so that the broken row is seen to disable it
        // again rather than to find it still disabled from the start.
        list->setCurrentRow(0);
        QVERIFY(ok->isEnabled());
        list->setCurrentRow(1);
        QVERIFY(!ok->isEnabled());
        QVERIFY(control<QLabel>(&dialog, FrameChooserControls::Guidance)->text().isEmpty());

        // With no entries at all the dialog must still open and close: OK stays disabled and
        // Cancel is the way out.
        FrameChooserDialog empty(app_.context().commonArchive(), std::vector<FrameEntry>{});
        empty.show();
        QCOMPARE(control<QListWidget>(&empty, FrameChooserControls::List)->count(), 0);
        QVERIFY(!control<QPushButton>(&empty, FrameChooserControls::Ok)->isEnabled());
        control<QPushButton>(&empty, FrameChooserControls::Cancel)->click();
        QCOMPARE(empty.result(), static_cast<int>(QDialog::Rejected));
    }

    // The dialog's result is separate from what its box holds: commentText() changes on OK, not
    // while typing, and Cancel leaves it as it was set.
    void commentDialog() {
        CommentDialog dialog;
        dialog.setCommentText("あ\r\nい");
        dialog.show();
        auto* edit = control<QPlainTextEdit>(&dialog, CommentControls::Comment);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("コメントを入力してください"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("あ\nい"));
        QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
        for (const DialogControl& id : {CommentControls::Comment, CommentControls::Label,
                                        CommentControls::Ok, CommentControls::Cancel}) {
            QVERIFY2(!accessibleName(control<QWidget>(&dialog, id)).isEmpty(), id.name);
            // All of this dialog's controls share the one help context, unlike the frame chooser,
            // where each is checked against its own entry.
            QCOMPARE(helpContextOf(control<QWidget>(&dialog, id)), CommentControls::DialogHelp);
        }
        // Enter makes a new line rather than closing the dialog.
        edit->setFocus();
        // The cursor goes to the end so that Return and the letter follow the existing text,
        // making a third line.
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("u"));
        QVERIFY(dialog.isVisible());
        control<QPushButton>(&dialog, CommentControls::Cancel)->click();
        // The box now holds three lines, but Cancel must still give back the two that were set.
        QCOMPARE(dialog.commentText(), std::string("あ\r\nい"));
        // The same dialog is shown again with the typed text still in its box, so OK now delivers
        // all three lines, joined with CR LF.
        dialog.show();
        control<QPushButton>(&dialog, CommentControls::Ok)->click();
        QCOMPARE(dialog.commentText(), std::string("あ\r\nい\r\nu"));
    }

    // Without the common archive there is no frame to choose: the command is disabled and its
    // prompt says why; it comes back with the archive.
    void noFramesWithoutTheArchive() {
        app_.openBlankCapture(960, 544);
        QAction* frameOn = action(CommandId::FrameOn);
        // Kept to check that the ordinary prompt returns with the archive and the explanation does
        // not linger.
        const QString prompt = frameOn->statusTip();
        QVERIFY(frameOn->isEnabled());
        // A failed open leaves the context without an archive, and does not fall back on the one
        // that was open before. The command states are then refreshed by hand, as nothing else
        // here would do it.
        QVERIFY(app_.context().openCommonArchive("NoSuchArchive.dlz") == false);
        app_.window()->updateCommandStates();
        QVERIFY(!frameOn->isEnabled());
        QVERIFY2(frameOn->statusTip().contains(QStringLiteral("Common.dlz")),
                 qPrintable(frameOn->statusTip()));
        QVERIFY(app_.context().openCommonArchive(kCommonArchiveName));
        app_.window()->updateCommandStates();
        QVERIFY(frameOn->isEnabled());
        QCOMPARE(frameOn->statusTip(), prompt);
    }

    // Follows one session through frame mode, each step building on the state left by the one
    // before, so the order of the steps matters.
    void frameModeInTheWindow() {
        QVERIFY(!action(CommandId::FrameOn)->isEnabled());
        // One pixel too narrow: the frame is 480 by 272, and a picture of 479 by 272 cannot hold
        // it, so the command stays disabled.
        app_.openBlankCapture(479, 272);
        QVERIFY(!action(CommandId::FrameOn)->isEnabled());
        app_.openBlankCapture(960, 544);
        QVERIFY(action(CommandId::FrameOn)->isEnabled());
        QVERIFY(!action(CommandId::FrameOff)->isEnabled());
        QVERIFY(toolBarOffers(CommandId::FrameOn));

        // Cancel changes nothing.
        whenModal<FrameChooserDialog>([](FrameChooserDialog* dialog) { dialog->reject(); });
        action(CommandId::FrameOn)->trigger();
        QCOMPARE(state().state(), FrameState::Off);

        const QString comment = QStringLiteral("ようこそ\n牧場へ");
        chooseInDialog(0, &comment);
        action(CommandId::FrameOn)->trigger();
        QCOMPARE(state().state(), FrameState::On);
        QCOMPARE(state().frameIndex, 0);
        // The line feed typed into the box has become CR LF in the frame state.
        QCOMPARE(state().comment, std::string("ようこそ\r\n牧場へ"));
        QCOMPARE(state().frameRect.width(), 480);
        QVERIFY(toolBarOffers(CommandId::FrameOff) && !toolBarOffers(CommandId::FrameOn));
        QVERIFY(action(CommandId::FrameFix)->isEnabled() &&
                !action(CommandId::FrameFix)->isChecked());
        QVERIFY(action(CommandId::EditComment)->isEnabled());

        action(CommandId::FrameFix)->trigger();
        QVERIFY(action(CommandId::FrameFix)->isChecked());
        QCOMPARE(state().state(), FrameState::Fixed);

        // The comment dialog: Cancel keeps, OK redraws with the new text.
        const DibCanvas* paint = state().paintCanvas.get();
        whenModal<CommentDialog>([](CommentDialog* dialog) { dialog->reject(); });
        action(CommandId::EditComment)->trigger();
        QCOMPARE(state().paintCanvas.get(), paint);
        whenModal<CommentDialog>([](CommentDialog* dialog) {
            control<QPlainTextEdit>(dialog, CommentControls::Comment)
                ->setPlainText(QStringLiteral("またね"));
            dialog->accept();
        });
        action(CommandId::EditComment)->trigger();
        QCOMPARE(state().comment, std::string("またね"));
        QVERIFY(state().paintCanvas.get() != paint);

        // The frame menu: every frame, the current one checked and disabled; choosing
        // another keeps the place and frees the frame.
        const Rect place = state().frameRect;
        QStringList names;
        bool currentChecked = false, currentEnabled = true;
        QString changeTitle;
        // The handler only gathers what it sees and the checks follow after the menu has closed,
        // because a failing QCOMPARE inside a lambda would leave just the lambda and let the test
        // run on.
        whenPopup<QMenu>([&](QMenu* menu) {
            QMenu* change = menu->findChild<QMenu*>(QStringLiteral("changeFrameMenu"));
            changeTitle = change->title();
            const QList<QAction*> items = change->actions();
            for (QAction* item : items) {
                names << item->text();
            }
            currentChecked = items.value(0)->isChecked();
            currentEnabled = items.value(0)->isEnabled();
            QAction* second = items.value(1);
            // The wanted action is picked out before the menu closes and triggered afterwards, so
            // the change of frame does not happen under an open menu.
            menu->close();
            second->trigger();
        });
        view()->showFrameMenu(view()->mapToGlobal(QPoint(20, 20)));
        QCOMPARE(changeTitle, QStringLiteral("フォトフレームを変更(&C)"));
        QCOMPARE(names.size(),
                 static_cast<int>(readFrameList(app_.context().commonArchive()).size()));
        QVERIFY(currentChecked && !currentEnabled);
        QCOMPARE(state().frameIndex, 1);
        QCOMPARE(state().frameRect, place);
        QCOMPARE(state().state(), FrameState::On);

        // Leaving keeps the comment for next time.
        action(CommandId::FrameOff)->trigger();
        QCOMPARE(state().state(), FrameState::Off);
        QVERIFY(toolBarOffers(CommandId::FrameOn));
        QString shown;
        whenModal<FrameChooserDialog>([&shown](FrameChooserDialog* dialog) {
            shown = control<QPlainTextEdit>(dialog, FrameChooserControls::Comment)->toPlainText();
            dialog->reject();
        });
        action(CommandId::FrameOn)->trigger();
        QCOMPARE(shown, QStringLiteral("またね"));

        // Opening another picture ends frame mode.
        chooseInDialog(2);
        action(CommandId::FrameOn)->trigger();
        QVERIFY(toolBarOffers(CommandId::FrameOff));
        app_.openBlankCapture(960, 544);
        QCOMPARE(state().state(), FrameState::Off);
        QVERIFY(toolBarOffers(CommandId::FrameOn));
        // Opening a picture ends the frame but not the comment, even though the last frame was
        // chosen without typing one.
        QCOMPARE(state().comment, std::string("またね"));
    }

    void mouseDragsTheFrameUnlessFixed() {
        app_.openBlankCapture(960, 544);
        // At 100% one picture pixel is one screen pixel, so the distances dragged below are not
        // scaled by the zoom.
        view()->setZoomPercent(100);
        chooseInDialog(0);
        action(CommandId::FrameOn)->trigger();
        QCOMPARE(state().frameRect, (Rect{0, 0, 480, 272}));
        QWidget* port = view()->viewport();
        const qreal ratio = port->devicePixelRatioF();
        // Qt takes mouse positions in logical pixels, while the test thinks in device pixels. With
        // a ratio of 2, at(100, 100) gives the point (50, 50); with a ratio of 1 it stays as it
        // is.
        const auto at = [ratio](int x, int y) {
            return QPoint(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
        };
        QTest::mousePress(port, Qt::LeftButton, {}, at(100, 100));
        QTest::mouseMove(port, at(150, 130));
        QTest::mouseRelease(port, Qt::LeftButton, {}, at(150, 130));
        const Rect moved = state().frameRect;
        // Only the direction of the move is checked, not its exact length. The unchanged width
        // shows that the drag moves the frame without resizing it.
        QVERIFY(moved.left > 0 && moved.top > 0);
        QCOMPARE(moved.width(), 480);
        QCOMPARE(state().state(), FrameState::On);

        // The keyboard's menu key opens the frame menu; fixing from it stops dragging.
        whenPopup<QMenu>([this](QMenu* menu) {
            menu->close();
            action(CommandId::FrameFix)->trigger();
        });
        // The event is built with the Keyboard reason and sent to the viewport, so it takes the
        // path of the menu key and not that of a right click.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              port->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(port, &key);
        QCOMPARE(state().state(), FrameState::Fixed);
        QTest::mousePress(port, Qt::LeftButton, {}, at(200, 200));
        QTest::mouseMove(port, at(260, 240));
        QTest::mouseRelease(port, Qt::LeftButton, {}, at(260, 240));
        // The press, move and release are of the same kind as before, but on a fixed frame the
        // rectangle must stay exactly where the first drag left it.
        QCOMPARE(state().frameRect, moved);
    }

    // Saves the same framed picture from the window and through the command line tool, and
    // requires the two files to match byte for byte. Sample, frame, comment and position must
    // therefore be the same on both sides; change one and the other has to follow.
    void framedExportEqualsTheCommandLine() {
        app_.openSample(QStringLiteral("◆Pano4x3"));
        QCOMPARE(app_.context().currentCanvas()->width(), 1760);
        frame()->resize(700, 500);
        // The new size may arrive only after some events have been handled, so the test waits for
        // it before setting the scroll bars, whose range depends on the size of the view.
        QTRY_COMPARE(view()->width(), 700);
        view()->horizontalScrollBar()->setValue(300);
        view()->verticalScrollBar()->setValue(100);
        const QString comment = QStringLiteral("パノラマ\nです");
        chooseInDialog(0, &comment);
        action(CommandId::FrameOn)->trigger();
        // A new frame is placed at the top left corner of the visible part: scrolled to 300 and
        // 100, it ends at 300 + 480 = 780 and 100 + 272 = 372. The same corner is passed to the
        // tool as --frame-at.
        QCOMPARE(state().frameRect, (Rect{300, 100, 780, 372}));

        const QString fromWindow = out_.path() + QStringLiteral("/window.png");
        whenModal<QFileDialog>([fromWindow](QFileDialog* prompt) {
            prompt->selectFile(fromWindow);
            // QFileDialog makes accept() protected while QDialog has it public, so the call goes
            // through the base class.
            static_cast<QDialog*>(prompt)->accept();
        });
        action(CommandId::SaveAs)->trigger();

        const QString fromCli = out_.path() + QStringLiteral("/cli.png");
        QProcess cli;
        cli.start(QStringLiteral(VEKSS_CLI),
                  {QStringLiteral("export"), sampleFolder() + QStringLiteral("Pano4x3_0001.png"),
                   QStringLiteral("--frame"), QStringLiteral("0"), QStringLiteral("--comment"),
                   comment, QStringLiteral("--frame-at"), QStringLiteral("300,100"),
                   QStringLiteral("-o"), fromCli});
        // The exit code and the output file mean something only once the process has ended, so the
        // wait must come first; it gives up after a minute.
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QFile a(fromWindow), b(fromCli);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray window = a.readAll();
        // Two empty files would also be equal, so the size is checked before the comparison.
        QVERIFY(window.size() > 1000);
        QVERIFY(window == b.readAll());
        PngImage written;
        written.loadMemory(reinterpret_cast<const std::uint8_t*>(window.constData()),
                           static_cast<std::size_t>(window.size()));
        // The saved picture has the size of the frame, not that of the 1760 pixel wide photo
        // beneath it.
        QCOMPARE(written.width(), 480);
        QCOMPARE(written.height(), 272);
    }
};

QTEST_MAIN(PhotoFrameModeTest)
#include "PhotoFrameModeTest.moc"
