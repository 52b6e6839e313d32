// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open/CaptureBrowserDialog.h"
#include "AppFixture.h"
#include "DialogControls.h"
#include "ModalDriver.h"
#include "Suite.h"
#include "browser/FolderSearch.h"
#include "capwriter/SampleCaptures.h"
#include "ui/help/HelpLauncher.h"
#include "ui/help/HelpWindow.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureListView.h"
#include "ui/open/PreviewPane.h"
#include "ui/support/CaptureSearchTimer.h"
#include "ui/support/PlainToolTip.h"

#include <QAccessible>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vekss;
using vekss::testing::commonArchive;
using vekss::testing::control;
using vekss::testing::sampleFolder;
using vekss::testing::whenModal;

// Drives the capture browser dialog through real clicks, keys and timer ticks and checks what its
// controls, state and result show. Tests build their own dialogs on the stack; most run over the
// shared sample folder and some over a temporary one they fill. The usual path is showResults,
// which sets the folder and waits for the finished list, then selectLine, then checks on the
// preview, the buttons or the chosen entry. What a folder search found outlives the dialog within
// one run, so a test that needs a first search has to forget the earlier ones. Checks made without
// a wait matter as much as the waiting ones: they pin down what must be true before the event loop
// runs again.
class CaptureBrowserDialogTest : public vekss::testing::Suite {
    Q_OBJECT

private:
    // Lines of the sample folder, in the order the list shows them.
    enum Line { Pano2x2, Pano4x3, Ranch1, Ranch2, Ranch3, Title, Wide, LineCount };

    // The lookups here go by a control's id, so a test never depends on the layout. The pointers
    // belong to the dialog and are good only as long as it lives.
    static CaptureListView* list(CaptureBrowserDialog& d) {
        return control<CaptureListView>(d, CaptureBrowserControls::List);
    }
    static QLineEdit* status(CaptureBrowserDialog& d) {
        return control<QLineEdit>(d, CaptureBrowserControls::Status);
    }
    static QPushButton* ok(CaptureBrowserDialog& d) {
        return control<QPushButton>(d, CaptureBrowserControls::Ok);
    }
    // The timer whose ticks drive the search and the mascot.
    static QTimer* searchTicker(CaptureBrowserDialog& d) {
        // Looked up beneath the CaptureSearchTimer, so that another QTimer somewhere in the dialog
        // cannot be taken for the one that ticks.
        return d.findChild<CaptureSearchTimer*>()->findChild<QTimer*>();
    }

    // Shows the dialog on folder and waits until its list is filled.
    static bool showResults(CaptureBrowserDialog& dialog, const QString& folder, int lines) {
        dialog.setFolder(folder.toStdString());
        dialog.show();
        // qWaitFor runs the event loop, which the ticks need, and gives false when its time is up.
        // Callers wrap the call in QVERIFY so that a timeout ends the test.
        return QTest::qWaitFor([&] {
            // Both conditions are needed. The count alone can be right while a search still runs,
            // since a remembered folder fills the list at once; the state alone would let a
            // finished search with the wrong number of lines through.
            return dialog.browser().state() == CaptureBrowser::State::Results &&
                   list(dialog)->count() == lines;
        });
    }

    // Chooses a line as a user would, without the mouse. The selection takes effect within the
    // call, so callers check the OK button and the preview right after it.
    static void selectLine(CaptureBrowserDialog& dialog, int line) {
        list(dialog)->setCurrentRow(line);
        // A failed QCOMPARE returns from this helper only: the failure is recorded, but the
        // calling test runs on.
        QCOMPARE(list(dialog)->selectedItems().size(), 1);
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test. It hides the slot of the same name in the
    // base, so the base's version has to be called by hand.
    void initTestCase() {
        // The folders searched are kept in the settings, which the base puts in a folder of
        // this run. The archives next to the test programs; the help pages of our own.
        Suite::initTestCase();
        provideHelpPages();
    }

    void everyControlAndTheIdleState() {
        CaptureBrowserDialog dialog(commonArchive());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("撮影データを開く"));
        // The loop passes id.name as the message, so a failure tells which control is missing.
        for (const DialogControl& id :
             {CaptureBrowserControls::Ok, CaptureBrowserControls::Cancel,
              CaptureBrowserControls::Folder, CaptureBrowserControls::Browse,
              CaptureBrowserControls::List, CaptureBrowserControls::Preview,
              CaptureBrowserControls::Mascot, CaptureBrowserControls::Status}) {
            QVERIFY2(dialog.findChild<QWidget*>(id.objectName()) != nullptr, id.name);
        }
        QCOMPARE(control<QPushButton>(dialog, CaptureBrowserControls::Ok)->text(),
                 QStringLiteral("開く"));
        QCOMPARE(control<QPushButton>(dialog, CaptureBrowserControls::Cancel)->text(),
                 QStringLiteral("キャンセル"));
        QCOMPARE(control<QPushButton>(dialog, CaptureBrowserControls::Browse)->text(),
                 QStringLiteral("..."));
        QVERIFY(!control<QLineEdit>(dialog, CaptureBrowserControls::Folder)->isReadOnly());

        // No folder: nothing is searched.
        QCOMPARE(dialog.browser().state(), CaptureBrowser::State::Idle);
        QVERIFY(!dialog.browser().isSearching());
        QVERIFY(list(dialog)->isEnabled());
        QCOMPARE(list(dialog)->count(), 0);
        // isHidden() asks whether the field itself was hidden, which does not depend on the dialog
        // being on screen as isVisible() would.
        QVERIFY(status(dialog)->isHidden());
        QVERIFY(!ok(dialog)->isEnabled());
        // A few ticks pass: still idle.
        QSignalSpy ticks(searchTicker(dialog), &QTimer::timeout);
        // The timer ticks even with no folder set. Waiting for three timeouts proves that ticks
        // were really delivered and that none of them started a search.
        QTRY_VERIFY(ticks.count() >= 3);
        QCOMPARE(dialog.browser().state(), CaptureBrowser::State::Idle);
        // The tests expect sequence 0 while idle, 8 while a search runs and 12 once the results
        // are in, even when there are none.
        QCOMPARE(dialog.browser().mascot().sequence(), 0);
    }

