// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/MainWindow.h"
#include "AppFixture.h"
#include "UrlRecorder.h"
#include "core/CaptureRecord.h"
#include "document/WorkingImage.h"
#include "image/PixelDrawing.h"
#include "ui/app/AppController.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CommandTable.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/ZoomBar.h"
#include "ui/edit/ZoomBarControls.h"
#include "ui/help/AboutControls.h"
#include "ui/help/AboutDialog.h"
#include "ui/help/AboutLinkButton.h"
#include "ui/help/HelpLauncher.h"
#include "ui/help/HelpWindow.h"
#include "ui/open/CaptureBrowserControls.h"
#include "view/MenuText.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vekss;
using vekss::testing::UrlRecorder;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Both directories are declared before app_, and members are destroyed in reverse order, so
    // the files stay on disk until the fixture is gone.
    QTemporaryDir config_;
    QTemporaryDir data_;
    // Receives the addresses passed to QDesktopServices for the two schemes registered in
    // initTestCase(). Its list is cleared before each test, so a test can count from zero.
    UrlRecorder recorder_;
    vekss::testing::AppFixture app_;

    // Asks the fixture each time and keeps no pointer, because some tests stop and restart the
    // application midway. A widget pointer taken before cleanup() must likewise be fetched again
    // after start().
    MainWindow* frame() const { return app_.window(); }
    QAction* action(CommandId id) const { return frame()->commandAction(id); }
    // Lies under the path given to QSettings::setPath(). init() deletes it for a clean start, and
    // the uninstall tests check whether it is still there.
    QString kestroFolder() const { return config_.path() + QStringLiteral("/KESTRO"); }

    // When this fails inside init(), Qt Test records the failure and does not run the test's body.
    void start() { QVERIFY(app_.start()); }

    // Answers the next message box with button.
    static void answerNextMessageBox(QMessageBox::StandardButton button) {
        // The zero timer fires only when an event loop runs, which here is the one the message box
        // starts for itself. So this must be called before the action is triggered; called
        // afterwards it would come too late, with the test already stuck in the box.
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            box->button(button)->click();
        });
    }

    QString storedFolder() const {
        QSettings settings(AppSettings::fileName(), QSettings::IniFormat);
        return settings.value(QStringLiteral("Settings/SSPath"), QStringLiteral("<none>"))
            .toString();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(config_.isValid() && data_.isValid());
        // Has to come before the first start(): setPath() does not affect QSettings objects that
        // already exist. It also keeps the tests away from the settings of the user who runs them.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
        // Help pages where the program looks for its data.
        QVERIFY(QDir().mkpath(data_.path() + QStringLiteral("/help")));
        // The macro must be a string literal, since it is joined to "/index.html" at compile time.
        // QFile::copy() refuses to overwrite, which is no trouble in a directory made fresh for
        // this run.
        QVERIFY(QFile::copy(QStringLiteral(VEKSS_HELP_SOURCE "/index.html"),
                            data_.path() + QStringLiteral("/help/index.html")));
        // Set before init() starts the application for the first time, so that every run sees it.
        qputenv("VEKSSEDIT_DATA_DIR", data_.path().toLocal8Bit());
        // From here on QDesktopServices::openUrl() calls the recorder's "open" slot for these
        // schemes and starts no outside program.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "open");
    }

    void cleanupTestCase() {
        // The handlers point at recorder_, a member of this object, so they are taken out before
        // it is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void init() {
        // The previous test's run may have saved a folder, a zoom or a file type. Removing them
        // must precede start(), or the tests that expect the default size and zoom would depend on
        // the order in which tests run.
        QDir(kestroFolder()).removeRecursively();
        recorder_.urls.clear();
        start();
    }

    // Also called directly by tests that need to look at the settings after a run; Qt Test still
    // calls it once more at their end.
    void cleanup() { app_.stop(); }

    void windowHasEveryCommandAndPane() {
        QCOMPARE(frame()->size(), QSize(640, 480));
        for (const CommandInfo& info : commandTable()) {
            QAction* a =
                frame()->findChild<QAction*>(QStringLiteral("cmd%1").arg(commandNumber(info.id)));
            QVERIFY2(a != nullptr, qPrintable(QString::number(commandNumber(info.id))));
            // 目次 shows its key although the key is a shortcut of its own.
            const std::string key = info.id == CommandId::Help ? "\tF1" : "";
            QCOMPARE(a->text().toStdString(), menuLabel(info.menuText) + key);
        }
        QStringList menus;
        for (QAction* top : frame()->menuBar()->actions()) {
            menus << top->text();
        }
        QCOMPARE(menus, QStringList({"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"}));
        QCOMPARE(action(CommandId::Open)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(action(CommandId::Undo)->shortcuts().size(), 2);
        QCOMPARE(action(CommandId::Open)->statusTip(), QStringLiteral("既存のファイルを開く"));
        QCOMPARE(action(CommandId::Open)->toolTip(), QStringLiteral("開く"));

        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        QVERIFY(toolBar != nullptr);
        QCOMPARE(toolBar->actions().size(), 14);
        QCOMPARE(toolBar->actions().at(3)->isSeparator(), true);
        QCOMPARE(toolBar->actions().at(7), action(CommandId::FrameOn));
        QVERIFY(!action(CommandId::Open)->icon().isNull());

        auto pane = [this](const char* name) {
            auto* label = frame()->findChild<QLabel*>(QString::fromLatin1(name));
            return label != nullptr ? label->text() : QStringLiteral("<missing>");
        };
        QCOMPARE(pane("pane0"), QStringLiteral("ヘルプを表示するには F1 キーを押してください"));
        QCOMPARE(pane("pane158"), QStringLiteral("秘密"));
        QCOMPARE(pane("pane163"), QString());
        frame()->setCoordinateText(QStringLiteral("(10, 20)"));
        frame()->setSpaceIndicator(true);
        QCOMPARE(pane("pane158"), QStringLiteral("(10, 20)"));
        QCOMPARE(pane("pane163"), QStringLiteral("SPACE"));
        frame()->setSpaceIndicator(false);
        QCOMPARE(pane("pane163"), QString());
        for (const char* name : {"pane59137", "pane59138", "pane59139"}) {
            QVERIFY(frame()->findChild<QLabel*>(QString::fromLatin1(name)) != nullptr);
        }
    }

    // The needCapture list is walked twice, before and after a capture is opened. A command
    // enabled too early fails the first pass, and one that never becomes enabled fails the second.
    void enabledStatesFollowTheCapture() {
        const CommandId alwaysOn[] = {
            CommandId::Close,         CommandId::ToolBar, CommandId::StatusBar,  CommandId::Help,
            CommandId::UninstallPrep, CommandId::About,   CommandId::ContextHelp};
        // The blank capture below is a photo, so the profile command applies too.
        const CommandId needCapture[] = {
            CommandId::Export,     CommandId::SaveAs,           CommandId::Profile,
            CommandId::Zoom25,     CommandId::Zoom50,           CommandId::Zoom75,
            CommandId::Zoom100,    CommandId::FixedSize480x272, CommandId::Reduce25,
            CommandId::FreeReduce, CommandId::FrameOn};
        // No history, no selection, a picture too small for 640 × 480, no frame mode.
        const CommandId offAfterOpen[] = {CommandId::Undo,
                                          CommandId::Redo,
                                          CommandId::Trim,
                                          CommandId::ClearSelection,
                                          CommandId::FixedSize640x480,
                                          CommandId::FrameOff,
                                          CommandId::FrameFix,
                                          CommandId::EditComment};
        // The blank picture that exists before the first open is no capture.
        QVERIFY(app_.context().currentCanvas() != nullptr);
        // A canvas exists although there is no capture, so code that decides whether a command
        // applies has to ask hasCapture() and not test the canvas pointer.
        QVERIFY(!app_.context().hasCapture());
        for (CommandId id : alwaysOn) {
            QVERIFY2(action(id)->isEnabled(), qPrintable(QString::number(commandNumber(id))));
        }
        for (CommandId id : needCapture) {
            QVERIFY2(!action(id)->isEnabled(), qPrintable(QString::number(commandNumber(id))));
        }
        // The default picture is 480 × 272, as the zoom test's scroll size shows: 360 × 204 at 75
        // %. That is just enough for FixedSize480x272, while FixedSize640x480 stays off.
        app_.openBlankCapture();
        QVERIFY(app_.context().hasCapture());
        for (CommandId id : needCapture) {
            QVERIFY2(action(id)->isEnabled(), qPrintable(QString::number(commandNumber(id))));
        }
        for (CommandId id : offAfterOpen) {
            QVERIFY2(!action(id)->isEnabled(), qPrintable(QString::number(commandNumber(id))));
        }
        QVERIFY(action(CommandId::Zoom100)->isChecked());
        QVERIFY(!action(CommandId::Zoom25)->isChecked());
        QVERIFY(action(CommandId::ToolBar)->isChecked() &&
                action(CommandId::StatusBar)->isChecked());
    }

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
        QCOMPARE(frame()->view()->model().scrollSize(), (ViewPoint{360, 204}));

        combo->setCurrentIndex(0); // bar → view, as the user's choice does
        combo->activated(0);
        frame()->updateCommandStates();
        QCOMPARE(frame()->view()->model().zoom(), 0.25f);
        QVERIFY(action(CommandId::Zoom25)->isChecked() && !action(CommandId::Zoom75)->isChecked());

        // The zoom in force, chosen again, still brings the bar back in line.
        combo->setCurrentIndex(3);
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
        fillRect(*app_.context().currentCanvas()->image(), {0, 0, 100, 80}, 0x00204060u);
        view->viewport()->repaint();
        shot = view->viewport()->grab().toImage();
        // A picture smaller than the view sits in its middle, background all around.
        const QPoint middle(shot.width() / 2, shot.height() / 2);
        QCOMPARE(shot.pixelColor(middle), QColor(0x60, 0x40, 0x20));
        QCOMPARE(shot.pixelColor(middle + QPoint(45, 35)), QColor(0x60, 0x40, 0x20));
        QCOMPARE(shot.pixelColor(middle - QPoint(45, 35)), QColor(0x60, 0x40, 0x20));
        QCOMPARE(shot.pixelColor(middle + QPoint(60, 0)), base);
        QCOMPARE(shot.pixelColor(middle - QPoint(60, 0)), base);
        QCOMPARE(shot.pixelColor(middle + QPoint(0, 50)), base);
        QCOMPARE(shot.pixelColor(middle - QPoint(0, 50)), base);
        QCOMPARE(shot.pixelColor(0, 0), base);
    }

    void toolBarToggleHidesBothBars() {
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        auto* zoomHost = frame()->findChild<QToolBar*>(QStringLiteral("zoomBarHost"));
        action(CommandId::ToolBar)->trigger();
        QCOMPARE(frame()->barsShown(), 0);
        // isHidden() reports whether the widget itself was hidden, whatever the state of its
        // parents, so the result does not depend on the main window being on screen.
        QVERIFY(toolBar->isHidden() && zoomHost->isHidden());
        QVERIFY(!action(CommandId::ToolBar)->isChecked());
        action(CommandId::ToolBar)->trigger();
        QCOMPARE(frame()->barsShown(), MainWindow::kBarsShown);
        QVERIFY(!toolBar->isHidden() && !zoomHost->isHidden());
        QVERIFY(action(CommandId::ToolBar)->isChecked());

        // The bar starts out shown, so a single trigger hides it.
        action(CommandId::StatusBar)->trigger();
        QVERIFY(frame()->statusBar()->isHidden());
        QVERIFY(!action(CommandId::StatusBar)->isChecked());
    }

    void frameButtonSwapsItsCommand() {
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        frame()->setFrameModeButton(false);
        QCOMPARE(toolBar->actions().at(7), action(CommandId::FrameOff));
        QCOMPARE(toolBar->actions().size(), 14);
        frame()->setFrameModeButton(false); // already in that form
        QCOMPARE(toolBar->actions().at(7), action(CommandId::FrameOff));
        frame()->setFrameModeButton(true);
        QCOMPARE(toolBar->actions().at(7), action(CommandId::FrameOn));
    }

    void toolBarButtonNamesFollowTheirCommand() {
        // Read out as a screen reader would, after each swap of button 7.
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        // The button is looked up again on every call, because the action at position 7 changes
        // with each swap and its widget may change with it.
        const auto nameOf7 = [toolBar] {
            QWidget* button = toolBar->widgetForAction(toolBar->actions().at(7));
            return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        };
        QCOMPARE(nameOf7(), action(CommandId::FrameOn)->toolTip());
        frame()->setFrameModeButton(false);
        QCOMPARE(nameOf7(), QStringLiteral("フォトフレームモードを解除"));
        frame()->setFrameModeButton(true);
        QCOMPARE(nameOf7(), QStringLiteral("フォトフレームモード"));
    }

    void lastFolderIsKeptAcrossRuns() {
        app_.context().setLastFolder("/home/user/写真/");
        // Ends the first run so that the folder is on disk. The second run is begun with start()
        // and not with init(), which would delete the settings that are to be read back.
        cleanup();
        QCOMPARE(storedFolder(), QStringLiteral("/home/user/写真/"));
        start();
        QCOMPARE(app_.context().lastFolder(), std::string("/home/user/写真/"));
    }

    void uninstallPreparationRemovesTheSettings() {
        // No: nothing changes.
        answerNextMessageBox(QMessageBox::No);
        action(CommandId::UninstallPrep)->trigger();
        // Answering No must leave both the pending flag and the check mark off, although the
        // action itself was triggered.
        QVERIFY(!app_->uninstallPending());
        QVERIFY(!action(CommandId::UninstallPrep)->isChecked());

        answerNextMessageBox(QMessageBox::Yes);
        action(CommandId::UninstallPrep)->trigger();
        QVERIFY(app_->uninstallPending());
        QVERIFY(action(CommandId::UninstallPrep)->isChecked());
        // Gives the closing application something it would normally save. The file must be absent
        // all the same, so a pending uninstall has to keep the shutdown from writing settings
        // again.
        app_.context().setLastFolder("/somewhere/");
        cleanup();
        QVERIFY(!QFile::exists(AppSettings::fileName()));
        // The folder goes as well, since nothing else is in it; the next test covers a folder that
        // holds another file.
        QVERIFY(!QDir(kestroFolder()).exists());
    }

    void uninstallKeepsAFolderOthersUse() {
        // The folder is made by hand so that a foreign file lies in it before the uninstall. Only
        // the program's own settings file may go; removing the folder with all its contents would
        // fail the last check.
        QVERIFY(QDir().mkpath(kestroFolder()));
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
        // Saving the folder once more shows that withdrawing restores normal shutdown, and does
        // not merely clear the flag.
        app_.context().setLastFolder("/kept/");
        cleanup();
        QCOMPARE(storedFolder(), QStringLiteral("/kept/"));
    }

    void exportPromptDefaultExtension() {
        // createFileDialog() only builds the prompt, so its properties can be checked without
        // running it modally.
        const auto dialog =
            AppController::createFileDialog(QStringLiteral("/tmp/ranch"), false, frame());
        QCOMPARE(dialog->windowTitle(),
                 QStringLiteral("出力する場所とファイル名を指定してください"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters().size(), 4);
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("PNG ファイル (*.png)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("png"));
        // The order starts at 1 and ends at 0, so each step differs from the one before and the
        // last returns to the initial "png". Index 3 must clear the suffix, or a name typed under
        // that filter would get the previous extension.
        const std::pair<int, const char*> choices[] = {{1, "jpg"}, {2, "bmp"}, {3, ""}, {0, "png"}};
        for (const auto& [index, suffix] : choices) {
            Q_EMIT dialog->filterSelected(dialog->nameFilters().at(index));
            QCOMPARE(dialog->defaultSuffix(), QString::fromLatin1(suffix));
        }
        // Qt's own dialog is needed by the next test as well, which looks inside it for the
        // "treeView" child; a platform dialog has no such widget to find.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    }

    // At the export prompt's default size the size, type and date columns show their texts
    // whole, and every column lies inside the view.
    void exportPromptShowsEveryColumnWhole() {
        QFile picture(data_.path() + QStringLiteral("/ranch.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        // The content is not a real picture, as the list only shows the name and file data. The 16
        // 684 bytes come to about 16.29 KiB, which is not a round figure and so gives the size
        // column some digits to show.
        picture.write(QByteArray(16 * 1024 + 300, 'x'));
        picture.close();
        const auto dialog = AppController::createFileDialog(picture.fileName(), false, frame());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(files != nullptr);
        QCOMPARE(dialog->viewMode(), QFileDialog::Detail);
        const QAbstractItemModel* model = files->model();
        // Gives the file's current row, or -1 while it is not listed. It is evaluated anew at each
        // use, since rows can shift as the dialog fills its list.
        const auto pictureRow = [&] {
            for (int row = 0; row < model->rowCount(files->rootIndex()); ++row) {
                const QModelIndex name = model->index(row, 0, files->rootIndex());
                if (name.data().toString() == QStringLiteral("ranch.png")) {
                    return row;
                }
            }
            return -1;
        };
        // Qt's file model reads directories in the background, so the row may appear only after
        // some turns of the event loop.
        QTRY_VERIFY(pictureRow() >= 0);
        QHeaderView* header = files->header();
        // Starts at 1: the name column may be narrower than its longest entry, so it is checked
        // separately below, against the width of "ranch.png" alone.
        for (int column = 1; column < header->count(); ++column) {
            const QString text =
                model->index(pictureRow(), column, files->rootIndex()).data().toString();
            QVERIFY(!text.isEmpty());
            // QTreeView makes sizeHintForColumn() protected while its base class has it public.
            // The cast makes the call possible, and being virtual it still runs the tree's
            // version. A column must hold the wider of its entries and its heading.
            const int needed =
                std::max(static_cast<QAbstractItemView*>(files)->sizeHintForColumn(column),
                         header->sectionSizeHint(column));
            QVERIFY2(header->sectionSize(column) >= needed,
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(text)
                                    .arg(header->sectionSize(column))
                                    .arg(needed)));
        }
        // Columns can be reordered, so the last visual position is translated into its column
        // first. If the right edge of that column is within the viewport, all the columns before
        // it are too.
        const int last = header->logicalIndex(header->count() - 1);
        QVERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) <=
                files->viewport()->width());
        QVERIFY(header->sectionSize(0) >=
                files->fontMetrics().horizontalAdvance(QStringLiteral("ranch.png")));
    }

    void helpOpensAtTheFocusedWindowsTopic() {
        QComboBox* combo =
            frame()->zoomBar()->findChild<QComboBox*>(ZoomBarControls::Zoom.objectName());
        app_.openBlankCapture(); // the zoom bar takes the focus only with a picture
        frame()->activateWindow();
        combo->setFocus();
        // Activation and focus are granted by the window system with some delay. Sending F1 before
        // the list has the focus could open another topic.
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, Qt::Key_F1);
        // The program's own window shows the help; nothing is handed to a web browser.
        QVERIFY(recorder_.urls.isEmpty());
        HelpWindow* help = HelpLauncher::window();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QCOMPARE(help->currentPage().fragment(),
                 QStringLiteral("ctx-%1").arg(ZoomBar::kHelpContext));
        QVERIFY(help->currentPage().toLocalFile().endsWith(QStringLiteral("/help/index.html")));
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("ズーム バー")));

        // A topic far down the page is scrolled to.
        const int uninstallTopic = commandHelpContext(CommandId::UninstallPrep);
        QCOMPARE(uninstallTopic, commandNumber(CommandId::UninstallPrep));
        // A second request reuses the open window, which also gives it two entries to walk through
        // with the back and forward buttons.
        HelpLauncher::openHelp(uninstallTopic);
        QCOMPARE(HelpLauncher::window(), help);
        QCOMPARE(help->currentPage().fragment(), QStringLiteral("ctx-%1").arg(uninstallTopic));
        // Retried because the page may be laid out and scrolled only after the call has returned.
        QTRY_VERIFY(help->browser()->verticalScrollBar()->value() > 0);

        // Back and forward walk the topics seen.
        auto* back = help->findChild<QToolButton*>(QStringLiteral("helpBack"));
        auto* forward = help->findChild<QToolButton*>(QStringLiteral("helpForward"));
        // Two topics have been seen, the zoom bar's and then this one. At the newest entry there
        // is a way back but none forward; after one step back, forward becomes available.
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        back->click();
        QCOMPARE(help->currentPage().fragment(),
                 QStringLiteral("ctx-%1").arg(ZoomBar::kHelpContext));
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(help->currentPage().fragment(), QStringLiteral("ctx-%1").arg(uninstallTopic));
        help->findChild<QToolButton*>(QStringLiteral("helpContents"))->click();
        QCOMPARE(help->currentPage().fragment(), QStringLiteral("contents"));

        // The help window may hold the activation by now, so the main window has to get it back
        // before the view can take the focus and the next F1.
        frame()->activateWindow();
        frame()->view()->setFocus();
        QTRY_VERIFY(frame()->view()->hasFocus());
        QTest::keyClick(frame()->view(), Qt::Key_F1);
        QCOMPARE(HelpLauncher::window()->currentPage().fragment(),
                 QStringLiteral("ctx-%1").arg(EditorView::kHelpContext));
        QVERIFY(recorder_.urls.isEmpty());

        // 目次 from the menu shows the contents, wherever the focus is.
        frame()->activateWindow();
        frame()->view()->setFocus();
        QTRY_VERIFY(frame()->view()->hasFocus());
        action(CommandId::Help)->trigger();
        QCOMPARE(HelpLauncher::window()->currentPage().fragment(), QStringLiteral("contents"));
    }

    void contextHelpModeOpensTheClickedThingsTopic() {
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        // The mode is recognised by its application-wide cursor. overrideCursor() is null when
        // none is set, so that is tested before the shape.
        const auto inHelpMode = [] {
            return QApplication::overrideCursor() != nullptr &&
                   QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor;
        };
        // Yields an empty string unless the help window is visible. Together with closeHelp()
        // after each part, this keeps a topic left from an earlier click from satisfying a later
        // check.
        const auto shownTopic = [] {
            HelpWindow* help = HelpLauncher::window();
            return help != nullptr && help->isVisible() ? help->currentPage().fragment()
                                                        : QString();
        };
        const auto closeHelp = [] {
            if (HelpWindow* help = HelpLauncher::window()) {
                help->close();
            }
        };

        // The tool bar's ヒント button, then a tool-bar button: its command's topic, and the
        // command does not run (undo would be disabled anyway; the topic proves the route).
        QTest::mouseClick(toolBar->widgetForAction(action(CommandId::ContextHelp)), Qt::LeftButton);
        QVERIFY(inHelpMode());
        app_.openBlankCapture();
        // Opening the capture does not end the mode. Trim is still disabled, as nothing is
        // selected, so this also shows that a click on a disabled button reaches the help.
        QTest::mouseClick(toolBar->widgetForAction(action(CommandId::Trim)), Qt::LeftButton);
        QVERIFY(!inHelpMode());
        QCOMPARE(shownTopic(), QStringLiteral("ctx-%1").arg(commandHelpContext(CommandId::Trim)));
        closeHelp();

        // Shift+F1, then an item of an open menu.
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        frame()->view()->setFocus();
        QTRY_VERIFY(frame()->view()->hasFocus());
        QTest::keyClick(frame()->view(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(inHelpMode());
        QMenu* view = nullptr;
        for (QAction* top : frame()->menuBar()->actions()) {
            if (top->text() == QStringLiteral("表示(&V)")) {
                view = top->menu();
            }
        }
        QVERIFY(view != nullptr);
        // popup() returns at once, where exec() would wait for a choice and never let the test
        // click.
        view->popup(frame()->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // Menu items are not widgets, so the click goes to the menu itself, at the centre of the
        // rectangle it reports for the action.
        QTest::mouseClick(view, Qt::LeftButton, {},
                          view->actionGeometry(action(CommandId::StatusBar)).center());
        QCOMPARE(shownTopic(),
                 QStringLiteral("ctx-%1").arg(commandHelpContext(CommandId::StatusBar)));
        QVERIFY(!frame()->statusBar()->isHidden()); // the item was not chosen
        QTRY_VERIFY(!view->isVisible());
        closeHelp();

        // A control: the zoom bar's list, whose own topic is the bar's.
        action(CommandId::ContextHelp)->trigger();
        QComboBox* combo =
            frame()->zoomBar()->findChild<QComboBox*>(ZoomBarControls::Zoom.objectName());
        QTest::mouseClick(combo, Qt::LeftButton);
        QCOMPARE(shownTopic(), QStringLiteral("ctx-%1").arg(ZoomBar::kHelpContext));
        // The click was used up by the help mode: the list must not have dropped down as it would
        // on an ordinary click.
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        closeHelp();

        // Escape leaves the mode without help; clicks then work as usual again.
        action(CommandId::ContextHelp)->trigger();
        QVERIFY(inHelpMode());
        QTest::keyClick(frame()->view(), Qt::Key_Escape);
        QVERIFY(!inHelpMode());
        QVERIFY(shownTopic().isEmpty());
        // Trim is disabled, so an ordinary click on it does nothing, and the topic stays empty
        // because closeHelp() hid the window above.
        QTest::mouseClick(toolBar->widgetForAction(action(CommandId::Trim)), Qt::LeftButton);
        QVERIFY(shownTopic().isEmpty());
    }

    // Every item of every menu, sub-menus too, has a mnemonic of its own within its menu.
    void everyMenuItemHasAMnemonic() {
        QStringList missing;
        std::function<void(QMenu*)> check = [&](QMenu* menu) {
            QSet<QChar> taken;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator() || !item->isVisible()) {
                    continue;
                }
                const QString text = item->text().section(QLatin1Char('\t'), 0, 0);
                const QRegularExpressionMatch m =
                    QRegularExpression(QStringLiteral("&([^&])")).match(text);
                if (!m.hasMatch() || taken.contains(m.captured(1).at(0).toUpper())) {
                    missing << menu->title() + QStringLiteral(" → ") + text;
                } else {
                    taken.insert(m.captured(1).at(0).toUpper());
                }
                if (item->menu() != nullptr) {
                    check(item->menu());
                }
            }
        };
        for (QAction* top : frame()->menuBar()->actions()) {
            if (top->menu() != nullptr) {
                check(top->menu());
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // At the default size every command's prompt shows whole in the status bar.
    void menuPromptsFitTheStatusBar() {
        QStatusBar* bar = frame()->statusBar();
        QVERIFY(bar->isVisible());
        for (const CommandInfo& info : commandTable()) {
            const QString tip = action(info.id)->statusTip();
            if (tip.isEmpty()) {
                continue;
            }
            bar->showMessage(tip);
            QApplication::processEvents();
            int right = bar->width() - 12;
            for (QLabel* pane : bar->findChildren<QLabel*>()) {
                if (pane->isVisible() && pane->objectName() != QStringLiteral("pane0")) {
                    right = std::min(right, pane->geometry().left());
                }
            }
            QVERIFY2(bar->fontMetrics().horizontalAdvance(tip) <= right - 6, qPrintable(tip));
            bar->clearMessage();
        }
        QApplication::processEvents();
        QVERIFY(frame()->findChild<QLabel*>(QStringLiteral("pane158"))->isVisible());
    }

    void everyCommandHasAHelpTopic() {
        // Each command the context-help mode can be asked about has its place in the page.
        QFile page(QStringLiteral(VEKSS_HELP_SOURCE "/index.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        for (const CommandInfo& info : commandTable()) {
            // The closing quote is part of the search text. Without it, a missing topic 12 would
            // be found inside "ctx-123".
            const QString anchor = QStringLiteral("id=\"ctx-%1\"").arg(commandHelpContext(info.id));
            QVERIFY2(html.contains(anchor), qPrintable(QString::number(commandNumber(info.id))));
        }
    }

    void helpInsideADialogCanBeUsed() {
        // A modal dialog blocks the other windows: the help opened from it must not be one.
        QDialog dialog(frame());
        // The result is only noted in the lambda and checked after exec(). A failing QVERIFY there
        // would return before reject() and leave the dialog running for good.
        bool usable = false;
        QTimer::singleShot(0, [&] {
            HelpLauncher::openHelp(CaptureBrowserControls::DialogHelp);
            HelpWindow* help = HelpLauncher::window();
            // Windows of the modal dialog's own are not blocked by it.
            usable = help != nullptr && help->isVisible() && help->parentWidget() == &dialog;
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(usable);
    }

    void aboutLinkSaysSoWhenNothingOpensIt() {
        // A handler that cannot take the address: as when no web browser is installed.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "noSuchSlot");
        AboutDialog about(frame());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QString said;
        // Makes no assertion of its own: if no box appears, said stays empty and the check further
        // down fails, once the handler has been put back.
        QTimer::singleShot(0, [&said] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                said = box->text();
                box->accept();
            }
        });
        // Qt warns when the handler's slot does not exist. The expectation has to be set before
        // the click, and the test fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*noSuchSlot.*")));
        QTest::mouseClick(about.findChild<AboutLinkButton*>(AboutControls::WebLink.objectName()),
                          Qt::LeftButton);
        // Restored before the checks, since a failing QVERIFY leaves the function at once and
        // later tests would then run with the broken handler.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "open");
        QVERIFY2(said.contains(AboutDialog::webPageAddress()), qPrintable(said));
        QVERIFY(about.isVisible());
    }

    void windowPlaceAndZoomAreKeptAcrossRuns() {
        app_.openBlankCapture();
        frame()->resize(820, 610);
        frame()->move(40, 30);
        action(CommandId::Zoom50)->trigger(); // 50 %
        QCOMPARE(frame()->view()->model().zoom(), 0.5f);
        // Read from the window instead of taken from the numbers above, because the window system
        // may adjust a requested size or place. It must be copied before cleanup() ends this run.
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
        // With no settings file left, the new run has to fall back to the default size and to zoom
        // 1.0.
        start();
        QCOMPARE(frame()->size(), QSize(640, 480));
        QCOMPARE(frame()->view()->model().zoom(), 1.0f);
    }

    void wheelZoomsWithCtrlAndScrollsSidewaysWithShift() {
        EditorView* view = frame()->view();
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
        turn(-120, Qt::ShiftModifier);
        QVERIFY(across->value() > 0);
        QCOMPARE(down_->value(), 0);
        const int right = across->value();
        turn(120, Qt::ShiftModifier);
        QVERIFY(across->value() < right);
        turn(-120, Qt::NoModifier); // the plain wheel still scrolls down
        QVERIFY(down_->value() > 0);
    }

    void exportPromptRemembersTheFileType() {
        QTimer::singleShot(0, [] {
            auto* prompt = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(prompt != nullptr);
            // selectNameFilter() changes the selection without emitting filterSelected(), so the
            // signal follows by hand, as a user's choice would send it.
            prompt->selectNameFilter(prompt->nameFilters().at(1));
            Q_EMIT prompt->filterSelected(prompt->nameFilters().at(1));
            prompt->selectFile(QStringLiteral("picked"));
            // QFileDialog makes accept() protected; through QDialog it is public, and the virtual
            // call still runs the file dialog's own version.
            static_cast<QDialog*>(prompt)->accept();
        });
        std::string path = (data_.path() + QStringLiteral("/ranch")).toStdString();
        // The path goes in as the suggestion and comes back as the choice. "picked" was given
        // without an extension, so the ".jpg" shows that the chosen filter set the suffix.
        QVERIFY(app_->promptFileName(path, false));
        QVERIFY(QString::fromStdString(path).endsWith(QStringLiteral("picked.jpg")));
        cleanup();
        start();
        const auto dialog =
            AppController::createFileDialog(QStringLiteral("/tmp/ranch"), false, frame());
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("JPG ファイル (*.jpg)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("jpg"));
    }

    void statusBarPanesFitAndNeverOverlap() {
        auto* idle = frame()->findChild<QLabel*>(QStringLiteral("pane0"));
        // The panes get their real geometry only once the window is shown, so widths read earlier
        // would mean nothing.
        QVERIFY(QTest::qWaitFor([&] { return idle->isVisible(); }));
        // At the default size the idle prompt is shown whole.
        frame()->resize(640, 480);
        QTRY_COMPARE(frame()->statusBar()->width(), frame()->width());
        // contentsRect() leaves out the label's frame and margins, so this compares the space
        // really left for text with the text's width.
        QVERIFY2(idle->contentsRect().width() >=
                     idle->fontMetrics().horizontalAdvance(idle->text()),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(idle->contentsRect().width())
                                .arg(idle->fontMetrics().horizontalAdvance(idle->text()))));
        for (const int width : {640, 420, 200}) {
            frame()->resize(width, 480);
            // A window cannot be made smaller than its minimum, so a request for 200 may end at
            // minimumWidth(). The status bar's width is awaited too, because its layout can follow
            // the resize later.
            QTRY_VERIFY(frame()->width() == std::max(width, frame()->minimumWidth()) &&
                        frame()->statusBar()->width() == frame()->width());
            QVERIFY(frame()->width() >= frame()->minimumWidth());
            // Started afresh for every width. Each pane is compared with those collected before
            // it, so each pair is tested once.
            QList<QRect> taken;
            for (QLabel* pane : frame()->statusBar()->findChildren<QLabel*>()) {
                if (!pane->isVisible() || !pane->objectName().startsWith(QStringLiteral("pane"))) {
                    continue;
                }
                const QRect area = pane->geometry();
                // QRect::right() is the last column inside the rectangle: in a bar 640 wide, a
                // pane that reaches the edge has right() 639 and still passes.
                QVERIFY2(area.right() < frame()->statusBar()->width(),
                         qPrintable(pane->objectName()));
                for (const QRect& other : taken) {
                    QVERIFY2(!area.intersects(other), qPrintable(pane->objectName()));
                }
                taken << area;
            }
        }
    }

    void uninstallQuestionNamesTheSettingsFile() {
        QString asked;
        // Does the work of answerNextMessageBox() by hand, because the text has to be read before
        // the button closes the box. Answering No leaves the settings as they are.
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

    void aboutBoxLinkAndDefaultButton() {
        AboutDialog about(frame());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral("バージョン情報"));
        // The id the desktop entry, icon and metainfo are installed under.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("example.kestro.vekssedit"));
        // The copyright and the licence the program is free under, with its text a link away.
        const QList<QLabel*> labels = about.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
            return label->text() == QStringLiteral("Copyright (C) 2026 KESTRO");
        }));
        auto* licence = about.findChild<QLabel*>(AboutControls::Licence.objectName());
        QVERIFY(licence != nullptr);
        QVERIFY(licence->text().contains(QStringLiteral("GPL-3.0-or-later")));
        QVERIFY(licence->text().contains(AboutDialog::licenceAddress()));
        QVERIFY(licence->openExternalLinks());
        for (QLabel* label : labels) {
            QVERIFY(!label->text().contains(QStringLiteral("All rights reserved")));
        }
        auto* link = about.findChild<AboutLinkButton*>(AboutControls::WebLink.objectName());
        QVERIFY(link != nullptr);
        QCOMPARE(link->cursor().shape(), Qt::WhatsThisCursor);
        QVERIFY(link->text().startsWith(QStringLiteral("コロン牧場｜ケストロ\n")));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(recorder_.urls.size(), 1);
        QCOMPARE(recorder_.urls.at(0).toString(), AboutDialog::webPageAddress());
        QVERIFY(about.isVisible()); // the box stays open

        // The link is drawn: some pixel of the button is the link's blue.
        const QImage shot = link->grab().toImage();
        bool blue = false;
        for (int y = 0; y < shot.height() && !blue; ++y) {
            for (int x = 0; x < shot.width() && !blue; ++x) {
                const QColor c = shot.pixelColor(x, y);
                blue = c.blue() > 200 && c.red() < 120 && c.green() < 120;
            }
        }
        QVERIFY(blue);

        link->setFocus();
        QTest::keyClick(&about, Qt::Key_Return);
        QCOMPARE(about.result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(recorder_.urls.size(), 1);
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because a class with Q_OBJECT is defined in a source file, so its generated code has to be
// compiled here.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
