// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSuite.h"
#include "MessageAnswerer.h"
#include "ModalDriver.h"
#include "document/WorkingImage.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/PictureDocument.h"
#include "ui/edit/ZoomBar.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace vekss;
using vekss::testing::MessageAnswerer;
using vekss::testing::sampleFolder;

// Walks the captures of a folder with the next and previous commands and compares the path names
// reached with the order that a separate run of `vekss scan --json` reports. Most of the tests
// open the first sample and go on from there; one opens a capture through the browser while its
// search may still be running. Each step is judged by the document's path name after the command.
// The samples are expected in the order Pano2x2, Pano4x3, Ranch1, which the tests with fixed names
// and indexes rely on.
class CaptureWalkTest : public vekss::testing::AppSuite {
    Q_OBJECT

private:
    PictureDocument* doc() const { return frame()->document(); }

    // The path names the open flow gives the lines of `vekss scan DIR --json`, in its order.
    static QStringList scannedPathNames(const QString& folder) {
        // The expected order comes from another process, so it shares no search results with the
        // window under test.
        QProcess scan;
        scan.start(QStringLiteral(VEKSS_BIN_DIR "/vekss"),
                   {QStringLiteral("scan"), folder, QStringLiteral("--json")});
        // A scan that takes over 60 seconds or exits with an error gives an empty list, which the
        // size check in the walk test turns into a failure.
        if (!scan.waitForFinished(60000) || scan.exitCode() != 0) {
            return {};
        }
        const QJsonObject result = QJsonDocument::fromJson(scan.readAllStandardOutput()).object();
        QHash<QString, QString> baseNames;
        // The entries serve only as a lookup from file path to base name; the order of the result
        // comes from the lines below.
        for (const QJsonValue entry : result.value(QStringLiteral("entries")).toArray()) {
            baseNames.insert(entry[QStringLiteral("path")].toString(),
                             entry[QStringLiteral("baseName")].toString());
        }
        QStringList names;
        for (const QJsonValue line : result.value(QStringLiteral("lines")).toArray()) {
            // The two are joined without a separator, so the folder must end with a slash: "/x/"
            // and "Pano2x2" give "/x/Pano2x2". A chosen path missing from the entries would leave
            // the bare folder.
            names << folder + baseNames.value(line[QStringLiteral("chosen")].toString());
        }
        return names;
    }

    QString pathName() const { return QString::fromStdString(doc()->pathName()); }

    void openFirstSample() {
        // The list text starts with ◆, the path name does not, so the two strings differ by that
        // mark.
        app_.openSample(QStringLiteral("◆Pano2x2"));
        QTRY_VERIFY(pathName().endsWith(QStringLiteral("/Pano2x2")));
    }

private Q_SLOTS:
    void nothingToStepThroughWithoutACapture() {
        // The enabled flags of the actions are brought up to date before they are read.
        frame()->updateCommandStates();
        QVERIFY(!action(CommandId::NextCapture)->isEnabled());
        QVERIFY(!action(CommandId::PreviousCapture)->isEnabled());
        // On the tool bar with pictures of their own.
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        for (const CommandId id : {CommandId::NextCapture, CommandId::PreviousCapture}) {
            QVERIFY(toolBar->actions().contains(action(id)));
            QVERIFY(!action(id)->icon().isNull());
            // The buttons show pictures, so a screen reader depends on the accessible name, which
            // belongs to the button widget and not to the action.
            QVERIFY(!toolBar->widgetForAction(action(id))->accessibleName().isEmpty());
        }
    }

