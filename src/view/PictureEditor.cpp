// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureEditor.h"

#include "SelectionController.h"
#include "document/WorkingImage.h"
#include "res/Strings.h"

#include <algorithm>

namespace vekss {

// Decides which editing commands are allowed and carries them out on the working image, then
// brings the view model in line. The can methods read the model's selection, frame and picture
// bounds together with the image. An edit first changes the image and only on success touches the
// model, ending in finishEdit. For a preset trim, planPresetTrim works out the cut and presetTrim
// takes that plan.
const std::array<PictureSize, 13>& fixedSelectionSizes() {
    static constexpr std::array<PictureSize, 13> sizes{{{480, 272},
                                                        {640, 480},
                                                        {800, 600},
                                                        {1024, 768},
                                                        {1280, 768},
                                                        {1280, 800},
                                                        {1280, 960},
                                                        {1280, 1024},
                                                        {1400, 1050},
                                                        {1440, 900},
                                                        {1600, 1200},
                                                        {1680, 1050},
                                                        {1920, 1200}}};
    return sizes;
}

// Also found among the fixed selection sizes, but at other positions: 800 × 600 is index 1 here
// and 2 there, so an index must not be shared between the lists.
const std::array<PictureSize, 7>& presetTrimSizes() {
    static constexpr std::array<PictureSize, 7> sizes{{{480, 272},
                                                       {800, 600},
                                                       {1024, 768},
                                                       {1280, 960},
                                                       {1600, 1200},
                                                       {1680, 1050},
                                                       {1920, 1200}}};
    return sizes;
}

// True also guarantees that image_ is not null, which canUndo and canRedo rely on when they call
// it after this test.
bool PictureEditor::hasCapture() const {
    const CaptureImage* picture = image_ != nullptr ? image_->currentImage() : nullptr;
    return picture != nullptr && picture->record() != nullptr;
}

bool PictureEditor::frameMode() const {
    return model_.frameState().isOn();
}

bool PictureEditor::canTrimToSelection() const {
    return model_.hasSelection();
}

bool PictureEditor::canClearSelection() const {
    return model_.hasSelection();
}

bool PictureEditor::canCreateFixedSelection(PictureSize size) const {
    const Rect& b = model_.pictureBounds();
    return !frameMode() && hasCapture() && b.width() >= size.width && b.height() >= size.height;
}

// Strictly larger on both sides, unlike a fixed selection, which may equal the picture: a 1280 ×
// 768 picture cannot be trimmed to 1024 × 768. Frame mode is allowed, since frameAfterTrim deals
// with the frame.
bool PictureEditor::canPresetTrim(PictureSize size) const {
    const Rect& b = model_.pictureBounds();
    return hasCapture() && b.width() > size.width && b.height() > size.height;
}

// Sides are truncated before comparing: a 300 × 60 picture at 0.5 gives 150 × 30, and 30 is below
// the minimum height of 32, so the answer is false.
bool PictureEditor::canReduce(float factor) const {
    const Rect& b = model_.pictureBounds();
    return !frameMode() && hasCapture() &&
           static_cast<int>(factor * static_cast<float>(b.width())) >=
               EditorViewModel::kMinSelectionSize.x &&
           static_cast<int>(factor * static_cast<float>(b.height())) >=
               EditorViewModel::kMinSelectionSize.y;
}

// Tests 99 %, the mildest whole-percent reduction; if that is already too small, no stronger one
// can do.
bool PictureEditor::canFreeReduce() const {
    return hasCapture() && !frameMode() && canReduce(0.99f);
}

bool PictureEditor::canChooseSelectionShape() const {
    return hasCapture() && !frameMode();
}

bool PictureEditor::canUndo() const {
    return hasCapture() && !frameMode() && image_->canUndo();
}

bool PictureEditor::canRedo() const {
    return hasCapture() && !frameMode() && image_->canRedo();
}

// The side that reaches its minimum first decides: 960 × 640 gives 96 / 960 = 0.1 and 32 / 640 =
// 0.05, so 10 %. Pictures already below a minimum are capped at 100.
int PictureEditor::freeReduceLowerBound(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 100;
    }
    const double byWidth = 96.0 / width;
    const float byHeight = 32.0f / static_cast<float>(height);
    const double smallest = std::max(byWidth, static_cast<double>(byHeight));
    return static_cast<int>(std::min(100.0 * smallest, 100.0));
}

