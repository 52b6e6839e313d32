// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/EditCommands.h"

#include "ui/app/AppContext.h"
#include "ui/app/CommandTable.h"
#include "ui/edit/EditorQuestions.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/FreeReductionDialog.h"
#include "ui/edit/SelectionRatioDialog.h"

#include <iterator>

namespace vekss {

namespace {

// Turns the editing commands into calls on PictureEditor, the view's controller and the model.
// bindCommands gives each command an action and a query for its state, and the queries ask an
// editor built afresh each time. An action that changes the picture goes through the same steps:
// check that it is allowed, ask or show a dialog where one is needed, do the edit, and call the
// view's pictureChanged only when the edit reports success. Space-bar panning is reset before a
// box or dialog opens, as the key's release would not reach the view.
constexpr int kReducePercents[] = {25, 50, 75};

// The second flag stays false here: it marks the choice in force, which only the selection shape
// commands below report.
CommandState enabledIf(bool enabled) {
    return CommandState{enabled, false};
}

} // namespace

EditCommands::EditCommands(AppContext& context, EditorView& view)
    : context_(context), view_(view), model_(view.model()) {
    bindCommands();
}

// Built anew at each call, so it works on the image the context holds at that moment and not on
// one from when the commands were bound.
PictureEditor EditCommands::editor() const {
    return PictureEditor(model_, context_.workingImage());
}

// The lambdas outlive the loops, so each takes its size, percent or shape by value. The queries
// run again whenever the state is asked for.
void EditCommands::bindCommands() {
    bindCommand(
        CommandId::ClearSelection, [this] { clearSelection(); },
        [this] { return enabledIf(editor().canClearSelection()); });
    bindCommand(
        CommandId::Trim, [this] { trimToSelection(); },
        [this] { return enabledIf(editor().canTrimToSelection()); });
    const auto& fixed = fixedSelectionSizes();
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const PictureSize size = fixed[i];
        // The nth size belongs to the nth id counted from FixedSize480x272, so the ids must stand
        // in the same order as the table, without gaps. The preset trims, reductions and ratios
        // are numbered the same way.
        bindCommand(
            nthCommand(CommandId::FixedSize480x272, static_cast<int>(i)),
            [this, size] { fixedSelection(size); },
            [this, size] { return enabledIf(editor().canCreateFixedSelection(size)); });
    }
    const auto& presets = presetTrimSizes();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const PictureSize size = presets[i];
        bindCommand(
            nthCommand(CommandId::PresetTrim480x272, static_cast<int>(i)),
            [this, size] { presetTrim(size); },
            [this, size] { return enabledIf(editor().canPresetTrim(size)); });
    }
    for (std::size_t i = 0; i < std::size(kReducePercents); ++i) {
        const int percent = kReducePercents[i];
        bindCommand(
            nthCommand(CommandId::Reduce25, static_cast<int>(i)),
            [this, percent] { reduceBy(percent); },
            [this, percent] {
                // The same sum as in reduceBy, so query and action judge the same factor: 50 gives
                // 0.5.
                return enabledIf(editor().canReduce(static_cast<float>(percent) * 0.01f));
            });
    }
    bindCommand(
        CommandId::FreeReduce, [this] { freeReduce(); },
        [this] { return enabledIf(editor().canFreeReduce()); });
    // selectionShapes() must hold at least kRatioCommands entries, in the order of the ids from
    // RatioFree on.
    for (int i = 0; i < kRatioCommands; ++i) {
        const SelectionShape shape = selectionShapes()[static_cast<std::size_t>(i)];
        bindCommand(
            nthCommand(CommandId::RatioFree, i), [this, shape] { model_.setSelectionShape(shape); },
            [this, shape] {
                return CommandState{editor().canChooseSelectionShape(),
                                    model_.selectionShape() == shape};
            });
    }
    bindCommand(
        CommandId::RatioCustom, [this] { chooseSelectionRatio(); },
        [this] {
            // Marked for a shape that isCustomShape accepts, so the mark depends on the model's
            // shape and not on which command set it.
            return CommandState{editor().canChooseSelectionShape(),
                                isCustomShape(model_.selectionShape())};
        });
    bindCommand(
        CommandId::Undo, [this] { undo(); }, [this] { return enabledIf(editor().canUndo()); });
    bindCommand(
        CommandId::Redo, [this] { redo(); }, [this] { return enabledIf(editor().canRedo()); });
}

