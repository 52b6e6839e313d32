// SPDX-License-Identifier: GPL-3.0-or-later
// The editor view's photo-frame mode: entering and leaving, fixing, the comment and the
// frame menu.
#include "AppController.h"
#include "CommentDialog.h"
#include "EditorView.h"
#include "FrameChooserDialog.h"
#include "MainWindow.h"
#include "core/CaptureImage.h"
#include "frames/FrameMenu.h"
#include "frames/FrameMode.h"
#include "res/Strings.h"
#include "view/MenuText.h"
#include "view/ViewFrameMode.h"

#include <QAction>
#include <QMenu>

namespace vekss {

// Gives each of the four frame commands an action and a state function. Both lambdas copy command,
// as the loop variable is gone when they run, and hold this, so the view must outlive its
// bindings.
void EditorView::bindFrameCommands() {
    for (const CommandId command :
         {CommandId::FrameOn, CommandId::FrameOff, CommandId::FrameFix, CommandId::EditComment}) {
        bindCommand(
            command,
            [this, command] {
                switch (command) {
                case CommandId::FrameOn:
                    enterFrameModeCommand();
                    break;
                case CommandId::FrameOff:
                    leaveFrameModeCommand();
                    break;
                case CommandId::FrameFix:
                    fixFrameCommand();
                    break;
                // The loop passes four commands, so what is left here is EditComment. A fifth one
                // added to the loop without its own case would land here too.
                default:
                    editCommentCommand();
                    break;
                }
            },
            [this, command] {
                const AppController* app = AppController::instance();
                const CaptureImage* image = app != nullptr ? app->currentImage() : nullptr;
                // The image is dereferenced only when loaded is true; otherwise the size goes in
                // as 0 x 0. The controller and image are fetched anew for each query, as the
                // current picture can change between two.
                const bool loaded = app != nullptr && app->hasCapture() && image != nullptr;
                const FrameCommandState state =
                    frameCommandState(command, model_.frameState, loaded,
                                      loaded ? image->width() : 0, loaded ? image->height() : 0);
                return CommandState{state.enabled, state.checked};
            });
    }
}

// Lets the user choose a frame and a comment, then switches the model over. A cancelled dialog
// returns before the new comment or frame is stored.
void EditorView::enterFrameModeCommand() {
    AppController* app = AppController::instance();
    if (app == nullptr || !app->hasCapture()) {
        return;
    }
    FrameChooserDialog dialog(app->commonArchive(), window());
    dialog.setCommentText(model_.frameState.comment);
    // Done before exec() starts a nested event loop; showFrameMenu() does the same before its
    // pop-up.
    resetPanning();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    refreshScrollOrigin();
    // The comment goes in first, since enterFrameMode() receives the whole model and so finds the
    // new text in it.
    model_.frameState.comment = dialog.commentText();
    enterFrameMode(model_, dialog.takeChoice());
    viewport()->update();
    if (app->mainFrame != nullptr) {
        app->mainFrame->setFrameModeButton(false);
    }
}

// The counterpart of enterFrameModeCommand(), which passes false to setFrameModeButton() where
// this passes true. The mode is left and the view repainted even when there is no main window.
void EditorView::leaveFrameModeCommand() {
    leaveFrameMode(model_.frameState);
    viewport()->update();
    if (AppController* app = AppController::instance();
        app != nullptr && app->mainFrame != nullptr) {
        app->mainFrame->setFrameModeButton(true);
    }
}

void EditorView::fixFrameCommand() {
    if (toggleFrameFixed(model_.frameState)) {
        viewport()->update();
    }
}

void EditorView::editCommentCommand() {
    const AppController* app = AppController::instance();
    if (app == nullptr) {
        return;
    }
    CommentDialog dialog(window());
    dialog.setCommentText(model_.frameState.comment);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The text is not assigned directly as on entering the mode: changeFrameComment() gets the
    // archive along with it.
    changeFrameComment(model_.frameState, app->commonArchive(), dialog.commentText());
    viewport()->update();
}

// Handles a click in the frame list of showFrameMenu(). The view is repainted when applyFrame()
// reports success for that position.
void EditorView::chooseFrame(int position) {
    const AppController* app = AppController::instance();
    if (app != nullptr && applyFrame(model_.frameState, app->commonArchive(), position)) {
        viewport()->update();
    }
}

void EditorView::showFrameMenu(const QPoint& globalPos) {
    AppController* app = AppController::instance();
    if (app == nullptr || app->mainFrame == nullptr) {
        return;
    }
    MainWindow* frame = app->mainFrame;
    // Brings the borrowed actions up to date before some of their states are set below. The same
    // call after the menu has closed puts them in line with whatever was chosen.
    frame->updateCommandStates();
    const std::vector<FrameEntry> entries = readFrameList(app->commonArchive());
    const FrameMenu items = frameMenu(entries, model_.frameState);

    QMenu menu(this);
    menu.setObjectName(QStringLiteral("frameMenu"));
    const std::string_view changeText = loadString(StringId::ChangeFrame);
    QMenu* change = menu.addMenu(QString::fromStdString(menuLabel(changeText)));
    change->setObjectName(QStringLiteral("changeFrameMenu"));
    for (const FrameMenuItem& item : items.frames) {
        QAction* action = change->addAction(QString::fromStdString(item.name));
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        // Worked out now and copied into the lambda, because item belongs to a local list.
        const int position = frameMenuPosition(item.command, entries.size());
        connect(action, &QAction::triggered, this, [this, position] { chooseFrame(position); });
    }
    // The rest is the frame-mode menu of the main menu without its first item.
    QAction* fix = frame->commandAction(CommandId::FrameFix);
    QAction* comment = frame->commandAction(CommandId::EditComment);
    QAction* leave = frame->commandAction(CommandId::FrameOff);
    if (fix != nullptr) {
        // setChecked() does not emit triggered, so showing the mark does not run the command.
        // addAction() takes no ownership, so the main window's action survives this local menu.
        fix->setChecked(items.fixChecked);
        menu.addAction(fix);
    }
    if (comment != nullptr) {
        comment->setEnabled(items.editCommentEnabled);
        menu.addAction(comment);
    }
    menu.addSeparator();
    if (leave != nullptr) {
        menu.addAction(leave);
    }
    resetPanning();
    menu.exec(globalPos);
    frame->updateCommandStates();
}

} // namespace vekss
