// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/app/CommandTable.h"
#include "ui/app/CommandTarget.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace vekss {

class AppContext;
class ContextHelpMode;
class EditCommands;
class EditorView;
class FrameCommands;
class PictureDocument;
class ZoomBar;

// The main window: menu, tool bar and zoom bar, the editor view and the status bar. It owns
// the view, its editing and frame commands, the document and the zoom bar and connects them;
// it owns one action per command and routes each to the first of view, editing, frame,
// document, itself and the application that handles it.
class MainWindow : public QMainWindow, public CommandTarget {
    Q_OBJECT

public:
    static constexpr int kBarsShown = 8;

    // application: the target of the commands that belong to no window; may be null.
    MainWindow(AppContext& context, CommandTarget* application);
    ~MainWindow() override;

    // Status pane 1: the view's coordinate text.
    void setCoordinateText(const QString& text);
    // Tool bar button 7 offers entering (true) or leaving (false) photo-frame mode.
    void setFrameModeButton(bool offerUse);
    // Status pane 2: "SPACE" while the space-bar panning mode is on.
    void setSpaceIndicator(bool on);

    QAction* commandAction(CommandId id) const { return actions_.value(id); }
    // ファイル > 最近使ったフォルダ, filled each time it opens.
    QMenu* recentFoldersMenu() const { return recentMenu_; }
    EditorView* view() const { return view_; }
    PictureDocument* document() const { return document_; }
    ZoomBar* zoomBar() const { return zoomBar_; }
    int barsShown() const { return barsShown_; }
    ContextHelpMode* contextHelp() const { return contextHelp_; }

    // Runs a command as the menu or a key would.
    void runCommand(CommandId id);
    // Re-evaluates every command's enabled and checked state now.
    void updateCommandStates();
    // The same at the next idle moment, however often it is asked for before then.
    void scheduleCommandUpdate();

Q_SIGNALS:
    // A local file was dropped on the window.
    void fileDropped(const QString& path);
    // The window has been drawn on the screen for the first time.
    void firstPainted();
    // A folder of ファイル > 最近使ったフォルダ was chosen.
    void recentFolderChosen(const QString& folder);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    // Lists the folders searched recently above the sub-menu's own commands.
    void fillRecentFolders();
    void createZoomBar();
    void createStatusBar();
    void connectParts();
    // Undo and redo name the edit they take back or bring again, in menu and tool tip.
    void showEditSteps();
    void bindCommands();
    void toggleBars();
    // F1: the topic of the window that has the focus.
    void showFocusHelp();
    void nameToolBarButton(QAction* action);
    // The command targets in the order they are asked.
    std::array<const CommandTarget*, 6> targets() const;
    bool routeState(CommandId id, CommandState& state) const;

    AppContext& context_;
    CommandTarget* application_;
    QHash<CommandId, QAction*> actions_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* zoomBarHost_ = nullptr;
    ZoomBar* zoomBar_ = nullptr;
    EditorView* view_ = nullptr;
    std::unique_ptr<EditCommands> editCommands_;
    std::unique_ptr<FrameCommands> frameCommands_;
    PictureDocument* document_ = nullptr;
    QLabel* idlePane_ = nullptr;
    QLabel* coordinatePane_ = nullptr;
    QLabel* spacePane_ = nullptr;
    QTimer* updateTimer_ = nullptr;
    ContextHelpMode* contextHelp_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QList<QAction*> recentActions_;
    int barsShown_ = 0;
    bool painted_ = false;
};

} // namespace vekss
