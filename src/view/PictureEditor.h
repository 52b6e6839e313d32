// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorViewModel.h"

#include <array>

namespace vekss {

class WorkingImage;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The thirteen fixed selection sizes, commands FixedSize480x272 … FixedSize1920x1200 in order.
const std::array<PictureSize, 13>& fixedSelectionSizes();
// The seven preset trims, commands PresetTrim480x272 … PresetTrim1920x1200 in order.
const std::array<PictureSize, 7>& presetTrimSizes();

// A preset trim as it will be asked for and done: the question's text number and the cut.
struct PresetTrimPlan {
    int question = 0;
    Rect cut;
};

// What a preset trim did to the photo frame.
enum class FrameAfterTrim { NotInFrameMode, Kept, Ended };

// The editing commands of the view over the working image: when each is allowed, what it
// cuts or scales, and how the view's state follows. The same working-image operations as
// the command-line export, so both write the same pixels for the same edits.
class PictureEditor {
public:
    PictureEditor(EditorViewModel& model, WorkingImage* image) : model_(model), image_(image) {}

    bool hasCapture() const;
    bool frameMode() const;

    bool canTrimToSelection() const;
    bool canClearSelection() const;
    bool canCreateFixedSelection(PictureSize size) const;
    bool canPresetTrim(PictureSize size) const;
    // The picture reduced by factor would still be at least the smallest selection.
    bool canReduce(float factor) const;
    bool canFreeReduce() const;
    // The shape a drawn selection keeps can be chosen: a capture is open and no frame is on.
    bool canChooseSelectionShape() const;
    bool canUndo() const;
    bool canRedo() const;

    // The smallest percentage a free reduction may take for a width × height picture.
    static int freeReduceLowerBound(int width, int height);
    PresetTrimPlan planPresetTrim(PictureSize size) const;

    // Each changes the working image and brings the view's state in line (no selection; the
    // trims and reductions also zoom back to 100 %). False, with nothing changed, when the
    // command is not allowed now or the working image refuses.
    bool trimToSelection();
    bool presetTrim(const PresetTrimPlan& plan, FrameAfterTrim& frame);
    bool reduce(float factor);
    bool undo();
    bool redo();

private:
    void finishEdit(bool backTo100);
    FrameAfterTrim frameAfterTrim(const Rect& cut);

    EditorViewModel& model_;
    WorkingImage* image_;
};

} // namespace vekss
