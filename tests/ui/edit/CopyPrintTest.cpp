// SPDX-License-Identifier: GPL-3.0-or-later
// Copy and print hand on the very picture that export writes: the clipboard as another
// program reads it (xclip on X11, wl-paste on Wayland), a PDF printed through the print
// dialog as pdfimages extracts it, and the print preview.
#include "AppSuite.h"
#include "ModalDriver.h"
#include "SeatKeys.h"
#include "ui/app/AppController.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/PictureDocument.h"
#include "ui/frames/FrameChooserControls.h"
#include "ui/frames/FrameChooserDialog.h"
#include "ui/help/HelpLauncher.h"
#include "ui/help/HelpWindow.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace vekss;
using vekss::testing::sampleFolder;
using vekss::testing::whenModal;

namespace {

// Runs program with arguments while the event loop keeps going (the clipboard's owner is
// this very process and must answer), and gives its standard output.
QByteArray runAlongside(const QString& program, const QStringList& arguments) {
    // Every failure gives an empty array: a program that does not start, one that runs too long
    // and one with a nonzero exit code. The callers then see a picture that cannot be decoded.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        return {};
    }
    // qWaitFor() keeps handling events, whereas waitForFinished() would block them: the child
    // would wait for clipboard data that this process could not deliver.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        // Waits for the killed child to end, so that the QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        return {};
    }
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

// The clipboard's PNG as another program sees it; in-process where there is no such
// program for the platform (offscreen).
QByteArray clipboardPng() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("xcb")) {
        return runAlongside(QStringLiteral("xclip"),
                            {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                             QStringLiteral("-t"), QStringLiteral("image/png"),
                             QStringLiteral("-o")});
    }
    // Only the start is compared, since Qt has several Wayland platform names, such as wayland and
    // wayland-egl.
    if (platform.startsWith(QStringLiteral("wayland"))) {
        return runAlongside(QStringLiteral("wl-paste"),
                            {QStringLiteral("--no-newline"), QStringLiteral("--type"),
                             QStringLiteral("image/png")});
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr ? data->data(QStringLiteral("image/png")) : QByteArray();
}

// Equal pixels, whatever the file's colour type.
// How wide the first picture of a PDF prints, in points: its pixels over its pixels per inch
// as `pdfimages -list` tells them; 0 when it cannot be read.
double printedWidth(const QString& pdf) {
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!list.waitForFinished(60000) || list.exitCode() != 0) {
        return 0;
    }
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines =
        QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (lines.size() < 3) {
        return 0;
    }
    const QStringList fields = lines.at(2).simplified().split(QLatin1Char(' '));
    if (fields.size() < 13 || fields.at(12).toDouble() <= 0) {
        return 0;
    }
    return fields.at(3).toDouble() * 72.0 / fields.at(12).toDouble();
}

// Equal pixels, whatever the file's colour type.
bool samePixels(const QImage& a, const QImage& b) {
    // The null check matters when both pictures failed to load: two null images have equal sizes
    // and would otherwise pass as the same. Converting to RGB32 lets a palette or grey image match
    // a true-colour one with the same colours.
    return !a.isNull() && a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class CopyPrintTest : public vekss::testing::AppSuite {
    Q_OBJECT

private:
    vekss::testing::SeatKeys seat_;

    // What `vekss export` writes for the same capture and edits.
    QImage exportedByCli(const QStringList& edits) {
        const QString file = out_.path() + QStringLiteral("/cli.png");
        // Every call writes the same file name. Without the removal, a picture from an earlier
        // call could be read as the result of this one.
        QFile::remove(file);
        QProcess cli;
        // The edits go between the input file and -o; an empty list exports the capture unchanged.
        cli.start(QStringLiteral(VEKSS_CLI),
                  QStringList{QStringLiteral("export"),
                              sampleFolder() + QStringLiteral("Pano2x2_0001.png")} +
                      edits + QStringList{QStringLiteral("-o"), file});
        // waitForFinished() is also false when the program could not start. The null image
        // returned then matches no real picture in samePixels().
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            return {};
        }
        return QImage(file);
    }

    // Ctrl+C as the user presses it, in the window once it has the keyboard, and waits until
    // a picture of the expected size is on the clipboard. On Wayland the key goes through the
    // compositor's own seat: it gives the clipboard only to a client that shows a fresh
    // input serial, which keys sent inside the process do not carry.
    //
    // Under Wayland the window that counts is the one the compositor gives the keyboard to,
    // which the seat's own listener waits for. Qt's active widget window is no guide there:
    // after a dialog and a message box closed on a loaded machine it was seen to stay off the
    // window for good, the compositor having handed the window the keyboard.
    void pressCtrlC(QSize expected) {
        frame()->view()->setFocus();
        if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
            QVERIFY2(seat_.available(), "no keyboard on the compositor's seat to press keys with");
            QString why;
            QVERIFY2(seat_.press(frame(), QStringLiteral("ctrl+c"), &why), qPrintable(why));
        } else {
            frame()->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == frame());
            frame()->view()->setFocus();
            QTest::keyClick(frame()->view(), Qt::Key_C, Qt::ControlModifier);
        }
        // The key has reached the program: the copy follows once its event loop handles it.
        QTRY_COMPARE_WITH_TIMEOUT(
            qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).size(),
            expected, 20000);
    }

    // Saves a picture of the whole screen for a look by eye when VEKSS_SHOT_DIR is set.
    static void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("VEKSS_SHOT_DIR");
        if (!dir.isEmpty() && QGuiApplication::primaryScreen() != nullptr) {
            QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QLatin1Char('/') + name);
        }
    }

