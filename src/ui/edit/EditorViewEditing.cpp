// SPDX-License-Identifier: GPL-3.0-or-later
// The editor view's editing commands: selection, trims, reductions, undo and redo.
#include "res/Strings.h"
#include "ui/app/AppContext.h"
#include "ui/app/CommandTable.h"
#include "ui/edit/EditorQuestions.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/FreeReductionDialog.h"
#include "ui/edit/SelectionRatioDialog.h"
#include "ui/support/CanvasBridge.h"
#include "view/MenuText.h"

#include <QAction>
#include <QMenu>
#include <QMetaMethod>

#include <algorithm>
#include <iterator>

namespace vekss {

namespace {

// Binds the picture-editing commands to their handlers and to the tests that enable or check them,
// and holds those handlers. An edit asks a PictureEditor whether it may run, puts a question to
// the user where it needs one, changes the picture and, when that succeeds, ends in
// pictureChanged, which brings the view and the window up to date. Clearing and fixed-size
// selections go through the controller instead, whose outcome is passed to apply. The selection's
// menu offers part of the same commands and takes their states from the same bindings.
constexpr int kReducePercents[] = {25, 50, 75};

// An id without a table entry gives an empty label instead of a null access.
QString menuText(CommandId id) {
    const CommandInfo* info = commandInfo(id);
    return info != nullptr ? QString::fromStdString(menuLabel(info->menuText)) : QString();
}

} // namespace

// Built anew for each use, so a check made after a dialog has closed works with the model and the
// working image as they are then.
PictureEditor EditorView::editor() {
    return PictureEditor(model_, context_.workingImage());
}

// The handlers and state tests run long after this method has returned. They therefore capture
// loop values and the local helpers by value; only the view itself is held by pointer.
void EditorView::bindEditCommands() {
    const auto state = [](bool enabled) { return CommandState{enabled, false}; };
    bindCommand(
        CommandId::ClearSelection, [this] { clearSelection(); },
        [this, state] { return state(editor().canClearSelection()); });
    bindCommand(
        CommandId::Trim, [this] { trimToSelection(); },
        [this, state] { return state(editor().canTrimToSelection()); });
    const auto& fixed = fixedSelectionSizes();
    // The size at index i belongs to the i-th command counted from FixedSize480x272, so the order
    // of the sizes and the order of the ids must stay the same. The preset trims below depend on
    // the same pairing.
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const PictureSize size = fixed[i];
        bindCommand(
            nthCommand(CommandId::FixedSize480x272, static_cast<int>(i)),
            [this, size] { fixedSelection(size); },
            [this, state, size] { return state(editor().canCreateFixedSelection(size)); });
    }
    const auto& presets = presetTrimSizes();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const PictureSize size = presets[i];
        bindCommand(
            nthCommand(CommandId::PresetTrim480x272, static_cast<int>(i)),
            [this, size] { presetTrim(size); },
            [this, state, size] { return state(editor().canPresetTrim(size)); });
    }
    // Indexes 0, 1 and 2 give 25, 50 and 75 percent, counted from Reduce25. For index 1 the state
    // test asks canReduce about a factor of about 0.5, the same product that reduceBy computes.
    for (std::size_t i = 0; i < std::size(kReducePercents); ++i) {
        const int percent = kReducePercents[i];
        bindCommand(
            nthCommand(CommandId::Reduce25, static_cast<int>(i)),
            [this, percent] { reduceBy(percent); },
            [this, state, percent] {
                return state(editor().canReduce(static_cast<float>(percent) * 0.01f));
            });
    }
    bindCommand(
        CommandId::FreeReduce, [this] { freeReduce(); },
        [this, state] { return state(editor().canFreeReduce()); });
    // The shape commands need a capture and are disabled while photo-frame mode is on.
    const auto shapeAllowed = [this] { return context_.hasCapture() && !model_.frameState.isOn(); };
    // selectionShapes() must hold at least kRatioCommands entries, in the order of the ids from
    // RatioFree, because the index is not checked.
    for (int i = 0; i < kRatioCommands; ++i) {
        const SelectionShape shape = selectionShapes()[static_cast<std::size_t>(i)];
        bindCommand(
            nthCommand(CommandId::RatioFree, i), [this, shape] { model_.selectionShape = shape; },
            [this, shape, shapeAllowed] {
                return CommandState{shapeAllowed(), model_.selectionShape == shape};
            });
    }
    bindCommand(
        CommandId::RatioCustom, [this] { chooseSelectionRatio(); },
        [this, shapeAllowed] {
            // The custom ratio is checked when the current shape equals none of the listed ones. A
            // ratio entered in the dialog that matches a listed shape therefore checks that
            // shape's own command.
            const auto& shapes = selectionShapes();
            return CommandState{shapeAllowed(), std::find(shapes.begin(), shapes.end(),
                                                          model_.selectionShape) == shapes.end()};
        });
    bindCommand(
        CommandId::Undo, [this] { undo(); }, [this, state] { return state(editor().canUndo()); });
    bindCommand(
        CommandId::Redo, [this] { redo(); }, [this, state] { return state(editor().canRedo()); });
}

// The size is tested again here, so the handler does not depend on its caller having looked at the
// command's state. The controller may still decline, and then neither the view nor the cursor is
// touched.
void EditorView::fixedSelection(PictureSize size) {
    if (!editor().canCreateFixedSelection(size)) {
        return;
    }
    InteractionOutcome out;
    if (controller_.createFixedSelection(size.width, size.height, viewportState(), out)) {
        apply(out);
        refreshCursor();
    }
}

