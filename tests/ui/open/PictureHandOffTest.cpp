// SPDX-License-Identifier: GPL-3.0-or-later
// A picture handed to another program: ファイルとしてコピー, a drag out of the window with Ctrl,
// and a line dragged out of the browser.
#include "AppSuite.h"
#include "DialogControls.h"
#include "ModalDriver.h"
#include "document/PictureOffer.h"
#include "document/WorkingImage.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/PictureDocument.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vekss;
using vekss::testing::commonArchive;
using vekss::testing::control;
using vekss::testing::sampleFolder;

namespace {

// Checks what other programs receive when a picture is copied as a file, dragged out of the window
// or dragged out of the browser. An unedited capture made of one file is handed over as that file;
// an edited or composed picture goes out as a file written to a folder of the program's own. The
// tests read the clipboard or the drag data, take the single file from it with fileOf, and tell
// the two cases apart by its location. An empty name stands for no data or for anything but one
// URL.
QString fileOf(const QMimeData* data) {
    return data != nullptr && data->urls().size() == 1 ? data->urls().constFirst().toLocalFile()
                                                       : QString();
}

// The clipboard's text of type as another program reads it (xclip, on X11); in-process on
// the offscreen platform, which has no other programs.
QByteArray clipboardAs(const QString& type) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data != nullptr ? data->data(type) : QByteArray();
    }
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), type, QStringLiteral("-o")});
    // The event loop goes on meanwhile: this process owns the clipboard and must answer.
    if (!xclip.waitForStarted(10000) ||
        !QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 30000)) {
        // Reached when xclip cannot start within 10 seconds or is still running after 30. It is
        // ended and waited for, so no running process is left when the object goes; the empty
        // result then fails the caller's comparison.
        xclip.kill();
        xclip.waitForFinished();
        return {};
    }
    // An exit code other than 0 counts as no data of that type.
    return xclip.exitCode() == 0 ? xclip.readAllStandardOutput() : QByteArray();
}

// A file that is no capture of the sample folder: one the program wrote for the hand-off.
bool isHandOffFile(const QString& file) {
    // Both conditions must hold: a parent folder starting with "vekssedit-" and a place outside
    // the sample folder.
    return QFileInfo(file).absolutePath().contains(QStringLiteral("/vekssedit-")) &&
           !file.startsWith(sampleFolder());
}

} // namespace

class PictureHandOffTest : public vekss::testing::AppSuite {
    Q_OBJECT

private:
    PictureDocument* doc() const { return frame()->document(); }

    // For "Ranch1" the line "◆Ranch1" is opened and a path name ending in "/Ranch1" awaited. The
    // slash keeps a longer name with the same ending from matching.
    void open(const QString& base) {
        app_.openSample(QStringLiteral("◆") + base);
        QTRY_VERIFY(QString::fromStdString(doc()->pathName()).endsWith(QLatin1Char('/') + base));
    }

    static const QMimeData* clipboard() { return QGuiApplication::clipboard()->mimeData(); }

    // Sends a left-button event to the view's viewport with the given keys held.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
        QWidget* viewport = frame()->view()->viewport();
        // The button is fixed to the left one, while `buttons` tells which are still down after
        // the event, hence none on release. sendEvent delivers at once, so callers can check the
        // outcome in the next line.
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }

