// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSuite.h"
#include "DialogControls.h"
#include "MessageAnswerer.h"
#include "ModalDriver.h"
#include "ui/app/AppController.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/PictureDocument.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"
#include "ui/profile/CustomSelectionControls.h"
#include "ui/profile/CustomSelectionDialog.h"
#include "ui/profile/KindChecklist.h"
#include "ui/profile/ProfileExportControls.h"
#include "ui/profile/ProfileExportDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace vekss;
using vekss::testing::click;
using vekss::testing::control;
using vekss::testing::MessageAnswerer;
using vekss::testing::sampleFolder;
using vekss::testing::whenModal;

// Takes the profile export from the main window's command to the written file and holds the result
// against the command line program's. The samples are opened through the suite's application, and
// the command is looked up in the frame's actions. The dialogs that follow are modal, so the code
// that works them is handed to whenModal before the call that opens them. These handlers nest,
// because the custom selection and the file chooser open on top of the export dialog. The choices
// made there are also passed to the command line, so both lists must be changed together.
class ProfileCommandTest : public vekss::testing::AppSuite {
    Q_OBJECT

private:
    QAction* profile() const { return frame()->commandAction(CommandId::Profile); }

    // A file that cannot be opened gives an empty array, the same as an empty file, so equal
    // contents alone do not prove that anything was written.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void enabledOnlyForAPhoto() {
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        QVERIFY(toolBar->actions().contains(profile()));
        QVERIFY(!profile()->isEnabled()); // nothing opened yet
        app_.openSample(QStringLiteral("◆Ranch2"));
        QVERIFY(profile()->isEnabled());
        app_.openSample(QStringLiteral("◆「サアマハヤ」"));
        QVERIFY(!profile()->isEnabled());
        profile()->trigger(); // does nothing
        // QAction::trigger() emits nothing while the action is disabled, so no dialog may be up
        // here.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The window's sheet and the command line's, for the same capture and choices.
    void writesWhatTheCommandLineWrites() {
        app_.openSample(QStringLiteral("◆Ranch1"));
        QVERIFY(profile()->isEnabled());
        const QString written = out_.filePath(QStringLiteral("window.png"));
        QString proposed;
        QStringList kinds;
        bool ran = false;
        // The handler runs while trigger() below is still working, and fills these variables for
        // the checks that follow it.
        whenModal<ProfileExportDialog>([&](ProfileExportDialog* dialog) {
            proposed = control<QLineEdit>(dialog, ProfileExportControls::Path)->text();
            control<QComboBox>(dialog, ProfileExportControls::Design)->setCurrentIndex(1);
            click(dialog, ProfileExportControls::Nickname);
            click(dialog, ProfileExportControls::Custom);
            whenModal<CustomSelectionDialog>([&](CustomSelectionDialog* custom) {
                KindChecklist* list = custom->list();
                // Row 1 is left out so that the selection is not simply the head of the list. The
                // names in column 1 are kept in the order of the clicks and become the value of
                // --select.
                for (int row : {0, 2, 3}) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->boxRect(row).center());
                    kinds << list->topLevelItem(row)->text(1);
                }
                click(custom, CustomSelectionControls::Ok);
            });
            click(dialog, ProfileExportControls::CustomSettings);
            click(dialog, ProfileExportControls::Black);
            whenModal<QFileDialog>([&](QFileDialog* chooser) {
                // QFileDialog's own accept() is protected, hence the call through QDialog; being
                // virtual, it still runs the chooser's version.
                chooser->selectFile(written);
                static_cast<QDialog*>(chooser)->accept();
            });
            click(dialog, ProfileExportControls::Browse);
            // One answer is enough: the target does not exist yet, so the question about replacing
            // it does not come and just the result is reported.
            MessageAnswerer answerer({QMessageBox::Yes});
            click(dialog, ProfileExportControls::Write);
            QCOMPARE(answerer.answers.size(), 1u);
            ran = true;
            // Writing leaves the dialog open, so it has to be closed here for the command to come
            // to its end.
            dialog->reject();
        });
        profile()->trigger();
        QVERIFY(ran);
        // The proposal lies next to the capture and has Profile in the place of the picture's
        // number: Ranch1_0001.png gives Ranch1_Profile.png.
        QCOMPARE(proposed, sampleFolder() + QStringLiteral("Ranch1_Profile.png"));
        QCOMPARE(kinds.size(), 3);

        const QString fromCli = out_.filePath(QStringLiteral("cli.png"));
        QProcess cli;
        // The arguments repeat the choices made in the window: design index 1, category 3 for the
        // custom selection, the nickname, the three ticked kinds and the black background.
        cli.start(QStringLiteral(VEKSS_CLI),
                  {QStringLiteral("profile"), sampleFolder() + QStringLiteral("Ranch1_0001.png"),
                   QStringLiteral("-o"), fromCli, QStringLiteral("--design"), QStringLiteral("1"),
                   QStringLiteral("--category"), QStringLiteral("3"), QStringLiteral("--nickname"),
                   QStringLiteral("--select"), kinds.join(QLatin1Char(',')),
                   QStringLiteral("--background"), QStringLiteral("black")});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QByteArray window = contents(written);
        // This comes before the comparison because two unreadable files would both give empty
        // arrays and count as equal.
        QVERIFY(window.startsWith("\x89PNG"));
        QCOMPARE(window, contents(fromCli));

        // The choices stay with the capture for the next opening.
        whenModal<ProfileExportDialog>([&](ProfileExportDialog* dialog) {
            // Black was chosen last time, yet White is checked now: the background is not among
            // the choices kept. The three rows are the kinds ticked at 0, 2 and 3.
            QCOMPARE(control<QComboBox>(dialog, ProfileExportControls::Design)->currentIndex(), 1);
            QVERIFY(control<QAbstractButton>(dialog, ProfileExportControls::Nickname)->isChecked());
            QVERIFY(control<QAbstractButton>(dialog, ProfileExportControls::Custom)->isChecked());
            QVERIFY(control<QAbstractButton>(dialog, ProfileExportControls::White)->isChecked());
            QCOMPARE(dialog->model().sheet().rows(), 3);
            dialog->reject();
        });
        profile()->trigger();
    }
};

QTEST_MAIN(ProfileCommandTest)
#include "ProfileCommandTest.moc"
