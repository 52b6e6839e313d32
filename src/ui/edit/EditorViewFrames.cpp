// SPDX-License-Identifier: GPL-3.0-or-later
// The editor view's photo-frame mode: entering and leaving, fixing, the comment and the
// frame menu.
#include "core/CaptureImage.h"
#include "frames/FrameMenu.h"
#include "frames/FrameMode.h"
#include "res/Strings.h"
#include "ui/app/AppContext.h"
#include "ui/edit/EditorView.h"
#include "ui/frames/CommentDialog.h"
#include "ui/frames/FrameChooserDialog.h"
#include "view/MenuText.h"
#include "view/ViewFrameMode.h"

#include <QAction>
#include <QMenu>

namespace vekss {

// Binds the photo-frame commands and carries them out on the model's frame state, with the frames
// read from the common archive. Entering goes through the chooser dialog, and only an accepted
// choice reaches the model. Handlers that change what is drawn request a repaint, and entering and
// leaving also signal the mode change. The frame menu combines a list of frames built for each
// opening with the window's own actions.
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
                // Stands for EditComment, the only command of the list without a case. A command
                // added to the list needs its own case, or it would open the comment dialog.
                default:
                    editCommentCommand();
                    break;
                }
            },
            [this, command] {
                const CaptureImage* image = context_.currentImage();
                // Without a capture or an image both sizes are passed as 0, and the null pointer
                // is never followed.
                const bool loaded = context_.hasCapture() && image != nullptr;
                const FrameCommandState state = frameCommandState(
                    command, model_.frameState, loaded, loaded ? image->width() : 0,
                    loaded ? image->height() : 0, framesAvailable());
                // The reason is converted with its explicit length, so it need not end in a null
                // character.
                return CommandState{state.enabled, state.checked,
                                    QString::fromUtf8(state.reason.data(),
                                                      static_cast<qsizetype>(state.reason.size()))};
            });
    }
}

// The archive is read only if it is open. The list is read again at each call, so a state test
// sees the frames as they are at that moment.
bool EditorView::framesAvailable() const {
    return context_.commonArchive().isOpen() && !readFrameList(context_.commonArchive()).empty();
}

// A cancelled chooser leaves the comment and the frame state as they were, because the model is
// written only after acceptance.
void EditorView::enterFrameModeCommand() {
    if (!context_.hasCapture()) {
        return;
    }
    FrameChooserDialog dialog(context_.commonArchive(), window());
    dialog.setCommentText(model_.frameState.comment);
    resetPanning();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The scroll origin and the comment are brought into the model first, since enterFrameMode
    // works on that model.
    refreshScrollOrigin();
    model_.frameState.comment = dialog.commentText();
    enterFrameMode(model_, dialog.takeChoice());
    viewport()->update();
    Q_EMIT frameModeChanged(true);
}

// The corner text is cleared along with the mode, so the status bar does not keep coordinates of a
// frame that is gone.
void EditorView::leaveFrameModeCommand() {
    leaveFrameMode(model_.frameState);
    viewport()->update();
    Q_EMIT frameModeChanged(false);
    Q_EMIT coordinateTextChanged(QString());
}

// Repaints only if the toggle reports a change.
void EditorView::fixFrameCommand() {
    if (toggleFrameFixed(model_.frameState)) {
        viewport()->update();
    }
}

void EditorView::editCommentCommand() {
    CommentDialog dialog(window());
    dialog.setCommentText(model_.frameState.comment);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    changeFrameComment(model_.frameState, context_.commonArchive(), dialog.commentText());
    viewport()->update();
}

// The position counts in the archive's frame list. If applyFrame reports failure, nothing is
// redrawn.
void EditorView::chooseFrame(int position) {
    if (applyFrame(model_.frameState, context_.commonArchive(), position)) {
        viewport()->update();
    }
}

void EditorView::showFrameMenu(const QPoint& globalPos) {
    Q_EMIT commandStatesWanted();
    const std::vector<FrameEntry> entries = readFrameList(context_.commonArchive());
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
        // The item's command is turned into a list position with the size of the list read for
        // this menu, so both must come from the same reading.
        const int position = frameMenuPosition(item.command, entries.size());
        connect(action, &QAction::triggered, this, [this, position] { chooseFrame(position); });
    }
    // The rest is the frame-mode menu of the main menu without its first item.
    QAction* fix = commandAction(CommandId::FrameFix);
    QAction* comment = commandAction(CommandId::EditComment);
    QAction* leave = commandAction(CommandId::FrameOff);
    // These actions belong to the window and are only lent to this menu, so they outlive it. An
    // action the window has not supplied is left out.
    if (fix != nullptr) {
        // Setting the check mark does not emit triggered, so it does not run the command.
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
    // The check mark and the enabled state set above also show in the main menu, so the states are
    // asked for again once this menu has closed.
    Q_EMIT commandStatesWanted();
}

} // namespace vekss