private Q_SLOTS:
    void initTestCase() {
        AppSuite::initTestCase();
        provideHelpPages();
    }

    void commandsWaitForACapture() {
        // The same three commands are checked twice, disabled before a capture is open and enabled
        // after, so the change is shown to come from opening it.
        const CommandId commands[] = {CommandId::Copy, CommandId::Print, CommandId::PrintPreview};
        for (CommandId id : commands) {
            QAction* command = action(id);
            QVERIFY(command != nullptr);
            QCOMPARE(command->objectName(), QStringLiteral("cmd%1").arg(commandNumber(id)));
            QVERIFY(!command->statusTip().isEmpty());
            QVERIFY2(!command->isEnabled(), qPrintable(command->text()));
        }
        QCOMPARE(action(CommandId::Copy)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(action(CommandId::Print)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // Nothing reaches the clipboard without a picture.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // Called on the document directly: triggering a disabled action does nothing, so it would
        // not show that the copy itself refuses to work without a picture.
        frame()->document()->copyPicture();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        app_.openSample(QStringLiteral("◆Pano2x2"));
        for (CommandId id : commands) {
            QVERIFY(action(id)->isEnabled());
        }
    }

    void copyPutsTheExportPictureOnTheClipboard() {
        app_.openSample(QStringLiteral("◆Pano2x2"));
        QCOMPARE(app_.context().currentCanvas()->width(), 800);
        whenModal<QMessageBox>(
            [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }); // reduce?
        action(CommandId::Reduce50)->trigger();
        QCOMPARE(app_.context().currentCanvas()->width(), 400);
        const QImage reduced = exportedByCli({QStringLiteral("--reduce"), QStringLiteral("50")});
        QCOMPARE(reduced.size(), QSize(400, 272));

        pressCtrlC(reduced.size());
        if (QTest::currentTestFailed()) {
            return;
        }
        const QMimeData* own = QGuiApplication::clipboard()->mimeData();
        QVERIFY(own != nullptr && own->hasImage());
        QVERIFY(own->hasFormat(QStringLiteral("image/png")));
        // Another program may still be handed the earlier offer for a moment (the compositor
        // takes the new selection in its own time): ask until it hands over this one.
        QTRY_VERIFY_WITH_TIMEOUT(samePixels(QImage::fromData(clipboardPng(), "PNG"), reduced),
                                 20000);

        // In frame mode the framed crop with its comment, not the whole picture.
        action(CommandId::Undo)->trigger();
        const QString comment = QStringLiteral("コピー\nです");
        whenModal<FrameChooserDialog>([comment](FrameChooserDialog* dialog) {
            dialog->findChild<QListWidget*>(FrameChooserControls::List.objectName())
                ->setCurrentRow(0);
            dialog->findChild<QPlainTextEdit*>(FrameChooserControls::Comment.objectName())
                ->setPlainText(comment);
            dialog->findChild<QPushButton*>(FrameChooserControls::Ok.objectName())->click();
        });
        action(CommandId::FrameOn)->trigger();
        const QImage framed = exportedByCli({QStringLiteral("--frame"), QStringLiteral("0"),
                                             QStringLiteral("--comment"), comment,
                                             QStringLiteral("--frame-at"), QStringLiteral("0,0")});
        QCOMPARE(framed.size(), QSize(480, 272));
        pressCtrlC(framed.size());
        QTRY_VERIFY_WITH_TIMEOUT(samePixels(QImage::fromData(clipboardPng(), "PNG"), framed),
                                 20000);
    }

    void printingToPdfKeepsThePixels() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
            QSKIP("pdfimages (poppler-utils) is not installed");
        }
        app_.openSample(QStringLiteral("◆Pano2x2"));
        const QString pdf = out_.path() + QStringLiteral("/printed.pdf");
        // Through the print dialog, as the user prints to a file.
        bool driven = false;
        double printable = 0;
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            QCOMPARE(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
            QVERIFY(!dialog->accessibleName().isEmpty());
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCoreApplication::processEvents();
            shoot(QStringLiteral("print-dialog.png"));
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(printers != nullptr && file != nullptr);
            printers->setCurrentIndex(printers->count() - 1); // print to a PDF file
            file->setText(pdf);
            // The size tab offers filling the page first.
            auto* fit = dialog->findChild<QRadioButton*>(QStringLiteral("printFitPage"));
            QVERIFY(fit != nullptr && fit->isChecked());
            printable = dialog->printer()->pageLayout().paintRect(QPageLayout::Point).width();
            driven = true;
            dialog->accept();
        });
        action(CommandId::Print)->trigger();
        QVERIFY(driven);
        QVERIFY(QFile::exists(pdf));
        // The picture fills at least 90 % of the printable width.
        QVERIFY2(printedWidth(pdf) >= 0.9 * printable,
                 qPrintable(QString::number(printedWidth(pdf))));

        const QString prefix = out_.path() + QStringLiteral("/page");
        QProcess extract;
        extract.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
        QVERIFY(extract.waitForFinished(60000) && extract.exitCode() == 0);
        const QStringList images =
            QDir(out_.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(images.size(), 1);
        const QImage embedded(out_.path() + QLatin1Char('/') + images.constFirst());
        QVERIFY(samePixels(embedded, exportedByCli({})));

        // The page is landscape like the picture.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString pageSize = QString::fromUtf8(info.readAllStandardOutput())
                                     .section(QStringLiteral("Page size:"), 1)
                                     .section(QLatin1Char('\n'), 0, 0);
        const QStringList numbers = pageSize.simplified().split(QLatin1Char(' '));
        QVERIFY2(numbers.size() >= 3 && numbers.at(0).toDouble() > numbers.at(2).toDouble(),
                 qPrintable(pageSize));
    }

    // Without enlarging the picture prints at 300 ppi; the choice and the file come back.
    void printingRemembersSizeAndFile() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
            QSKIP("pdfimages (poppler-utils) is not installed");
        }
        app_.openSample(QStringLiteral("◆Ranch1"));
        const QString pdf = out_.path() + QStringLiteral("/natural.pdf");
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->count() - 1);
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            dialog->findChild<QRadioButton*>(QStringLiteral("printNoEnlarge"))->setChecked(true);
            dialog->accept();
        });
        action(CommandId::Print)->trigger();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(qRound(printedWidth(pdf)), qRound(480 * 72 / 300.0));

        bool natural = false;
        QString file;
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            natural =
                dialog->findChild<QRadioButton*>(QStringLiteral("printNoEnlarge"))->isChecked();
            file = dialog->printer()->outputFileName();
            dialog->reject();
        });
        action(CommandId::Print)->trigger();
        QVERIFY(natural);
        QCOMPARE(file, pdf);
        AppSettings::writePrintFitsPage(true);
        AppSettings::writePrintFile(QString());
    }

    void previewShowsThePageAndCloses() {
        app_.openSample(QStringLiteral("◆Pano2x2"));
        bool shown = false;
        QString topic;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(pages != nullptr);
            QTRY_COMPARE(pages->pageCount(), 1);
            QCOMPARE(pages->orientation(), QPageLayout::Landscape);
            QVERIFY(!preview->accessibleName().isEmpty());
            shown = true;
            QVERIFY(QTest::qWaitForWindowExposed(preview));
            QCoreApplication::processEvents();
            shoot(QStringLiteral("print-preview.png"));
            // F1 on the page shows the command's topic. The key goes to the window the window
            // system has focused: on Wayland that comes from the compositor, after it shows.
            pages->setFocus();
            QTRY_VERIFY(QGuiApplication::focusWindow() == preview->windowHandle());
            QTest::keyClick(pages, Qt::Key_F1);
            QTRY_VERIFY(HelpLauncher::window() != nullptr);
            topic = HelpLauncher::window()->currentPage().fragment();
            preview->reject();
        });
        action(CommandId::PrintPreview)->trigger();
        QVERIFY(shown);
        QCOMPARE(topic, QStringLiteral("ctx-%1").arg(commandHelpContext(CommandId::PrintPreview)));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void menusOfferTheNewCommands() {
        app_.openSample(QStringLiteral("◆Pano2x2"));
        const std::pair<const char*, std::vector<CommandId>> menus[] = {
            {"ファイル(&F)", {CommandId::Print, CommandId::PrintPreview}},
            {"編集(&E)", {CommandId::Copy}}};
        for (const auto& [title, ids] : menus) {
            QMenu* menu = nullptr;
            // A title that matches no menu leaves the pointer null, which the check after the loop
            // reports before the menu is used.
            for (QAction* top : frame()->menuBar()->actions()) {
                if (top->text() == QString::fromUtf8(title)) {
                    menu = top->menu();
                }
            }
            QVERIFY(menu != nullptr);
            for (CommandId id : ids) {
                // contains() compares pointers, so the menu must hold the very action that the
                // window gives for the command, not another one with the same text.
                QVERIFY(menu->actions().contains(action(id)));
            }
            // A picture for the eye; Wayland opens a menu only on a real click.
            if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
                // popup() returns at once, while exec() would block here until somebody closed the
                // menu.
                menu->popup(frame()->mapToGlobal(QPoint(10, 30)));
                QVERIFY(QTest::qWaitForWindowExposed(menu));
                shoot(QStringLiteral("menu-%1.png").arg(commandNumber(ids.front())));
                menu->close();
            }
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CopyPrintTest)
#include "CopyPrintTest.moc"