    void pageDownWalksTheFolderInTheScansOrder() {
        const QStringList expected = scannedPathNames(sampleFolder());
        // Three lines give a first, a middle and a last one; the step back at the end also needs a
        // last but one.
        QVERIFY(expected.size() >= 3);
        openFirstSample();
        // Set away from the start value so that the check after the walk can tell a kept zoom from
        // a reset one.
        frame()->view()->setZoomPercent(50);
        frame()->updateCommandStates();
        QVERIFY2(!action(CommandId::PreviousCapture)->isEnabled(), "the first line");

        QStringList walked{pathName()};
        QStringList titles{QString::fromStdString(doc()->title())};
        // A shortcut fires only in the active window, so the window and then the view must have
        // the focus before a key is sent.
        frame()->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == frame());
        frame()->view()->setFocus();
        QTRY_VERIFY(frame()->view()->hasFocus());
        // The size bound ends the loop if the command never turns off. With 3 expected names the
        // walk stops at 4 entries, and the comparison below fails instead of the test running on.
        while (action(CommandId::NextCapture)->isEnabled() && walked.size() <= expected.size()) {
            // The key reaches the command, not the view's scroll bars.
            QTest::keyClick(frame()->view(), Qt::Key_PageDown);
            // The loop condition reads the enabled flag, which has to reflect the picture just
            // reached.
            frame()->updateCommandStates();
            walked << pathName();
            titles << QString::fromStdString(doc()->title());
            // The ranch of a photo is taken, a title screen has none.
            QCOMPARE(doc()->canExportProfile(),
                     !titles.last().startsWith(QStringLiteral("タイトル画面")));
            // Ranch data is present exactly when a profile can be exported, in both directions.
            QCOMPARE(doc()->ranchData() != nullptr, doc()->canExportProfile());
        }
        QCOMPARE(walked, expected);
        // Both kinds of title must have turned up, or the profile check in the loop would have
        // seen only one of its two outcomes.
        QVERIFY(titles.contains(QStringLiteral("タイトル画面「サアマハヤ」")));
        QVERIFY(titles.contains(QStringLiteral("2年ブドウ月8日タロウ")));
        QCOMPARE(frame()->view()->model().zoom(), 0.5f); // the zoom stays
        QVERIFY(action(CommandId::PreviousCapture)->isEnabled());
        // The last line's picture is the whole of it, as the browser composes it.
        QCOMPARE(app_.context().currentCanvas()->width(), 2048);

