// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/app/CommandTarget.h"
#include "view/PictureEditor.h"

namespace vekss {

class AppContext;
class EditorView;

// The editor's editing commands: the selection and the shape it keeps, trims, reductions,
// undo and redo. What each may do and does to the working image and the view's model is
// PictureEditor's; this asks the questions and dialogs before and tells the view what changed.
class EditCommands : public CommandTarget {
public:
    EditCommands(AppContext& context, EditorView& view);

private:
    void bindCommands();
    PictureEditor editor() const;

    void fixedSelection(PictureSize size);
    void clearSelection();
    // Asks for the width:height a drawn selection keeps.
    void chooseSelectionRatio();
    void trimToSelection();
    void presetTrim(PictureSize size);
    void reduceBy(int percent);
    void freeReduce();
    void undo();
    void redo();

    AppContext& context_;
    EditorView& view_;
    EditorViewModel& model_;
};

} // namespace vekss
