// SPDX-License-Identifier: GPL-3.0-or-later
// ファイル > まとめて出力: the dialog, the progress with its キャンセル, the closing message,
// and files equal to those vekss export-all writes.
#include "AppSuite.h"
#include "MessageAnswerer.h"
#include "ModalDriver.h"
#include "png/PngImage.h"
#include "ui/app/AppController.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/batch/FolderExportControls.h"
#include "ui/batch/FolderExportDialog.h"
#include "ui/batch/FolderExportProgressDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vekss;
using vekss::testing::MessageAnswerer;
using vekss::testing::sampleFolder;
using vekss::testing::whenModal;

namespace {

// Drives the folder export from its menu command and checks the files, the closing message and the
// state of the dialog. trigger() blocks while the modal windows are open, so a case first
// registers its answers through answerDialog(), whenModal() and a MessageAnswerer, then triggers
// the command and inspects the results once it returns. Handlers write through pointers or
// references into locals of the case, which live until then, and the case verifies what they found
// after the trigger. Output goes below out_, and the source folder is handed over as the context's
// last folder.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the dialog shows when it comes back after a failed export; then it is closed.
struct ReopenedDialog {
    bool shown = false;
    QString source;
    QString output;
    // -1 is not the index of a combo box entry, so a record that was never filled cannot match an
    // expected type.
    int type = -1;
    bool overwrite = false;
};

// Registers a handler for the next folder export dialog and returns at once; *seen is filled
// later, while the command runs, and must outlive it.
void recordReopened(FolderExportDialog* dialog, ReopenedDialog* seen) {
    whenModal<FolderExportDialog>([=](FolderExportDialog* again) {
        // The addresses are compared: the dialog has to be the same object shown again, not a new
        // one filled in alike.
        seen->shown = again == dialog;
        seen->source =
            again->findChild<QLineEdit*>(FolderExportControls::SourceEdit.objectName())->text();
        seen->output =
            again->findChild<QLineEdit*>(FolderExportControls::OutputEdit.objectName())->text();
        seen->type = again->findChild<QComboBox*>(FolderExportControls::TypeCombo.objectName())
                         ->currentIndex();
        seen->overwrite =
            again->findChild<QCheckBox*>(FolderExportControls::OverwriteCheck.objectName())
                ->isChecked();
        again->reject();
    });
}

// Fills the dialog in and presses 出力; when reopened is given, the dialog that comes back
// after a failure is recorded there and closed.
void answerDialog(const QString& output, int type, bool overwrite, QString* sourceSeen,
                  ReopenedDialog* reopened = nullptr) {
    // Captured by value because answerDialog() has returned by the time the dialog opens; the
    // output path is copied, while sourceSeen and reopened are pointers whose targets belong to
    // the test case.
    whenModal<FolderExportDialog>([=](FolderExportDialog* dialog) {
        auto* source = dialog->findChild<QLineEdit*>(FolderExportControls::SourceEdit.objectName());
        *sourceSeen = source->text();
        auto* ok = dialog->findChild<QPushButton*>(FolderExportControls::Ok.objectName());
        // The output is emptied first to see that the button is disabled without one; the same
        // button must be enabled once the text is set. The check before the click tests both
        // halves together.
        dialog->findChild<QLineEdit*>(FolderExportControls::OutputEdit.objectName())->clear();
        const bool waitsForOutput = !ok->isEnabled();
        dialog->findChild<QLineEdit*>(FolderExportControls::OutputEdit.objectName())
            ->setText(output);
        dialog->findChild<QComboBox*>(FolderExportControls::TypeCombo.objectName())
            ->setCurrentIndex(type);
        dialog->findChild<QCheckBox*>(FolderExportControls::OverwriteCheck.objectName())
            ->setChecked(overwrite);
        // Every control says what it is to a screen reader.
        for (const DialogControl& id :
             {FolderExportControls::SourceEdit, FolderExportControls::SourceBrowse,
              FolderExportControls::OutputEdit, FolderExportControls::OutputBrowse,
              FolderExportControls::TypeCombo, FolderExportControls::OverwriteCheck,
              FolderExportControls::Ok, FolderExportControls::Cancel}) {
            QWidget* control = dialog->findChild<QWidget*>(id.objectName());
            if (control == nullptr || control->accessibleName().isEmpty()) {
                // A failed check is logged and the dialog rejected, so that the modal loop ends
                // and the test case goes on to its own checks.
                qWarning("control %s has no accessible name", id.name);
                dialog->reject();
                return;
            }
        }
        if (!waitsForOutput || !ok->isEnabled()) {
            qWarning("出力 is not enabled by the folders alone");
            dialog->reject();
            return;
        }
        ok->click();
        // Registered after the click, for the dialog's next showing and not the one just answered.
        if (reopened != nullptr) {
            recordReopened(dialog, reopened);
        }
    });
}

} // namespace

