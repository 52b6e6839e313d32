// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/MainWindow.h"
#include "AppSuite.h"
#include "ui/app/AppContext.h"
#include "ui/app/CommandTable.h"
#include "view/MenuText.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <functional>

using namespace vekss;

// Checks the main window from outside: its actions, menus, toolbar and status bar panes, and how
// they react when a capture is opened. commandTable() supplies the expected commands, so the table
// and the window are tested against one another. The cases work on the window and app_ provided by
// the AppSuite base: they read the initial state, trigger an action or call a setter, then read
// the same widgets again. Layout cases let the event loop run before measuring, since geometry is
// settled through events.
class MainWindowTest : public vekss::testing::AppSuite {
    Q_OBJECT

private Q_SLOTS:
    // Object names are the contract here: actions are looked up as "cmd" plus the command number,
    // status bar labels as "pane" plus a number, so renaming one makes the lookup return null and
    // the case fail.
    void windowHasEveryCommandAndPane() {
        QCOMPARE(frame()->size(), QSize(640, 480));
        for (const CommandInfo& info : commandTable()) {
            QAction* a =
                frame()->findChild<QAction*>(QStringLiteral("cmd%1").arg(commandNumber(info.id)));
            QVERIFY2(a != nullptr, qPrintable(QString::number(commandNumber(info.id))));
            // 目次 shows its key although the key is a shortcut of its own.
            const std::string key = info.id == CommandId::Help ? "\tF1" : "";
            // Qt shows what follows a tab in an action's text in the shortcut column of the menu,
            // so for the help command "\tF1" is part of the expected text; for the others nothing
            // is added.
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
        // actions() counts separators too: the one at index 3 is among the 14, and index 7 used
        // here and in the frame button cases includes it.
        QCOMPARE(toolBar->actions().size(), 14);
        QCOMPARE(toolBar->actions().at(3)->isSeparator(), true);
        QCOMPARE(toolBar->actions().at(7), action(CommandId::FrameOn));
        QVERIFY(!action(CommandId::Open)->icon().isNull());

        // A label that does not exist gives "<missing>" instead of an empty string, because an
        // empty text is a valid expectation: pane163 must exist and be blank while the space
        // indicator is off.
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
        QVERIFY(!app_.context().hasCapture());
        for (CommandId id : alwaysOn) {
            QVERIFY2(action(id)->isEnabled(), qPrintable(QString::number(commandNumber(id))));
        }
        // needCapture is walked twice, disabled here and enabled after openBlankCapture(), so a
        // command that ignores the capture fails in one of the two loops.
        for (CommandId id : needCapture) {
            QVERIFY2(!action(id)->isEnabled(), qPrintable(QString::number(commandNumber(id))));
        }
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

    void toolBarToggleHidesBothBars() {
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        auto* zoomHost = frame()->findChild<QToolBar*>(QStringLiteral("zoomBarHost"));
        action(CommandId::ToolBar)->trigger();
        QCOMPARE(frame()->barsShown(), 0);
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents, which isVisible() would mix in.
        QVERIFY(toolBar->isHidden() && zoomHost->isHidden());
        QVERIFY(!action(CommandId::ToolBar)->isChecked());
        action(CommandId::ToolBar)->trigger();
        QCOMPARE(frame()->barsShown(), MainWindow::kBarsShown);
        QVERIFY(!toolBar->isHidden() && !zoomHost->isHidden());
        QVERIFY(action(CommandId::ToolBar)->isChecked());

        action(CommandId::StatusBar)->trigger();
        QVERIFY(frame()->statusBar()->isHidden());
        QVERIFY(!action(CommandId::StatusBar)->isChecked());
    }

    void frameButtonSwapsItsCommand() {
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        frame()->setFrameModeButton(false);
        QCOMPARE(toolBar->actions().at(7), action(CommandId::FrameOff));
        // The swap replaces the action in place: adding one without removing the other would give
        // 15 here.
        QCOMPARE(toolBar->actions().size(), 14);
        frame()->setFrameModeButton(false); // already in that form
        QCOMPARE(toolBar->actions().at(7), action(CommandId::FrameOff));
        frame()->setFrameModeButton(true);
        QCOMPARE(toolBar->actions().at(7), action(CommandId::FrameOn));
    }

    void toolBarButtonNamesFollowTheirCommand() {
        // Read out as a screen reader would, after each swap of button 7.
        auto* toolBar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        // The button is fetched anew at each call, because a swap takes the old action's button
        // out of the toolbar and creates another; a pointer kept from before would not belong to
        // the current action.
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

    // Every item of every menu, sub-menus too, has a mnemonic of its own within its menu.
    void everyMenuItemHasAMnemonic() {
        QStringList missing;
        // std::function gives the lambda a name it can call itself by for sub-menus; the captured
        // references hold because check runs within this method.
        std::function<void(QMenu*)> check = [&](QMenu* menu) {
            // A new set per call limits the uniqueness to one menu: a letter used in the parent
            // may be used again in a sub-menu.
            QSet<QChar> taken;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator() || !item->isVisible()) {
                    continue;
                }
                const QString text = item->text().section(QLatin1Char('\t'), 0, 0);
                const QRegularExpressionMatch m =
                    QRegularExpression(QStringLiteral("&([^&])")).match(text);
                // Letters are compared in upper case since mnemonics ignore case: with "(&B)" in
                // the set, a later "(&b)" is reported. The first holder of a letter passes and the
                // later one is listed.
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
            // A temporary message hides the bar's ordinary widgets while permanent ones stay, so
            // the room for the text is what the remaining visible panes leave. Events are
            // processed to let that take effect.
            bar->showMessage(tip);
            QApplication::processEvents();
            // right ends up as the left edge of the leftmost visible pane other than pane0, or 12
            // pixels short of the bar's end if that is less. On a bar 640 wide it starts at 628; a
            // pane starting at 400 lowers it to 400, and the prompt may then be at most 394 wide.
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

    void statusBarPanesFitAndNeverOverlap() {
        auto* idle = frame()->findChild<QLabel*>(QStringLiteral("pane0"));
        QVERIFY(QTest::qWaitFor([&] { return idle->isVisible(); }));
        // At the default size the idle prompt is shown whole.
        frame()->resize(640, 480);
        // Resizing goes through the window system and may take effect later, so the width is
        // polled instead of read once.
        QTRY_COMPARE(frame()->statusBar()->width(), frame()->width());
        QVERIFY2(idle->contentsRect().width() >=
                     idle->fontMetrics().horizontalAdvance(idle->text()),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(idle->contentsRect().width())
                                .arg(idle->fontMetrics().horizontalAdvance(idle->text()))));
        for (const int width : {640, 420, 200}) {
            frame()->resize(width, 480);
            // A request below the minimum is clamped: if minimumWidth() were 300, asking for 200
            // should give 300. The bar has to have caught up with the window before its panes are
            // measured.
            QTRY_VERIFY(frame()->width() == std::max(width, frame()->minimumWidth()) &&
                        frame()->statusBar()->width() == frame()->width());
            QVERIFY(frame()->width() >= frame()->minimumWidth());
            QList<QRect> taken;
            for (QLabel* pane : frame()->statusBar()->findChildren<QLabel*>()) {
                if (!pane->isVisible() || !pane->objectName().startsWith(QStringLiteral("pane"))) {
                    continue;
                }
                const QRect area = pane->geometry();
                // QRect::right() is left + width - 1, so a pane that ends on the last pixel of a
                // 640 wide bar gives 639 and passes.
                QVERIFY2(area.right() < frame()->statusBar()->width(),
                         qPrintable(pane->objectName()));
                // Comparing with the panes already taken at this width covers each pair once.
                for (const QRect& other : taken) {
                    QVERIFY2(!area.intersects(other), qPrintable(pane->objectName()));
                }
                taken << area;
            }
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