// The dialog starts from the current ratio only if the shape is one; for another kind it keeps its
// own initial value. The commands are reported stale even after a cancel, which changes nothing in
// the model.
void EditorView::chooseSelectionRatio() {
    SelectionRatioDialog dialog(this);
    if (model_.selectionShape.kind == SelectionShape::Kind::Ratio) {
        dialog.setRatio(model_.selectionShape.ratio);
    }
    resetPanning();
    if (dialog.exec() == QDialog::Accepted) {
        model_.selectionShape = {SelectionShape::Kind::Ratio, dialog.ratio()};
    }
    Q_EMIT commandsStale();
}

void EditorView::clearSelection() {
    InteractionOutcome out;
    if (controller_.clearSelection(out)) {
        apply(out);
        refreshCursor();
    }
}

void EditorView::trimToSelection() {
    if (editor().trimToSelection()) {
        pictureChanged(true);
    }
}

// Works in the order test, plan, question, edit. The plan supplies the question and is then
// carried out by the same editor, so what the user agreed to is what is applied. A refusal at any
// step returns before anything is signalled.
void EditorView::presetTrim(PictureSize size) {
    PictureEditor edit = editor();
    if (!edit.canPresetTrim(size)) {
        return;
    }
    resetPanning();
    const PresetTrimPlan plan = edit.planPresetTrim(size);
    if (!EditorQuestions::askPresetTrim(this, plan.question, size.width, size.height)) {
        return;
    }
    // Filled in by presetTrim, and read only once the trim has succeeded.
    FrameAfterTrim frame = FrameAfterTrim::NotInFrameMode;
    if (!edit.presetTrim(plan, frame)) {
        return;
    }
    if (frame == FrameAfterTrim::Ended) {
        // The frame no longer fits into the picture: the mode ends as when it is left.
        Q_EMIT frameModeChanged(false);
    }
    pictureChanged(true);
}

// Asks for confirmation itself, unlike freeReduce, whose dialog does so before it accepts. The
// short-circuit keeps the picture unchanged when the user declines.
void EditorView::reduceBy(int percent) {
    PictureEditor edit = editor();
    const float factor = static_cast<float>(percent) * 0.01f;
    if (!edit.canReduce(factor)) {
        return;
    }
    resetPanning();
    if (EditorQuestions::confirmReduce(this, percent) && edit.reduce(factor)) {
        pictureChanged(true);
    }
}

void EditorView::freeReduce() {
    if (!editor().canFreeReduce()) {
        return;
    }
    FreeReductionDialog dialog(this);
    const Rect& bounds = model_.pictureBounds();
    // The lower bound depends on the picture's size, so both are set before the dialog is shown.
    dialog.setLowerBound(PictureEditor::freeReduceLowerBound(bounds.width(), bounds.height()));
    dialog.setPictureSize(bounds.width(), bounds.height());
    resetPanning();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The same factor as a reduction given in percent on the command line.
    if (editor().reduce(static_cast<float>(dialog.value()) * 0.01f)) {
        pictureChanged(true);
    }
}

// Undo and redo pass false to pictureChanged, so the zoom bar is not told of 100 %, as it is after
// a trim or a reduction.
void EditorView::undo() {
    if (editor().undo()) {
        pictureChanged(false);
    }
}

void EditorView::redo() {
    if (editor().redo()) {
        pictureChanged(false);
    }
}

void EditorView::pictureChanged(bool backTo100) {
    if (backTo100) {
        Q_EMIT zoomChanged(100);
    }
    // The cached picture is dropped before the repaint is requested, since the painter would
    // otherwise draw from what it kept of the old one. The scroll range follows the new size, and
    // the cursor is worked out after that.
    painter_.invalidatePicture();
    updateScrollSizes();
    viewport()->update();
    refreshCursor();
    // The selection is gone with the edit; its corners go from the status bar too.
    Q_EMIT coordinateTextChanged(QString());
    Q_EMIT commandsStale();
}

void EditorView::showSelectionMenu(const QPoint& globalPos) {
    resetPanning();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("selectionMenu"));
    const auto addItem = [this](QMenu* to, CommandId id) {
        QAction* action = to->addAction(menuText(id));
        action->setObjectName(QStringLiteral("cmd%1").arg(commandNumber(id)));
        CommandState state;
        // The state is asked for while the menu is being built, so it is as current as the picture
        // when the menu opens.
        commandState(id, state);
        action->setEnabled(state.enabled);
        connect(action, &QAction::triggered, this, [this, id] {
            // Through the window, which checks the state and updates the commands after.
            if (isSignalConnected(QMetaMethod::fromSignal(&EditorView::commandRequested))) {
                Q_EMIT commandRequested(id);
            } else {
                runCommand(id);
            }
        });
    };
    addItem(&menu, CommandId::Trim);
    addItem(&menu, CommandId::ClearSelection);
    QMenu* fixed = menu.addMenu(loadText(StringId::MenuFixedSize));
    for (std::size_t i = 0; i < fixedSelectionSizes().size(); ++i) {
        addItem(fixed, nthCommand(CommandId::FixedSize480x272, static_cast<int>(i)));
    }
    QMenu* presets = menu.addMenu(loadText(StringId::MenuPresetTrim));
    for (std::size_t i = 0; i < presetTrimSizes().size(); ++i) {
        addItem(presets, nthCommand(CommandId::PresetTrim480x272, static_cast<int>(i)));
    }
    // Blocks until the menu closes, which is why the menu can live on the stack; its items and
    // submenus go with it.
    menu.exec(globalPos);
}

} // namespace vekss