class FolderExportTest : public vekss::testing::AppSuite {
    Q_OBJECT

private:
private Q_SLOTS:
    // The same folder is exported by the window and by the command line tool, and the two results
    // are compared by name and by content. Entry 1 of the type box has to stand for the tool's
    // "jpg".
    void writesWhatTheCommandLineWrites() {
        QAction* command = action(CommandId::ExportFolder);
        QVERIFY(command != nullptr);
        QCOMPARE(command->objectName(), QStringLiteral("cmd32900"));
        QCOMPARE(command->text(), QStringLiteral("まとめて出力...(&B)"));
        QCOMPARE(command->toolTip(), QStringLiteral("まとめて出力"));
        // No capture needs to be open: the dialog names the folder.
        app_.window()->updateCommandStates();
        QVERIFY(command->isEnabled());

        app_.context().setLastFolder(sampleFolder().toStdString());
        const QString window = out_.path() + QStringLiteral("/window");
        QString sourceSeen;
        answerDialog(window, 1, false, &sourceSeen);
        MessageAnswerer messages({QMessageBox::Ok});
        command->trigger();
        // The dialog has to take its source from the last folder set above.
        QCOMPARE(sourceSeen, sampleFolder());
        QCOMPARE(messages.answers.size(), std::size_t{1});
        QCOMPARE(messages.answers[0].text, QStringLiteral("7 枚の画像を出力しました。"));
        QCOMPARE(messages.answers[0].icon, QMessageBox::Information);

        const QString cli = out_.path() + QStringLiteral("/cli");
        QCOMPARE(
            QProcess::execute(QStringLiteral(VEKSS_CLI),
                              {QStringLiteral("export-all"), sampleFolder(), QStringLiteral("-o"),
                               cli, QStringLiteral("--type"), QStringLiteral("jpg")}),
            0);
        // QDir::Hidden brings dot files into both lists, so one left over by the window's export
        // shows up as a difference.
        const QStringList written = QDir(window).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(written, QDir(cli).entryList(QDir::Files | QDir::Hidden));
        QCOMPARE(written.size(), 7);
        for (const QString& name : written) {
            QVERIFY2(name.endsWith(QStringLiteral(".jpg")), qPrintable(name));
            QVERIFY2(contents(window + QLatin1Char('/') + name) ==
                         contents(cli + QLatin1Char('/') + name),
                     qPrintable(name));
        }
    }

