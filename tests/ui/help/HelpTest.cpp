// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSuite.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/ZoomBar.h"
#include "ui/edit/ZoomBarControls.h"
#include "ui/help/HelpLauncher.h"
#include "ui/help/HelpWindow.h"
#include "ui/open/CaptureBrowserControls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace vekss;

class HelpTest : public vekss::testing::AppSuite {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppSuite::initTestCase();
        provideHelpPages(QStringLiteral(VEKSS_HELP_SOURCE "/index.html"));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "open");
    }

    void init() {
        recorder_.urls.clear();
        AppSuite::init();
    }

    void helpOpensAtTheFocusedWindowsTopic() {
        QComboBox* combo =
            frame()->zoomBar()->findChild<QComboBox*>(ZoomBarControls::Zoom.objectName());
        app_.openBlankCapture(); // the zoom bar takes the focus only with a picture
        frame()->activateWindow();
        combo->setFocus();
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
        HelpLauncher::openHelp(uninstallTopic);
        QCOMPARE(HelpLauncher::window(), help);
        QCOMPARE(help->currentPage().fragment(), QStringLiteral("ctx-%1").arg(uninstallTopic));
        QTRY_VERIFY(help->browser()->verticalScrollBar()->value() > 0);

        // Back and forward walk the topics seen.
        auto* back = help->findChild<QToolButton*>(QStringLiteral("helpBack"));
        auto* forward = help->findChild<QToolButton*>(QStringLiteral("helpForward"));
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        back->click();
        QCOMPARE(help->currentPage().fragment(),
                 QStringLiteral("ctx-%1").arg(ZoomBar::kHelpContext));
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(help->currentPage().fragment(), QStringLiteral("ctx-%1").arg(uninstallTopic));
        help->findChild<QToolButton*>(QStringLiteral("helpContents"))->click();
        QCOMPARE(help->currentPage().fragment(), QStringLiteral("contents"));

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
        const auto inHelpMode = [] {
            return QApplication::overrideCursor() != nullptr &&
                   QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor;
        };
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
        view->popup(frame()->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(view));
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
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        closeHelp();

        // Escape leaves the mode without help; clicks then work as usual again.
        action(CommandId::ContextHelp)->trigger();
        QVERIFY(inHelpMode());
        QTest::keyClick(frame()->view(), Qt::Key_Escape);
        QVERIFY(!inHelpMode());
        QVERIFY(shownTopic().isEmpty());
        QTest::mouseClick(toolBar->widgetForAction(action(CommandId::Trim)), Qt::LeftButton);
        QVERIFY(shownTopic().isEmpty());
    }

    void everyCommandHasAHelpTopic() {
        // Each command the context-help mode can be asked about has its place in the page.
        QFile page(QStringLiteral(VEKSS_HELP_SOURCE "/index.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        for (const CommandInfo& info : commandTable()) {
            const QString anchor = QStringLiteral("id=\"ctx-%1\"").arg(commandHelpContext(info.id));
            QVERIFY2(html.contains(anchor), qPrintable(QString::number(commandNumber(info.id))));
        }
    }

    void helpInsideADialogCanBeUsed() {
        // A modal dialog blocks the other windows: the help opened from it must not be one.
        QDialog dialog(frame());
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
};

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