private Q_SLOTS:
    void copyAsFileGivesTheCaptureOrAPrivateCopyOfTheEditedPicture() {
        frame()->updateCommandStates();
        QAction* copyAsFile = frame()->commandAction(CommandId::CopyAsFile);
        // No picture is open yet, so there is nothing to copy.
        QVERIFY(!copyAsFile->isEnabled());
        QCOMPARE(copyAsFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));

        open(QStringLiteral("Ranch1"));
        frame()->runCommand(CommandId::CopyAsFile);
        const QString own = sampleFolder() + QStringLiteral("Ranch1_0001.png");
        // Unedited and made of one file, the capture itself is offered, with its number in the
        // name.
        QCOMPARE(fileOf(clipboard()), own);
        // This format is the word "copy", a line break and the encoded file URL, which file
        // managers read to tell a copy from a move.
        QCOMPARE(clipboardAs(QStringLiteral("x-special/gnome-copied-files")),
                 QByteArray("copy\n") + QUrl::fromLocalFile(own).toEncoded());
        // Lines of a URI list end with a line break, which is trimmed before comparing.
        QCOMPARE(clipboardAs(QStringLiteral("text/uri-list")).trimmed(),
                 QUrl::fromLocalFile(own).toEncoded());
        QVERIFY(!clipboard()->hasImage()); // a file, not a picture to paste

        // Edited: the picture as export writes it, in a folder of the program's own.
        QVERIFY(app_.context().workingImage()->reduce(0.5f));
        frame()->runCommand(CommandId::CopyAsFile);
        const QString copy = fileOf(clipboard());
        QVERIFY2(isHandOffFile(copy), qPrintable(copy));
        // The written file is named after the capture without its number: Ranch1.png, not
        // Ranch1_0001.png.
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("Ranch1.png"));
        // The size is that of the reduced picture, so the file holds the edit and not the capture
        // on disk.
        QCOMPARE(QImage(copy).size(), QSize(240, 136));
        // The "/.." leads to the folder above the one holding the file. Masking its permissions
        // with these three bits must give nothing: group and others cannot list it, and others
        // cannot enter it.
        QCOMPARE(QFileInfo(QFileInfo(copy).absolutePath() + QStringLiteral("/..")).permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
        // The folder name is copied before the program stops, as it could not be asked for
        // afterwards.
        const QString folder = QString::fromStdString(app_.context().pictureOffers().folder());
        app_.stop();
        QVERIFY2(!QFileInfo::exists(folder), "removed when the program ends");
    }

    void aDragCarriesWhatCopyPutsOnTheClipboardAndTheFile() {
        open(QStringLiteral("Pano2x2"));
        frame()->runCommand(CommandId::Copy);
        const QByteArray copied = clipboard()->data(QStringLiteral("image/png"));
        QVERIFY(!copied.isEmpty());
        // The caller owns the drag data, so a unique_ptr releases it.
        const std::unique_ptr<QMimeData> dragged(doc()->pictureDragData());
        QVERIFY(dragged != nullptr);
        QCOMPARE(dragged->data(QStringLiteral("image/png")), copied);
        // A panorama is no one file of the folder.
        const QString file = fileOf(dragged.get());
        QVERIFY2(isHandOffFile(file), qPrintable(file));
        // Pixels are compared, not bytes, since one picture can be encoded as PNG in more than one
        // way.
        QCOMPARE(QImage(file), QImage::fromData(copied));
    }

    void ctrlAndTheLeftButtonDragThePictureAPlainDragSelects() {
        open(QStringLiteral("Ranch1"));
        EditorView* view = frame()->view();
        // The drag itself needs a window system; here only its start is watched.
        QObject::disconnect(view, &EditorView::pictureDragRequested, nullptr, nullptr);
        // The spy is attached after the disconnect, which removes every connection of the signal
        // and would have taken the spy with it.
        QSignalSpy drags(view, &EditorView::pictureDragRequested);
        mouse(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::ControlModifier);
        mouse(QEvent::MouseMove, {22, 21}, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(drags.count(), 0); // not yet far enough
        // The first move went 2 and 1 pixels from the press, this one 60 and 40, which is enough
        // to start exactly one drag.
        mouse(QEvent::MouseMove, {80, 60}, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(drags.count(), 1);
        mouse(QEvent::MouseButtonRelease, {80, 60}, Qt::NoButton, Qt::ControlModifier);
        QVERIFY(!view->model().showsSelection());

        mouse(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::NoModifier);
        mouse(QEvent::MouseMove, {200, 120}, Qt::LeftButton, Qt::NoModifier);
        mouse(QEvent::MouseButtonRelease, {200, 120}, Qt::NoButton, Qt::NoModifier);
        // Still 1 from the Ctrl drag: the plain drag made a selection and asked for no picture
        // drag.
        QCOMPARE(drags.count(), 1);
        QVERIFY(view->model().hasSelection());
    }

    void aLineDraggedOutOfTheBrowserCarriesItsPictureAndFile() {
        // Declared before the dialog, so it is destroyed after it; the dialog is given a pointer
        // to it.
        PictureOffers offers;
        CaptureBrowserDialog dialog(commonArchive());
        dialog.setPictureOffers(&offers);
        dialog.setFolder(sampleFolder().toStdString());
        dialog.show();
        auto* list = control<CaptureListView>(dialog, CaptureBrowserControls::List);
        // Waits for the end of the search as well as for a line, so that the rows do not change
        // while the loop walks them.
        QTRY_VERIFY(list->count() > 0 && !dialog.browser().isSearching());
        QVERIFY(list->dragEnabled());
        for (int row = 0; row < list->count(); ++row) {
            const std::unique_ptr<QMimeData> data(dialog.lineDragData(row));
            QVERIFY(data != nullptr);
            const QImage picture = QImage::fromData(data->data(QStringLiteral("image/png")));
            // A row of the list and an index into the browser's lines mean the same capture.
            const CaptureListLine& line = dialog.browser().lines()[std::size_t(row)];
            QCOMPARE(picture.size(), QSize(line.width, line.height));
            const QString file = fileOf(data.get());
            // Ranch2 is one file and is handed over as it is; Pano4x3 is composed, so a file has
            // to be written for it. For other lines only the picture's size is checked.
            if (list->item(row)->text().endsWith(QStringLiteral("◆Ranch2"))) {
                QCOMPARE(file, sampleFolder() + QStringLiteral("Ranch2_0001.png"));
            } else if (list->item(row)->text().endsWith(QStringLiteral("◆Pano4x3"))) {
                QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("Pano4x3.png"));
                QCOMPARE(QImage(file).size(), picture.size());
            }
        }
        // A row equal to the count is one past the last, and yields null.
        QVERIFY(dialog.lineDragData(list->count()) == nullptr);
        // The grid shows the same lines, dragged the same way.
        list->setGridMode(true);
        QVERIFY(list->dragEnabled());
        // The switch is made both ways because changing the view mode of a Qt list can also change
        // whether it can be dragged from.
        list->setGridMode(false);
        QVERIFY(list->dragEnabled());
    }
};

QTEST_MAIN(PictureHandOffTest)
#include "PictureHandOffTest.moc"