// Only the selection's top-left corner matters, not its size. The size must have passed
// canPresetTrim, otherwise the moved cut would start at negative coordinates.
PresetTrimPlan PictureEditor::planPresetTrim(PictureSize size) const {
    const int w = size.width;
    const int h = size.height;
    if (!model_.hasSelection()) {
        return {StringId::TrimPresetNoSelection, {0, 0, w, h}};
    }
    const Rect& b = model_.pictureBounds();
    const int x = model_.selection().left;
    const int y = model_.selection().top;
    // Overflow on one side moves both: 800 × 600 from (700, 100) in a 1280 × 960 picture becomes
    // the cut from (480, 360) to (1280, 960).
    if (x + w > b.width() || y + h > b.height()) {
        // The cut moves to the picture's bottom-right corner.
        return {StringId::TrimPresetAdjusted,
                {b.width() - w, b.height() - h, b.width(), b.height()}};
    }
    return {StringId::TrimPreset, {x, y, x + w, y + h}};
}

// Expects image_ to be set. An undo or redo passes false and keeps the zoom, though a fitted view
// is fitted anew to the restored size.
void PictureEditor::finishEdit(bool backTo100) {
    model_.dropSelection();
    if (backTo100) {
        // This also ends fitting to the window; otherwise the size update below would replace the
        // 100 % again.
        model_.setZoom(1.0f);
    }
    const CaptureImage* picture = image_->currentImage();
    if (picture != nullptr && !picture->isEmpty()) {
        model_.updateScrollSizes(picture->width(), picture->height());
    } else {
        model_.updateScrollSizes(0, 0);
    }
}

bool PictureEditor::trimToSelection() {
    // The null test is needed here because canTrimToSelection looks only at the model.
    if (image_ == nullptr || !canTrimToSelection()) {
        return false;
    }
    const Rect s = normalisedRect(model_.selection());
    if (!image_->trim(s.left, s.top, s.width(), s.height())) {
        return false;
    }
    finishEdit(true);
    return true;
}

FrameAfterTrim PictureEditor::frameAfterTrim(const Rect& cut) {
    PhotoFrameState& frame = model_.frameState();
    if (!frame.isOn()) {
        return FrameAfterTrim::NotInFrameMode;
    }
    // The frame stays over the same part of the photo when it still fits into what is left.
    Rect moved = offsetRect(frame.frameRect, -cut.left, -cut.top);
    // Works on a copy, so the frame's own rectangle is untouched unless the fit succeeds. With a
    // cut starting at 100, a frame at 150 moves to 50.
    if (fitRectInto(moved, {0, 0, cut.width(), cut.height()})) {
        frame.frameRect = moved;
        frame.endMove();
        return FrameAfterTrim::Kept;
    }
    frame.reset();
    return FrameAfterTrim::Ended;
}

bool PictureEditor::presetTrim(const PresetTrimPlan& plan, FrameAfterTrim& frame) {
    // Set first so that the caller gets a defined value when the trim is refused.
    frame = FrameAfterTrim::NotInFrameMode;
    const Rect& cut = plan.cut;
    if (image_ == nullptr || !canPresetTrim({cut.width(), cut.height()}) ||
        !image_->trim(cut.left, cut.top, cut.width(), cut.height())) {
        return false;
    }
    frame = frameAfterTrim(cut);
    finishEdit(true);
    return true;
}

bool PictureEditor::reduce(float factor) {
    // The image's reduce comes last, so it runs only once the other conditions hold.
    if (image_ == nullptr || !hasCapture() || frameMode() || !image_->reduce(factor)) {
        return false;
    }
    finishEdit(true);
    return true;
}

bool PictureEditor::undo() {
    if (!canUndo()) {
        return false;
    }
    image_->undo();
    finishEdit(false);
    return true;
}

bool PictureEditor::redo() {
    if (!canRedo()) {
        return false;
    }
    image_->redo();
    finishEdit(false);
    return true;
}

} // namespace vekss
