// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/AppSettings.h"
#include "AppSuite.h"
#include "ui/app/AppContext.h"
#include "ui/app/AppController.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/ZoomBar.h"
#include "ui/edit/ZoomBarControls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

using namespace vekss;

// Runs the application through simulated sessions and checks what its settings file holds
// afterwards. A test changes state through the context, the window or an action, calls cleanup()
// to end the session, then inspects the file or calls start() to see what a new session restores.
// The uninstall tests also answer a modal question, and that answer must be queued before the
// action is triggered. Sessions within one test share the folder under config_, which init()
// clears between tests.
class AppSettingsTest : public vekss::testing::AppSuite {
    Q_OBJECT

private:
    QString kestroFolder() const { return config_.path() + QStringLiteral("/KESTRO"); }

    // Answers the next message box with button.
    static void answerNextMessageBox(QMessageBox::StandardButton button) {
        // The zero timer fires once an event loop runs, which here is the one serving the open box
        // while trigger() is still blocked. Arming it after trigger() would leave the box waiting
        // for an answer.
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // QVERIFY returns from the lambda only, so the calling test carries on after a failure
            // here.
            QVERIFY(box != nullptr);
            box->button(button)->click();
        });
    }

    QString storedFolder() const {
        QSettings settings(AppSettings::fileName(), QSettings::IniFormat);
        // The fallback text tells a missing key apart from a folder stored as an empty string.
        return settings.value(QStringLiteral("Settings/SSPath"), QStringLiteral("<none>"))
            .toString();
    }

private Q_SLOTS:
    void init() {
        // Must precede the base init(), or the new session could load settings left by the
        // previous test.
        QDir(kestroFolder()).removeRecursively();
        AppSuite::init();
    }

    void lastFolderIsKeptAcrossRuns() {
        app_.context().setLastFolder("/home/user/写真/");
        cleanup();
        QCOMPARE(storedFolder(), QStringLiteral("/home/user/写真/"));
        // A second session is needed because the first one would merely return the value it still
        // has in memory.
        start();
        QCOMPARE(app_.context().lastFolder(), std::string("/home/user/写真/"));
    }

    void uninstallPreparationRemovesTheSettings() {
        // No: nothing changes.
        answerNextMessageBox(QMessageBox::No);
        action(CommandId::UninstallPrep)->trigger();
        QVERIFY(!app_->uninstallPending());
        // Triggering a checkable action flips its check mark first, so answering No has to end
        // with the mark cleared again.
        QVERIFY(!action(CommandId::UninstallPrep)->isChecked());

        answerNextMessageBox(QMessageBox::Yes);
        action(CommandId::UninstallPrep)->trigger();
        QVERIFY(app_->uninstallPending());
        QVERIFY(action(CommandId::UninstallPrep)->isChecked());
        // A setting changed after the Yes must not bring the file back when the session ends.
        app_.context().setLastFolder("/somewhere/");
        cleanup();
        QVERIFY(!QFile::exists(AppSettings::fileName()));
        QVERIFY(!QDir(kestroFolder()).exists());
    }

    void uninstallKeepsAFolderOthersUse() {
        QVERIFY(QDir().mkpath(kestroFolder()));
        // An unrelated file makes the folder non-empty: the settings file must go, but the folder
        // and this file must stay.
        QFile other(kestroFolder() + QStringLiteral("/Other.ini"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        answerNextMessageBox(QMessageBox::Yes);
        action(CommandId::UninstallPrep)->trigger();
        cleanup();
        QVERIFY(!QFile::exists(AppSettings::fileName()));
        QVERIFY(QFile::exists(other.fileName()));
    }

    void uninstallAskedTwiceIsWithdrawn() {
        answerNextMessageBox(QMessageBox::Yes);
        action(CommandId::UninstallPrep)->trigger();
        answerNextMessageBox(QMessageBox::Yes); // the second question: withdraw?
        action(CommandId::UninstallPrep)->trigger();
        QVERIFY(!app_->uninstallPending());
        // Saving has to work again after the withdrawal, so this later value must reach the file.
        app_.context().setLastFolder("/kept/");
        cleanup();
        QCOMPARE(storedFolder(), QStringLiteral("/kept/"));
    }

    void windowPlaceAndZoomAreKeptAcrossRuns() {
        app_.openBlankCapture();
        frame()->resize(820, 610);
        frame()->move(40, 30);
        action(CommandId::Zoom50)->trigger(); // 50 %
        QCOMPARE(frame()->view()->model().zoom(), 0.5f);
        // Taken from the window rather than from the requested 820 x 610, since the window system
        // may adjust a request.
        const QRect placed = frame()->geometry();
        cleanup();
        start();
        if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
            // A Wayland client cannot place its own window: only the size comes back.
            QCOMPARE(frame()->geometry().size(), placed.size());
        } else {
            QCOMPARE(frame()->geometry(), placed);
        }
        QCOMPARE(frame()->view()->model().zoom(), 0.5f);
        QComboBox* combo =
            frame()->zoomBar()->findChild<QComboBox*>(ZoomBarControls::Zoom.objectName());
        QCOMPARE(combo->currentText(), QStringLiteral("50%"));

        // Uninstall preparation takes them away with the rest.
        answerNextMessageBox(QMessageBox::Yes);
        action(CommandId::UninstallPrep)->trigger();
        cleanup();
        QVERIFY(!QFile::exists(AppSettings::fileName()));
        start();
        // With the file gone the defaults return, not the earlier size and 50 % zoom.
        QCOMPARE(frame()->size(), QSize(640, 480));
        QCOMPARE(frame()->view()->model().zoom(), 1.0f);
    }

    void uninstallQuestionNamesTheSettingsFile() {
        // Filled by the lambda during trigger(). If no box appears it stays empty and the first
        // contains() check fails.
        QString asked;
        QTimer::singleShot(0, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            asked = box->text();
            box->button(QMessageBox::No)->click();
        });
        action(CommandId::UninstallPrep)->trigger();
        QVERIFY(asked.contains(QStringLiteral("設定ファイル")));
        QVERIFY(!asked.contains(QStringLiteral("レジストリ")));
        QVERIFY(asked.contains(AppSettings::fileName()));
    }
};

QTEST_MAIN(AppSettingsTest)
#include "AppSettingsTest.moc"
