// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/FrameCommands.h"

#include "core/CaptureImage.h"
#include "frames/FrameMode.h"
#include "ui/app/AppContext.h"
#include "ui/edit/EditorView.h"
#include "ui/frames/CommentDialog.h"
#include "ui/frames/FrameChooserDialog.h"
#include "ui/support/ToQString.h"
#include "view/ViewFrameMode.h"

#include <utility>

namespace vekss {

// Binds the photo-frame commands to handlers that change the view's model and then tell the view
// what to refresh. The model is the view's own, held by reference, so the view and the context
// must outlive this object. Entering and leaving report through frameModeSwitched; the smaller
// changes only ask for a redraw.
FrameCommands::FrameCommands(AppContext& context, EditorView& view)
    : context_(context), view_(view), model_(view.model()) {
    bindCommands();
}

void FrameCommands::bindCommands() {
    // Gives the four commands one shared state test. The command is captured by value because the
    // test runs after this helper has returned.
    const auto bind = [this](CommandId command, Handler handler) {
        bindCommand(command, std::move(handler), [this, command] {
            const CaptureImage* image = context_.currentImage();
            const bool loaded = context_.hasCapture() && image != nullptr;
            // An image that is not loaded counts as 0 by 0, so the pointer is followed only when
            // it is set.
            const FrameCommandState state =
                frameCommandState(command, model_.frameState(), loaded, loaded ? image->width() : 0,
                                  loaded ? image->height() : 0, framesAvailable());
            return CommandState{state.enabled, state.checked, toQString(state.reason)};
        });
    };
    bind(CommandId::FrameOn, [this] { enter(); });
    bind(CommandId::FrameOff, [this] { leave(); });
    bind(CommandId::FrameFix, [this] { fix(); });
    bind(CommandId::EditComment, [this] { editComment(); });
}

// The open check comes first, so a closed archive is not read.
bool FrameCommands::framesAvailable() const {
    return context_.commonArchive().isOpen() && !readFrameList(context_.commonArchive()).empty();
}

// Nothing in the model changes until the chooser is accepted. The dialog belongs to the top-level
// window, not to the view inside it.
void FrameCommands::enter() {
    if (!context_.hasCapture()) {
        return;
    }
    FrameChooserDialog dialog(context_.commonArchive(), view_.window());
    dialog.setCommentText(model_.frameState().comment);
    view_.resetPanning();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The model gets the current scroll origin and the comment before enterFrameMode uses it, and
    // the view is told last, when the frame state is complete.
    view_.refreshScrollOrigin();
    model_.frameState().comment = dialog.commentText();
    enterFrameMode(model_, dialog.takeChoice());
    view_.frameModeSwitched(true);
}

void FrameCommands::leave() {
    leaveFrameMode(model_.frameState());
    view_.frameModeSwitched(false);
}

void FrameCommands::fix() {
    if (toggleFrameFixed(model_.frameState())) {
        view_.redraw();
    }
}

// Cancelling keeps the old comment. The archive is passed along with the new text, as the change
// works on the frame state and the archive together.
void FrameCommands::editComment() {
    CommentDialog dialog(view_.window());
    dialog.setCommentText(model_.frameState().comment);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    changeFrameComment(model_.frameState(), context_.commonArchive(), dialog.commentText());
    view_.redraw();
}

// A position that cannot be applied causes no redraw.
void FrameCommands::chooseFrame(int position) {
    if (applyFrame(model_.frameState(), context_.commonArchive(), position)) {
        view_.redraw();
    }
}

} // namespace vekss
