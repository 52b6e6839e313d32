// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CaptureImage.h"
#include "core/CaptureRecord.h"
#include "image/DibCanvas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vekss {

// The edit that made a state of the working image: what undo takes back and redo brings again.
struct EditStep {
    enum class Kind { Open, Trim, Reduce };
    Kind kind = Kind::Open;
    // Reduce: the new size in percent of the old, rounded.
    int percent = 0;
    bool operator==(const EditStep&) const = default;
};

// How much history the working image keeps: at most maxSteps undo steps and, once the
// pictures of all states pass maxBytes, fewer, dropping the oldest first. One step back is
// always kept, whatever the pictures cost.
struct HistoryLimits {
    static constexpr int kDefaultSteps = 20;
    static constexpr std::size_t kDefaultBytes = std::size_t{256} << 20;
    int maxSteps = kDefaultSteps;
    std::size_t maxBytes = kDefaultBytes;
};

// The picture being edited with its history of edit states: each edit adds a state after the
// current one, undo and redo walk the list, and an edit after undo drops the states ahead.
class WorkingImage {
public:
    WorkingImage() = default;
    explicit WorkingImage(HistoryLimits limits) : limits_(limits) {}
    WorkingImage(const WorkingImage&) = delete;
    WorkingImage& operator=(const WorkingImage&) = delete;

    // One fresh Rgb canvas of width x height; no undo or redo. False when it cannot be made
    // (then there is no canvas).
    bool create(int width, int height);
    // Keeps a copy of the record and, for a capture, gives every state's picture a copy.
    void setRecord(const CaptureRecord& record);
    const CaptureRecord* recordIfCapture() const;
    const CaptureRecord& record() const { return record_; }

    DibCanvas* currentCanvas();
    const DibCanvas* currentCanvas() const;
    // The picture of the current state (it carries the record of a capture).
    const CaptureImage* currentImage() const;

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < states_.size(); }
    void undo();
    void redo();
    // How many steps undo and redo can take from here.
    int undoSteps() const { return static_cast<int>(current_); }
    int redoSteps() const {
        return static_cast<int>(states_.size() - std::min(states_.size(), current_ + 1));
    }
    // The edit the next undo takes back and the one the next redo brings again; kind Open
    // when there is none.
    EditStep undoStep() const;
    EditStep redoStep() const;
    // Bytes of picture memory all states hold together.
    std::size_t historyBytes() const;

    // Cuts the rectangle out of the current picture into a new state. False, with nothing
    // changed, without a canvas, unless the rectangle lies inside the picture (trimFits), or
    // when the new picture cannot be made.
    bool trim(int x, int y, int w, int h);
    // True when the rectangle is not empty and lies wholly inside the current picture.
    bool trimFits(int x, int y, int w, int h) const;
    // Scales the current picture by factor in (0, 1], each side truncated. False, with
    // nothing changed, for a factor outside that range or a side that would become 0.
    bool reduce(float factor);

private:
    struct State {
        std::unique_ptr<DibCanvas> canvas;
        CaptureImage* picture = nullptr;
        EditStep step;
    };

    // A state with an empty canvas of width x height; none when the memory cannot be had.
    static std::unique_ptr<State> makeState(int width, int height);
    // Makes made the current state: the states ahead go, then the oldest beyond the limits.
    void push(std::unique_ptr<State> made);
    void stampRecord(State& state) const;

    HistoryLimits limits_;
    CaptureRecord record_;
    std::vector<std::unique_ptr<State>> states_;
    std::size_t current_ = 0;
};

} // namespace vekss