    // An output folder the system cannot look at ends in the message, not in a crash of the
    // window: the export runs on a thread of its own.
    void anOutputFolderThatCannotBeUsedIsReported() {
        // Two links that point to each other: loopA leads to loopB and back, so no path through
        // loopA can be resolved. The targets are relative and thus looked up in out_ itself.
        const QString loopA = out_.path() + QStringLiteral("/loopA");
        QVERIFY(QFile::link(QStringLiteral("loopB"), loopA));
        QVERIFY(QFile::link(QStringLiteral("loopA"), out_.path() + QStringLiteral("/loopB")));
        const QString output = loopA + QStringLiteral("/pictures");
        app_.context().setLastFolder(sampleFolder().toStdString());
        QString sourceSeen;
        ReopenedDialog reopened;
        // Type 2 and a ticked overwrite box differ from the defaults of ReopenedDialog, so the
        // comparisons at the end prove that the values were read from the reopened dialog.
        answerDialog(output, 2, true, &sourceSeen, &reopened);
        MessageAnswerer messages({QMessageBox::Ok});
        action(CommandId::ExportFolder)->trigger();
        QCOMPARE(messages.answers.size(), std::size_t{1});
        QCOMPARE(
            messages.answers[0].text,
            QStringLiteral("まとめて出力できませんでした。\n\n") + output +
                QStringLiteral("\nシンボリックリンクが循環しているので、フォルダを開けません。"));
        QCOMPARE(messages.answers[0].icon, QMessageBox::Warning);
        // The summary names folders and files: shown as they are, never as markup.
        QCOMPARE(messages.answers[0].format, Qt::PlainText);
        // The dialog comes back with what was entered, for another try.
        QVERIFY(reopened.shown);
        QCOMPARE(reopened.source, sampleFolder());
        QCOMPARE(reopened.output, output);
        QCOMPARE(reopened.type, 2);
        QVERIFY(reopened.overwrite);
    }

    void cancelStopsAndKeepsWhatWasThere() {
        // A folder large enough to be stopped in the middle.
        QTemporaryDir big;
        for (int i = 0; i < 300; ++i) {
            QVERIFY(QFile::copy(
                sampleFolder() + QStringLiteral("Ranch1_0001.png"),
                big.path() + QStringLiteral("/P%1_0001.png").arg(i, 3, 10, QLatin1Char('0'))));
        }
        const QString output = out_.path() + QStringLiteral("/stopped/");
        QVERIFY(QDir().mkpath(output));
        // The source P000_0001.png is exported as P000.png, so this file stands in its way; with
        // overwrite off it has to survive and be counted as the 1 kept file in the message.
        QFile mine(output + QStringLiteral("P000.png"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("the user's file");
        // Closing flushes the text to disk before the export looks at the folder.
        mine.close();

        app_.context().setLastFolder(big.path().toStdString() + "/");
        QString sourceSeen;
        answerDialog(output, 0, false, &sourceSeen);
        bool sawProgress = false;
        whenModal<FolderExportProgressDialog>([&](FolderExportProgressDialog* progress) {
            sawProgress = progress->labelText() == QStringLiteral("フォルダ検索中") ||
                          progress->labelText().startsWith(QStringLiteral("出力中"));
            // Cancelled once a few pictures are written.
            (void)QTest::qWaitFor([&] { return progress->value() >= 3; }, 60000);
            // A wait that timed out still leads to the click, so a stalled export is cancelled
            // rather than left running.
            progress->findChild<QPushButton*>(FolderExportControls::ProgressCancel.objectName())
                ->click();
        });
        MessageAnswerer messages({QMessageBox::Ok});
        action(CommandId::ExportFolder)->trigger();
        QVERIFY(sawProgress);
        QCOMPARE(messages.answers.size(), std::size_t{1});
        const QString text = messages.answers[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("キャンセルしました。")), qPrintable(text));
        QVERIFY2(text.contains(
                     QStringLiteral("同じ名前のファイルがあった 1 枚は、そのまま残しました。")),
                 qPrintable(text));
        QCOMPARE(contents(output + QStringLiteral("P000.png")), QByteArray("the user's file"));
        // Whole pictures only, and fewer than all of them.
        const QStringList names = QDir(output).entryList(QDir::Files | QDir::Hidden);
        // P000.png is in the list as well, so 300 would mean that nothing was stopped.
        QVERIFY2(names.size() < 300, qPrintable(QString::number(names.size())));
        for (const QString& name : names) {
            QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
            // P000.png holds plain text and would not load as a PNG.
            if (name != QStringLiteral("P000.png")) {
                PngImage picture;
                QVERIFY2(picture.loadFile((output + name).toStdString()) == ImageResult::Ok,
                         qPrintable(name));
            }
        }
    }
};

QTEST_MAIN(FolderExportTest)
#include "FolderExportTest.moc"
