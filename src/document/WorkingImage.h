// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CaptureImage.h"
#include "core/CaptureRecord.h"
#include "image/DibCanvas.h"

#include <array>
#include <memory>

namespace vekss {

// The picture being edited, with one step of undo and redo: two canvases, one showing the
// current state and one holding the state before the last edit (or the undone one).
class WorkingImage {
public:
    WorkingImage() = default;
    WorkingImage(const WorkingImage&) = delete;
    WorkingImage& operator=(const WorkingImage&) = delete;

    // Two fresh Rgb canvases of width x height; no undo or redo. False when they cannot be
    // made (then there are no canvases).
    bool create(int width, int height);
    // Keeps a copy of the record and, for a capture, gives every state's picture a copy.
    void setRecord(const CaptureRecord& record);
    const CaptureRecord* recordIfCapture() const;
    const CaptureRecord& record() const { return record_; }

    DibCanvas* currentCanvas();
    const DibCanvas* currentCanvas() const;
    // The picture of the current state (it carries the record of a capture).
    const CaptureImage* currentImage() const;

    bool canUndo() const { return previous_ >= 0 && previous_ != current_; }
    bool canRedo() const { return previous_ >= 0 && previous_ == current_; }
    void undo();
    void redo();

    // Cuts the rectangle out of the current picture into a new state. False, with nothing
    // changed, without canvases or unless the rectangle lies inside the picture (trimFits):
    // the part outside would show pixels of the undo state.
    bool trim(int x, int y, int w, int h);
    // True when the rectangle is not empty and lies wholly inside the current picture.
    bool trimFits(int x, int y, int w, int h) const;
    // Scales the current picture by factor in (0, 1], each side truncated. False, with
    // nothing changed, for a factor outside that range or a side that would become 0.
    bool reduce(float factor);

private:
    void advance();
    void stampRecord(int index);

    CaptureRecord record_;
    std::array<std::unique_ptr<DibCanvas>, 2> canvases_;
    std::array<CaptureImage*, 2> pictures_{};
    int current_ = 0;
    int previous_ = -1;
};

} // namespace vekss