    void searchingThenResults() {
        // Has to come before the dialog gets its folder: a remembered list would show at once and
        // hide the status text that is checked below.
        FolderSearch::forgetAll(); // searched for the first time
        CaptureBrowserDialog dialog(commonArchive());
        dialog.setFolder(sampleFolder().toStdString());
        dialog.show();
        // Until the first tick after the worker's end, the dialog is searching; the lines
        // that come in meanwhile can be chosen.
        QCOMPARE(dialog.browser().state(), CaptureBrowser::State::Searching);
        // No event loop runs between show() and the checks up to the wait, so no tick can end the
        // search under them.
        QVERIFY(list(dialog)->isEnabled());
        QVERIFY(!status(dialog)->isHidden());
        QCOMPARE(status(dialog)->text(), QStringLiteral("フォルダ検索中"));
        QCOMPARE(dialog.browser().mascot().sequence(), 8);
        QVERIFY(!ok(dialog)->isEnabled());

        QTRY_VERIFY(dialog.browser().state() == CaptureBrowser::State::Results);
        // LineCount is the last enumerator after seven lines counted from 0, so it is 7. The cast
        // is there because QCOMPARE wants the same type on both sides.
        QCOMPARE(list(dialog)->count(), int(LineCount));
        QVERIFY(list(dialog)->isEnabled());
        QVERIFY(status(dialog)->isHidden());
        QCOMPARE(dialog.browser().mascot().sequence(), 12);
        // Results alone choose nothing: the button stays off until a line is selected.
        QVERIFY(!ok(dialog)->isEnabled());
        QCOMPARE(list(dialog)->item(Ranch1)->text(),
                 QStringLiteral("2年ブドウ月8日タロウ\n2009年2月6 撮影\n◆Ranch1"));
        QCOMPARE(list(dialog)->item(Pano4x3)->text(),
                 QStringLiteral("4年草ナシ月2日Ken\n2009年8月20 撮影\n◆Pano4x3"));
        // The title screen has no date of its own to show, so its text has two rows where the
        // photos have three.
        QCOMPARE(list(dialog)->item(Title)->text(),
                 QStringLiteral("タイトル画面\n◆「サアマハヤ」"));
        QCOMPARE(list(dialog)->visualItemRect(list(dialog)->item(0)).height(), 64);
    }