// The check is made again here, as the command may run without its state having been asked just
// before.
void EditCommands::fixedSelection(PictureSize size) {
    if (!editor().canCreateFixedSelection(size)) {
        return;
    }
    InteractionOutcome out;
    if (view_.controller().createFixedSelection(size.width, size.height, view_.viewportState(),
                                                out)) {
        view_.applyOutcome(out);
    }
}

void EditCommands::chooseSelectionRatio() {
    SelectionRatioDialog dialog(&view_);
    const SelectionShape& shape = model_.selectionShape();
    // Only the Ratio kind carries numbers to propose; with another kind the dialog keeps its own
    // starting values.
    if (shape.kind == SelectionShape::Kind::Ratio) {
        dialog.setRatio(shape.ratio);
    }
    view_.resetPanning();
    if (dialog.exec() == QDialog::Accepted) {
        model_.setSelectionShape({SelectionShape::Kind::Ratio, dialog.ratio()});
    }
}

void EditCommands::clearSelection() {
    InteractionOutcome out;
    if (view_.controller().clearSelection(out)) {
        view_.applyOutcome(out);
    }
}

void EditCommands::trimToSelection() {
    if (editor().trimToSelection()) {
        view_.pictureChanged(true);
    }
}

// One editor serves the check, the plan and the trim. The plan is made before the question because
// it decides which text is asked, and the same plan is then carried out.
void EditCommands::presetTrim(PictureSize size) {
    PictureEditor edit = editor();
    if (!edit.canPresetTrim(size)) {
        return;
    }
    view_.resetPanning();
    const PresetTrimPlan plan = edit.planPresetTrim(size);
    if (!EditorQuestions::askPresetTrim(&view_, plan.question, size.width, size.height)) {
        return;
    }
    // Filled in by presetTrim; it tells whether frame mode survived the trim.
    FrameAfterTrim frame = FrameAfterTrim::NotInFrameMode;
    if (!edit.presetTrim(plan, frame)) {
        return;
    }
    if (frame == FrameAfterTrim::Ended) {
        // The frame no longer fits into the picture: the mode ends as when it is left.
        view_.frameModeSwitched(false);
    }
    view_.pictureChanged(true);
}

// The box is given the whole percent and the editor the factor, so 25 is asked as 25 and reduces
// by 0.25.
void EditCommands::reduceBy(int percent) {
    PictureEditor edit = editor();
    const float factor = static_cast<float>(percent) * 0.01f;
    if (!edit.canReduce(factor)) {
        return;
    }
    view_.resetPanning();
    if (EditorQuestions::confirmReduce(&view_, percent) && edit.reduce(factor)) {
        view_.pictureChanged(true);
    }
}

void EditCommands::freeReduce() {
    if (!editor().canFreeReduce()) {
        return;
    }
    FreeReductionDialog dialog(&view_);
    const Rect& bounds = model_.pictureBounds();
    // The lower bound depends on the picture's present width and height, so it is worked out each
    // time the dialog opens.
    dialog.setLowerBound(PictureEditor::freeReduceLowerBound(bounds.width(), bounds.height()));
    dialog.setPictureSize(bounds.width(), bounds.height());
    view_.resetPanning();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The same factor as a reduction given in percent on the command line.
    if (editor().reduce(static_cast<float>(dialog.value()) * 0.01f)) {
        view_.pictureChanged(true);
    }
}

void EditCommands::undo() {
    // False keeps the zoom bar as it is, where trims and reductions pass true and announce 100%.
    if (editor().undo()) {
        view_.pictureChanged(false);
    }
}

void EditCommands::redo() {
    if (editor().redo()) {
        view_.pictureChanged(false);
    }
}

} // namespace vekss