        // From the last index one step back: with 5 lines, from index 4 to index 3, which is size
        // minus 2.
        QTest::keyClick(frame()->view(), Qt::Key_PageUp);
        QCOMPARE(pathName(), expected.at(expected.size() - 2));
        QVERIFY2(!app_.context().workingImage()->canUndo(), "a fresh picture");
    }

    void openedBeforeTheListIsWholeItStillWalksTheWholeFolder() {
        // A folder of its own, so that no search of it is remembered from another test.
        QTemporaryDir copy;
        const QString folder = copy.path() + QStringLiteral("/");
        // Only the files of the folder itself are copied. Both folder strings end with a slash, so
        // the bare file name can be appended to either.
        for (const QString& file : QDir(sampleFolder()).entryList(QDir::Files)) {
            QVERIFY(QFile::copy(sampleFolder() + file, folder + file));
        }
        const QStringList expected = scannedPathNames(folder);
        app_.context().setLastFolder(folder.toStdString());
        // Set up before the command is triggered, because the browser is modal and the trigger
        // does not return until the browser is closed.
        vekss::testing::whenModal<CaptureBrowserDialog>([](CaptureBrowserDialog* browser) {
            auto* list =
                browser->findChild<CaptureListView*>(CaptureBrowserControls::List.objectName());
            // The first line that shows, whether or not the search is still going.
            if (!QTest::qWaitFor([&] { return list->count() > 0; })) {
                // With no line after the wait, the browser is closed all the same, so that the
                // test fails at a comparison below instead of hanging in the dialog.
                browser->reject();
                return;
            }
            list->setCurrentRow(0);
            browser->accept();
        });
        action(CommandId::Open)->trigger();
        QCOMPARE(pathName(), expected.constFirst());
        // The comma expression refreshes the command states at each poll; without it the flag
        // would be read again and again without following the search.
        QTRY_VERIFY((frame()->updateCommandStates(), action(CommandId::NextCapture)->isEnabled()));
        QStringList walked{pathName()};
        while (action(CommandId::NextCapture)->isEnabled() && walked.size() <= expected.size()) {
            frame()->runCommand(CommandId::NextCapture);
            walked << pathName();
        }
        QCOMPARE(walked, expected);
    }

    void theBrowserOpensOnTheLineOfThePictureShown() {
        openFirstSample();
        // Two steps lead from Pano2x2 over Pano4x3 to Ranch1, so the line to be found is not the
        // first, which a browser might select anyway.
        frame()->runCommand(CommandId::NextCapture);
        frame()->runCommand(CommandId::NextCapture);
        QVERIFY(pathName().endsWith(QStringLiteral("/Ranch1")));
        QString selected;
        vekss::testing::whenModal<CaptureBrowserDialog>([&selected](CaptureBrowserDialog* browser) {
            auto* list =
                browser->findChild<CaptureListView*>(CaptureBrowserControls::List.objectName());
            if (QTest::qWaitFor([&] { return list->currentItem() != nullptr; })) {
                // The text is copied while the dialog is open. If no line becomes current, the
                // string stays empty and the check after the trigger fails.
                selected = list->currentItem()->text();
            }
            browser->reject();
        });
        action(CommandId::Open)->trigger();
        QVERIFY2(selected.endsWith(QStringLiteral("◆Ranch1")), qPrintable(selected));
    }

    // Each row names the edit, whether the user answers yes to leaving it, and whether a question
    // is expected. Where none is expected, the answer held ready goes unused and the walk must go
    // on although it says no.
    void editsAreKeptUnlessTheUserLetsThemGo_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<bool>("asked");
        QTest::newRow("reduced, kept") << "reduce" << false << true;
        QTest::newRow("reduced, left") << "reduce" << true << true;
        QTest::newRow("framed, kept") << "frame" << false << true;
        QTest::newRow("framed, left") << "frame" << true << true;
        QTest::newRow("undone: nothing to lose") << "undone" << false << false;
        QTest::newRow("selection only") << "select" << false << false;
    }

    void editsAreKeptUnlessTheUserLetsThemGo() {
        QFETCH(QString, edit);
        QFETCH(bool, leave);
        QFETCH(bool, asked);
        openFirstSample();
        WorkingImage& image = *app_.context().workingImage();
        EditorViewModel& model = frame()->view()->model();
        if (edit == QStringLiteral("reduce") || edit == QStringLiteral("undone")) {
            // Reducing leaves a step to undo; taking it back in the "undone" row leaves none, so
            // the picture counts as unedited.
            QVERIFY(image.reduce(0.5f));
            if (edit == QStringLiteral("undone")) {
                image.undo();
            }
        } else if (edit == QStringLiteral("frame")) {
            model.frameState().turnOn();
        } else {
            model.select(Rect{0, 0, 100, 100});
        }
        // Name and width are noted after the edit and before the command, so a kept picture is
        // compared in its edited state.
        const QString before = pathName();
        const int width = app_.context().currentCanvas()->width();
        MessageAnswerer answers({leave ? QMessageBox::Yes : QMessageBox::No});
        frame()->updateCommandStates();
        frame()->runCommand(CommandId::NextCapture);

        // The number of answers given is the number of questions shown, so a needless question
        // fails the test as well as a missing one.
        QCOMPARE(answers.answers.size(), asked ? std::size_t{1} : std::size_t{0});
        if (asked) {
            QVERIFY(answers.answers.front().text.contains(QStringLiteral("次の写真")));
            QCOMPARE(answers.answers.front().icon, QMessageBox::Warning);
        }
        if (asked && !leave) {
            QCOMPARE(pathName(), before);
            QCOMPARE(app_.context().currentCanvas()->width(), width);
            // Each edit leaves its own trace: reducing an undo step, framing the frame mode. The
            // trace of the other edit must be absent.
            QCOMPARE(image.canUndo(), edit == QStringLiteral("reduce"));
            QCOMPARE(model.frameState().isOn(), edit == QStringLiteral("frame"));
        } else {
            // The document has moved on here, so the image and the model are fetched afresh
            // instead of through the references taken before the command.
            QVERIFY(pathName() != before);
            QVERIFY2(!frame()->view()->model().frameState().isOn(), "frame mode ends");
            QVERIFY(!app_.context().workingImage()->canUndo());
        }
    }

    void aLineThatNoLongerReadsIsPassedOver() {
        openFirstSample();
        // The second line's files are gone: the third line opens.
        const QStringList names = scannedPathNames(sampleFolder());
        // The names were scanned before this move. A scan afterwards would lack the second line,
        // and index 2 would mean another capture.
        for (const QString& file : QDir(sampleFolder()).entryList({QStringLiteral("Pano4x3_*")})) {
            QVERIFY(QFile::rename(sampleFolder() + file, config_.path() + QLatin1Char('/') + file));
        }
        frame()->runCommand(CommandId::NextCapture);
        // The files go back before the result is compared, because a failing comparison leaves the
        // test at once and would keep them out of the sample folder.
        for (const QString& file : QDir(config_.path()).entryList({QStringLiteral("Pano4x3_*")})) {
            QVERIFY(QFile::rename(config_.path() + QLatin1Char('/') + file, sampleFolder() + file));
        }
        QCOMPARE(pathName(), names.at(2));
    }
};

QTEST_MAIN(CaptureWalkTest)
#include "CaptureWalkTest.moc"
