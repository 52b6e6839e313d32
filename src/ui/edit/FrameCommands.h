// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/app/CommandTarget.h"

namespace vekss {

class AppContext;
class EditorView;
class EditorViewModel;

// The editor's photo-frame commands: entering the mode through the frame chooser, leaving
// it, fixing the frame in place, its comment, and another frame from the frame menu. The
// frames and their states come from the common archive and the view's model.
class FrameCommands : public CommandTarget {
public:
    FrameCommands(AppContext& context, EditorView& view);

    // Switches to frame position of the list, as the frame menu does.
    void chooseFrame(int position);

private:
    void bindCommands();
    // Whether the common archive holds frames to choose from.
    bool framesAvailable() const;

    void enter();
    void leave();
    void fix();
    void editComment();

    AppContext& context_;
    EditorView& view_;
    EditorViewModel& model_;
};

} // namespace vekss