    void folderWithoutCaptures() {
        // Three files go in: a picture that can be read but is no capture, and two that are no
        // pictures at all. Only the last two may count as unreadable.
        QTemporaryDir empty;
        QFile::copy(sampleFolder() + QStringLiteral("snapshot.png"),
                    empty.path() + QStringLiteral("/snapshot.png"));
        QFile junk(empty.path() + QStringLiteral("/broken_0001.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        // A name that looks like markup is shown as it is.
        QFile markup(empty.path() + QStringLiteral("/<b>bad<b>.png"));
        QVERIFY(markup.open(QIODevice::WriteOnly));
        markup.write("no picture either");
        markup.close();
        struct Case {
            QString folder;
            QString status;
            int unreadable;
        };
        // Two ways to end with an empty list. The second folder is never created inside the
        // temporary one, so it gives its own message and has no files to call unreadable.
        for (const Case& c :
             {Case{empty.path() + QStringLiteral("/"), QStringLiteral("撮影データがありません"), 2},
              Case{empty.path() + QStringLiteral("/missing/"),
                   QStringLiteral("フォルダーが見つかりません"), 0}}) {
            CaptureBrowserDialog dialog(commonArchive());
            dialog.setFolder(c.folder.toStdString());
            dialog.show();
            // A missing folder also ends in Results, not in a state of its own, so one wait serves
            // both cases.
            QTRY_VERIFY(dialog.browser().state() == CaptureBrowser::State::Results);
            QVERIFY(!status(dialog)->isHidden());
            QCOMPARE(status(dialog)->text(), c.status);
            QCOMPARE(list(dialog)->count(), 0);
            QCOMPARE(dialog.browser().mascot().sequence(), 12);
            // The plain picture is no unreadable file; the junk is.
            QLabel* unreadable = control<QLabel>(dialog, CaptureBrowserControls::Unreadable);
            // Comparing with the condition checks both sides: the label shows for the two junk
            // files and stays away for the missing folder.
            QCOMPARE(unreadable->isVisible(), c.unreadable > 0);
            if (c.unreadable > 0) {
                QCOMPARE(unreadable->text(), QStringLiteral("読めなかったファイル: 2"));
                // The names come sorted, one to a row, "<" before "b". plainToolTip is applied to
                // the expected text too, since the raw name would be taken for markup by a
                // tooltip.
                QCOMPARE(unreadable->toolTip(),
                         plainToolTip(QStringLiteral("<b>bad<b>.png\nbroken_0001.png")));
            }
        }
    }

    // A folder searched before opens with its list at once; the search that checks it again
    // changes nothing when nothing changed.
    void aFolderSearchedBeforeShowsItsListAtOnce() {
        {
            // The inner block destroys this dialog before the next one is made, so the second can
            // only get its list from what outlives a dialog.
            CaptureBrowserDialog first(commonArchive());
            QVERIFY(showResults(first, sampleFolder(), LineCount));
        }
        CaptureBrowserDialog dialog(commonArchive());
        dialog.setFolder(sampleFolder().toStdString());
        dialog.show();
        QCOMPARE(dialog.browser().state(), CaptureBrowser::State::Searching);
        QVERIFY(dialog.browser().fromMemory());
        // Checked with no wait in between: the lines have to be there while the state is still
        // Searching.
        QCOMPARE(list(dialog)->count(), int(LineCount));
        // The search text is for an empty list only; with remembered lines to show it stays
        // hidden, although a search is running.
        QVERIFY(status(dialog)->isHidden());
        selectLine(dialog, Ranch2);
        // The item's address tells a line left alone from a new one with the same text. After the
        // wait the pointer is compared before it is used, because a list made again would have
        // deleted the item.
        QListWidgetItem* chosen = list(dialog)->item(Ranch2);
        QTRY_VERIFY(dialog.browser().state() == CaptureBrowser::State::Results);
        QCOMPARE(list(dialog)->item(Ranch2), chosen); // the same line, still selected
        QVERIFY(chosen->isSelected());
        QVERIFY(ok(dialog)->isEnabled());
    }

    // Captures that come, change or go while the dialog is open show in the list, which keeps
    // its selected line and where it was scrolled to.
    void theListFollowsTheFolder() {
        // A folder of its own, because files are added, removed and written over below. The dialog
        // gets no call about that; it has to notice by itself.
        QTemporaryDir dir;
        for (const char* name : {"Ranch1_0001.png", "Ranch2_0001.png", "Ranch3_0001.png"}) {
            QVERIFY(QFile::copy(sampleFolder() + QString::fromLatin1(name),
                                dir.path() + QStringLiteral("/") + QString::fromLatin1(name)));
        }
        // Makes More00 to More11, which sort before the Ranch files: rows 0 to 11 are these, and
        // rows 12 to 14 are Ranch1 to Ranch3, fifteen in all.
        for (int i = 0; i < 12; ++i) {
            // Real copies, not links: More05 is written over further down, and through a link that
            // would change the sample itself.
            QVERIFY(QFile::copy(
                sampleFolder() + QStringLiteral("Ranch1_0001.png"),
                dir.path() + QStringLiteral("/More%1_0001.png").arg(i, 2, 10, QLatin1Char('0'))));
        }
        const QString folder = dir.path() + QStringLiteral("/");
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, folder, 15));
        CaptureListView* lines = list(dialog);
        selectLine(dialog, 14); // Ranch3, the last line
        lines->scrollToBottom();
        const int scrolled = lines->verticalScrollBar()->value();
        // Proves that the lines do not all fit in the view; otherwise the check of the scroll
        // position below would say nothing.
        QVERIFY(scrolled > 0);

        // One comes: a line in its place.
        QVERIFY(QFile::copy(sampleFolder() + QStringLiteral("Ranch2_0001.png"),
                            folder + QStringLiteral("Ranch0_0001.png")));
        QTRY_COMPARE(lines->count(), 16);
        // Ranch0 sorts after More11 in row 11 and before Ranch1, so it takes row 12 and pushes the
        // selected Ranch3 from row 14 to 15.
        QVERIFY(lines->item(12)->text().endsWith(QStringLiteral("◆Ranch0")));
        QCOMPARE(lines->currentRow(), 15);
        QVERIFY(lines->item(15)->isSelected());
        QVERIFY(lines->item(15)->text().endsWith(QStringLiteral("◆Ranch3")));

        // One goes: the list is made again, on the same line and at the same place.
        QVERIFY(QFile::remove(folder + QStringLiteral("More00_0001.png")));
        QTRY_COMPARE(lines->count(), 15);
        // With More00 gone from the top every line moves up by one, so Ranch3 goes back from row
        // 15 to 14 and the selection has to go with it.
        QVERIFY(lines->item(14)->isSelected());
        QVERIFY(lines->item(14)->text().endsWith(QStringLiteral("◆Ranch3")));
        // There are fifteen lines again, so the bottom that the list was scrolled to at the start
        // is the bar's maximum once more.
        QCOMPARE(lines->verticalScrollBar()->value(), lines->verticalScrollBar()->maximum());
        QVERIFY(ok(dialog)->isEnabled());

        // One is written over in place: its line says what it holds now.
        const QString before = lines->item(4)->text(); // More05
        QFile source(sampleFolder() + QStringLiteral("Ranch2_0001.png"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QFile target(folder + QStringLiteral("More05_0001.png"));
        // Truncate keeps the same file and replaces its contents, so neither the name nor the
        // number of files changes; only what the file holds can give the change away.
        QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        target.write(source.readAll());
        // Closing writes out what is still buffered, so the whole picture is on disk before the
        // wait begins.
        target.close();
        QTRY_VERIFY(lines->item(4)->text() != before);
        // Row 0 is More01 by now, which makes row 4 More05. The dates and the player's name come
        // from the picture and change; the last row comes from the file's name and stays.
        QVERIFY(lines->item(4)->text().endsWith(QStringLiteral("◆More05")));
        QVERIFY(lines->item(14)->isSelected());
    }

    void previewFitsThePicture_data() {
        // The columns are typed: the rows below cast the enumerator to int so that it matches this
        // one and QFETCH can read it back.
        QTest::addColumn<int>("line");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("drawn");
        // The width of 216 is the limit in all four rows, and the height follows with its fraction
        // dropped: 216 * 272 / 480 = 122.4 gives 122, 216 * 816 / 1760 = 100.1 gives 100, and 216
        // * 1280 / 2048 is exactly 135.
        QTest::newRow("single photo") << int(Ranch1) << QSize(480, 272) << QSize(216, 122);
        QTest::newRow("4 x 3 panorama") << int(Pano4x3) << QSize(1760, 816) << QSize(216, 100);
        QTest::newRow("5 x 5 tiles") << int(Wide) << QSize(2048, 1280) << QSize(216, 135);
        QTest::newRow("title screen") << int(Title) << QSize(480, 272) << QSize(216, 122);
    }

    // Runs once for each row above. It checks the computed size first and then the pixels, so that
    // a wrong formula and wrong drawing fail at different lines.
    void previewFitsThePicture() {
        QFETCH(int, line);
        QFETCH(QSize, picture);
        QFETCH(QSize, drawn);
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        auto* preview = control<PreviewPane>(dialog, CaptureBrowserControls::Preview);
        // Taken from the widget's palette, not written as a number, so the test holds under any
        // style or theme.
        const QColor face = preview->palette().color(QPalette::Button);
        QImage shot = preview->grab().toImage();
        // The dark outline is there before a line is chosen; the last check looks for it again
        // beside the drawn picture.
        QCOMPARE(shot.pixelColor(0, 0), QColor(0x20, 0x20, 0x20));

        selectLine(dialog, line);
        QVERIFY(ok(dialog)->isEnabled());
        // The canvas keeps the picture at its full size; only the drawing in the pane is scaled
        // down.
        QCOMPARE(QSize(dialog.previewCanvas().width(), dialog.previewCanvas().height()), picture);
        QCOMPARE(PreviewPane::drawnSize(picture.width(), picture.height(), preview->width(),
                                        preview->height()),
                 drawn);
        // The picture fills the drawn size, centred; the button face shows around it.
        shot = preview->grab().toImage();
        // Both halves are whole numbers: a drawn height of 135 puts the top 67 pixels above the
        // middle. The probes sit two pixels to either side of each edge, clear of any rounding
        // there.
        const int top = preview->height() / 2 - drawn.height() / 2;
        QCOMPARE(shot.pixelColor(preview->width() / 2, top - 2), face);
        // The two probes inside the picture rely on the samples not having the colour of the
        // button face at those points.
        QVERIFY(shot.pixelColor(preview->width() / 2, top + 2) != face);
        QVERIFY(shot.pixelColor(preview->width() / 2, top + drawn.height() - 2) != face);
        QCOMPARE(shot.pixelColor(preview->width() / 2, top + drawn.height() + 2), face);
        QCOMPARE(shot.pixelColor(0, preview->height() / 2), QColor(0x20, 0x20, 0x20));
    }

    void everyControlIsNamedForAssistiveTools() {
        // What a screen reader meets moving through the dialog: each control has a name, and
        // the preview says which line it shows.
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        selectLine(dialog, Ranch1);
        // findChildren goes down through all levels, so the parts inside a compound control are
        // met as well as the controls themselves.
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            // What cannot take the focus or is not shown is never reached with the keyboard, so it
            // needs no name here.
            if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible()) {
                continue;
            }
            // Qt keeps and frees the interface itself; the test must not delete it.
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(node != nullptr);
            QVERIFY2(!node->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        }
        QAccessibleInterface* preview = QAccessible::queryAccessibleInterface(
            control<PreviewPane>(dialog, CaptureBrowserControls::Preview));
        QCOMPARE(preview->text(QAccessible::Name), QStringLiteral("プレビュー"));
        // The description is the chosen line's whole text, line breaks included, so it has to
        // follow the selection.
        QCOMPARE(preview->text(QAccessible::Description), list(dialog)->item(Ranch1)->text());
        // This button's text is only "...", which tells a listener nothing, so its name must be
        // set apart from its text.
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     control<QPushButton>(dialog, CaptureBrowserControls::Browse))
                     ->text(QAccessible::Name),
                 QStringLiteral("フォルダーを選ぶ"));
    }

    void okAndCancelEndTheDialog() {
        CaptureBrowserDialog cancelled(commonArchive());
        QVERIFY(showResults(cancelled, sampleFolder(), LineCount));
        // The dialogs here are shown with show(), not exec(), so the click returns to the test and
        // result() can be read right after it.
        QTest::mouseClick(control<QPushButton>(cancelled, CaptureBrowserControls::Cancel),
                          Qt::LeftButton);
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));

        CaptureBrowserDialog escaped(commonArchive());
        QVERIFY(showResults(escaped, sampleFolder(), LineCount));
        QTest::keyClick(&escaped, Qt::Key_Escape);
        QCOMPARE(escaped.result(), int(QDialog::Rejected));

        CaptureBrowserDialog accepted(commonArchive());
        QVERIFY(showResults(accepted, sampleFolder(), LineCount));
        QTest::keyClick(list(accepted), Qt::Key_Return); // nothing chosen: nothing happens
        QVERIFY(accepted.isVisible());
        selectLine(accepted, Pano2x2);
        QTest::mouseClick(ok(accepted), Qt::LeftButton);
        QCOMPARE(accepted.result(), int(QDialog::Accepted));
        QCOMPARE(accepted.chosenEntry().baseName, std::string("Pano2x2"));
        // A panorama is one entry, whatever the number of its files: 2 x 2 makes four parts.
        QCOMPARE(accepted.chosenEntry().record.partCount, 4);
        // The folder is given back with its "/" at the end, as sampleFolder() has it.
        QCOMPARE(accepted.copyFolder(), sampleFolder().toStdString());
    }

    void cancelWhileSearchingReturnsAtOnce() {
        // Many files: the search is still running when Cancel comes.
        QTemporaryDir big;
        // Links to one sample make a folder of 2000 files without 2000 pictures on the disk. The
        // number is padded to five digits, so 7 becomes P00007_0001.png and the names sort in the
        // order they were made.
        const QString source = sampleFolder() + QStringLiteral("Pano4x3_0001.png");
        for (int i = 0; i < 2000; ++i) {
            QVERIFY(QFile::link(
                source,
                big.path() + QStringLiteral("/P%1_0001.png").arg(i, 5, 10, QLatin1Char('0'))));
        }
        CaptureBrowserDialog dialog(commonArchive());
        dialog.setFolder((big.path() + QStringLiteral("/")).toStdString());
        dialog.show();
        QVERIFY(dialog.browser().isSearching());
        QSignalSpy ticks(searchTicker(dialog), &QTimer::timeout);
        // Ticks that arrive during the search show that it does not hold up the event loop.
        QTRY_VERIFY(ticks.count() >= 2); // the mascot walks meanwhile
        QTest::mouseClick(control<QPushButton>(dialog, CaptureBrowserControls::Cancel),
                          Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Checked with no wait: Cancel has to end the search before the click returns.
        QVERIFY(!dialog.browser().isSearching());
        // Fewer entries than files shows that the search was cut short and did not run to its end
        // first.
        QVERIFY(dialog.browser().entries().size() < 2000);
    }

    // Lines come in while the search runs, in their places, and can be chosen; the mascot
    // walks until the end.
    void theListFillsWhileTheSearchRuns() {
        QTemporaryDir big;
        const QString source = sampleFolder() + QStringLiteral("Ranch1_0001.png");
        for (int i = 0; i < 2000; ++i) {
            QVERIFY(QFile::link(
                source,
                big.path() + QStringLiteral("/R%1_0001.png").arg(i, 5, 10, QLatin1Char('0'))));
        }
        CaptureBrowserDialog dialog(commonArchive());
        dialog.setFolder((big.path() + QStringLiteral("/")).toStdString());
        dialog.show();
        // Waits for a handful of lines, not for the end, so that the checks below meet the search
        // half way.
        QTRY_VERIFY(list(dialog)->count() >= 10);
        QVERIFY(dialog.browser().isSearching());
        QCOMPARE(dialog.browser().mascot().sequence(), 8);
        // The text about searching goes as soon as there are lines, although the search goes on.
        QVERIFY(status(dialog)->isHidden());
        // Rows 0 to 9 must be R00000 to R00009 already now: a line is put in its sorted place when
        // it comes in, not when the search is over.
        for (int row = 0; row < 10; ++row) {
            QVERIFY(list(dialog)->item(row)->text().endsWith(
                QStringLiteral("◆R%1").arg(row, 5, 10, QLatin1Char('0'))));
        }
        selectLine(dialog, 3);
        QVERIFY(ok(dialog)->isEnabled());
        QVERIFY(dialog.previewCanvas().hasPicture());
        // OK in the middle of a search has to stop it, as Cancel does, and still hand over the
        // chosen entry: row 3 is R00003.
        QTest::mouseClick(ok(dialog), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.browser().isSearching());
        QCOMPARE(QString::fromStdString(dialog.chosenEntry().baseName), QStringLiteral("R00003"));
    }

    void browsingToAnotherFolderStartsAgain() {
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        selectLine(dialog, Ranch2);
        QVERIFY(dialog.previewCanvas().hasPicture());

        QTemporaryDir other;
        QVERIFY(QFile::copy(sampleFolder() + QStringLiteral("Ranch3_0001.png"),
                            other.path() + QStringLiteral("/Ranch3_0001.png")));
        QString startedIn;
        // Has to be set up before the click below, because the click does not return until the
        // folder picker has closed.
        whenModal<QFileDialog>([&](QFileDialog* picker) {
            startedIn = picker->directory().absolutePath();
            picker->setDirectory(other.path());
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the picker's own version still runs.
            static_cast<QDialog*>(picker)->accept();
        });
        QTest::mouseClick(control<QPushButton>(dialog, CaptureBrowserControls::Browse),
                          Qt::LeftButton);
        // The picker opens in the folder searched last. absolutePath() has no "/" at its end, so
        // one is added for the comparison.
        QCOMPARE(startedIn + QStringLiteral("/"), sampleFolder());
        QCOMPARE(control<QLineEdit>(dialog, CaptureBrowserControls::Folder)->text(),
                 other.path() + QStringLiteral("/"));
        // The old preview and choice are gone at once.
        QVERIFY(!dialog.previewCanvas().hasPicture());
        QVERIFY(!ok(dialog)->isEnabled());
        // The list held seven lines before, so a count of one can only come from the new folder.
        QTRY_COMPARE(list(dialog)->count(), 1);
        QVERIFY(list(dialog)->item(0)->text().endsWith(QStringLiteral("◆Ranch3")));
    }

    void helpOpensTheFocusedControlsTopic() {
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        dialog.activateWindow();
        for (const DialogControl& id :
             {CaptureBrowserControls::List, CaptureBrowserControls::Browse,
              CaptureBrowserControls::Cancel}) {
            // The expected place in the help page is "ctx-" followed by the control's own context
            // number, so the three controls must lead to three different topics if their numbers
            // differ.
            const QString fragment = QStringLiteral("ctx-%1").arg(id.helpContext);
            QWidget* target = control<QWidget>(dialog, id);
            // Done again in each round: the help window opened by the round before may have become
            // the active one, and a widget gets the focus only in the active window.
            dialog.activateWindow();
            target->setFocus();
            QTRY_VERIFY(target->hasFocus());
            QTest::keyClick(target, Qt::Key_F1);
            // The program's own help window, usable beside the dialog; no web browser.
            HelpWindow* help = HelpLauncher::window();
            QVERIFY(help != nullptr && help->isVisible());
            QCOMPARE(help->currentPage().fragment(), fragment);
            QCOMPARE(help->parentWidget(), &dialog); // not blocked by the dialog
        }
        // Stands after the loop, so it covers the help opened from all three controls.
        QVERIFY(recorder_.urls.isEmpty());
    }

    void typedFolderIsSearchedOnEnterOrWhenLeft() {
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        selectLine(dialog, Ranch1);
        QLineEdit* field = control<QLineEdit>(dialog, CaptureBrowserControls::Folder);
        dialog.activateWindow();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        // Typing alone searches nothing.
        QString other = sampleFolder();
        other.chop(1); // no "/" at the end: the field adds it
        // Selecting everything first makes the typed text replace the old folder instead of being
        // added to it.
        field->selectAll();
        QTest::keyClicks(field, other);
        // No wait here: a search started by a key press would already show as Searching.
        QCOMPARE(dialog.browser().state(), CaptureBrowser::State::Results);
        QCOMPARE(list(dialog)->count(), int(LineCount));
        QVERIFY(ok(dialog)->isEnabled());

        // Enter searches the folder typed, and does not open the line chosen before.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(field->text(), sampleFolder());
        QCOMPARE(dialog.browser().state(), CaptureBrowser::State::Searching);
        // The line chosen in the old list must not survive the new search, even though the folder
        // is the same one.
        QVERIFY(!ok(dialog)->isEnabled());
        QTRY_COMPARE(list(dialog)->count(), int(LineCount));

        // A folder that does not exist, searched when the field is left.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, sampleFolder() + QStringLiteral("nowhere"));
        // The list stays as it was while the name of the missing folder is being typed.
        QCOMPARE(list(dialog)->count(), int(LineCount));
        // Moving the focus to the list is what makes the field take over its text; no key is
        // pressed.
        list(dialog)->setFocus();
        // The focus may move a little later, so this waits. The folder changes when the search
        // starts, and the end of the search has its own wait after it.
        QTRY_COMPARE(dialog.copyFolder(),
                     (sampleFolder() + QStringLiteral("nowhere/")).toStdString());
        QTRY_VERIFY(dialog.browser().state() == CaptureBrowser::State::Results);
        QVERIFY(!status(dialog)->isHidden());
        QCOMPARE(status(dialog)->text(), QStringLiteral("フォルダーが見つかりません"));
        QCOMPARE(list(dialog)->count(), 0);

        // Leaving the field again without a change starts nothing new.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        list(dialog)->setFocus();
        QTRY_VERIFY(list(dialog)->hasFocus());
        // The field has lost the focus by now, so a search begun by leaving it would show as
        // Searching here.
        QCOMPARE(dialog.browser().state(), CaptureBrowser::State::Results);
    }

    void doubleClickOpensTheLine() {
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        QListWidgetItem* item = list(dialog)->item(Ranch2);
        // visualItemRect is in the viewport's coordinates, so the mouse events go to the viewport
        // and not to the list around it.
        const QPoint at = list(dialog)->visualItemRect(item).center();
        // A single click comes first, as with a real mouse, so the line is already selected when
        // the double click arrives.
        QTest::mouseClick(list(dialog)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list(dialog)->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenEntry().baseName, std::string("Ranch2"));
    }

    void startedWithAFileSelectsItsLine() {
        // Declared before the dialog, which is its child: locals are destroyed in reverse order,
        // and an owner that went first would delete a dialog living on the stack.
        QWidget owner;
        owner.setGeometry(100, 80, 900, 700);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        CaptureBrowserDialog dialog(commonArchive(), &owner);
        // A panorama part: its panorama's line.
        dialog.setFileToSelect((sampleFolder() + QStringLiteral("Pano4x3_0007.png")).toStdString());
        // The file to select is named before the folder is set, so it is known when the lines come
        // in.
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        QTRY_COMPARE(list(dialog)->currentRow(), int(Pano4x3));
        QVERIFY(dialog.previewCanvas().hasPicture());
        QVERIFY(ok(dialog)->isEnabled());
        // Without a window manager the dialog may never become active. Then no widget has the
        // focus, which is accepted; the focus on another control is not.
        QVERIFY(list(dialog)->hasFocus() || QApplication::focusWidget() == nullptr);
        // Over the middle of the window it was opened from; on Wayland the compositor
        // places it, and the client does not learn where.
        const QPoint offset = dialog.frameGeometry().center() - owner.frameGeometry().center();
        // Allows four pixels in all for rounding, across and down added together: an offset of 2
        // and -1 counts as 3 and passes.
        QVERIFY2(offset.manhattanLength() <= 4 ||
                     QGuiApplication::platformName().startsWith(QStringLiteral("wayland")),
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        QTest::keyClick(list(dialog), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenEntry().baseName, std::string("Pano4x3"));
    }

    void selectedLineStandsOutAndDigitsShareOneFont() {
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        selectLine(dialog, Ranch1);
        CaptureListView* lines = list(dialog);
        // Grabs the viewport, not the whole list, so that the rectangles from visualItemRect fit
        // the picture without a shift.
        const QImage shot = lines->viewport()->grab().toImage();
        const QRect chosen = lines->visualItemRect(lines->item(Ranch1));
        const QRect other = lines->visualItemRect(lines->item(Ranch2));
        // A point of the plain white part of each line, between the thumbnail and the text.
        const int gap = CaptureListView::kThumbnailColumn - 2;
        const QColor on = shot.pixelColor(chosen.left() + gap, chosen.center().y());
        const QColor off = shot.pixelColor(other.left() + gap, other.center().y());
        QCOMPARE(off, QColor(Qt::white));
        const int difference = std::abs(on.red() - off.red()) + std::abs(on.green() - off.green()) +
                               std::abs(on.blue() - off.blue());
        // The three colour channels are added up. The other line is white, so a selection colour
        // of 235, 235, 235 differs by 3 * 20 = 60 and just passes.
        QVERIFY2(difference >= 60, qPrintable(on.name()));

        // The list's font has the kanji and the digits itself: no line borrows them.
        const QFontMetrics metrics(lines->font());
        // inFont is false for a character that would have to come from a fallback font, and the
        // message names that character.
        for (const QChar c : QStringLiteral("0123456789年月日撮影タロウ")) {
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
        }
    }

    // The text of a line never covers the fence at its right end, however long it is, and at
    // the dialog's default size every line of the sample folder reads whole.
    void textStaysClearOfTheFence() {
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder(), LineCount));
        CaptureListView* lines = list(dialog);
        const QFontMetrics metrics(lines->font());
        for (int row = 0; row < lines->count(); ++row) {
            int width = 0;
            // A line is as wide as the widest of its rows of text, so each row is measured by
            // itself.
            for (const QString& text : lines->item(row)->text().split(QLatin1Char('\n'))) {
                width = std::max(width, metrics.horizontalAdvance(text));
            }
            const QRect line = lines->visualItemRect(lines->item(row));
            const QRect area = CaptureListView::textRect(line, width);
            QVERIFY2(area.width() >= width, qPrintable(lines->item(row)->text()));
            // QRect::right() is the last pixel inside, hence the + 1. With, say, a line from 0 to
            // 299 and a reach of 40, the fence starts at 260 and the text may go up to 259.
            QVERIFY(area.right() < line.right() + 1 - CaptureListView::kFenceReach);
        }

        // A long line against an empty one: right of where the fence starts they look alike.
        lines->addLine(QStringLiteral("99年ブドウ月30日ハナコハナコハナコハナコハナコ\n"
                                      "2099年12月31 撮影\n◆とてもとてもながいなまえのぼくじょう"),
                       LineCount);
        // The empty line is the pattern for the comparison: it shows the background and the fence
        // with no text. The two new lines take rows 7 and 8.
        lines->addLine(QString(), LineCount + 1);
        // Puts the selection on the first line, so that neither of the two compared lines is drawn
        // in the selection's colour.
        lines->setCurrentRow(0);
        lines->scrollToBottom();
        // The grab holds only what is in view, so both lines must be wholly inside before it is
        // taken.
        QTRY_VERIFY(
            lines->viewport()->rect().contains(lines->visualItemRect(lines->item(LineCount))) &&
            lines->viewport()->rect().contains(lines->visualItemRect(lines->item(LineCount + 1))));
        const QImage shot = lines->viewport()->grab().toImage();
        const QRect longLine = lines->visualItemRect(lines->item(LineCount));
        const QRect emptyLine = lines->visualItemRect(lines->item(LineCount + 1));
        QVERIFY(shot.rect().contains(longLine) && shot.rect().contains(emptyLine));
        const int fence = longLine.right() + 1 - CaptureListView::kFenceReach;
        // Compares pixel by pixel, each line counted from its own top, from the start of the fence
        // to the last column. Any text that reached in would make the two differ.
        for (int y = 0; y < longLine.height(); ++y) {
            for (int x = fence; x <= longLine.right(); ++x) {
                QVERIFY2(shot.pixel(x, longLine.top() + y) == shot.pixel(x, emptyLine.top() + y),
                         qPrintable(QStringLiteral("text over the fence at %1,%2").arg(x).arg(y)));
            }
        }
    }
};

// Makes the main function with a QApplication. The class has Q_OBJECT and is declared in a source
// file, so its moc output has to be included after it.
QTEST_MAIN(CaptureBrowserDialogTest)
#include "CaptureBrowserDialogTest.moc"
