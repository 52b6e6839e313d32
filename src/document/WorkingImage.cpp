// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkingImage.h"

#include "image/PixelDrawing.h"

#include <cmath>

namespace vekss {

namespace {

// Keeps an edited picture as a list of whole states, each with its own canvas and the edit that
// made it. An edit checks its arguments, draws from the current canvas into a new state and hands
// that to push, which drops the states ahead and trims the oldest to the limits. Undo and redo
// only move the index, so they copy no pixels. While the list is not empty the index points into
// it, and the capture record is shared by stamping it on each state.
std::size_t canvasBytes(const DibCanvas& canvas) {
    const RasterImage* picture = canvas.image();
    if (picture == nullptr || picture->isEmpty()) {
        return 0;
    }
    return static_cast<std::size_t>(picture->rowBytes()) *
           static_cast<std::size_t>(picture->height());
}

} // namespace

std::unique_ptr<WorkingImage::State> WorkingImage::makeState(int width, int height) {
    auto state = std::make_unique<State>();
    auto picture = std::make_unique<CaptureImage>();
    // Taken before the move: the canvas receives the picture's ownership, and this raw pointer is
    // valid only as long as the picture lives there.
    state->picture = picture.get();
    state->canvas = std::make_unique<DibCanvas>();
    if (!state->canvas->init(std::move(picture), PixelFormat::Rgb, 8, width, height)) {
        return nullptr;
    }
    return state;
}

bool WorkingImage::create(int width, int height) {
    // The old pictures are released before the new one is allocated, so both need not fit in
    // memory together; a failed create cannot bring them back.
    states_.clear();
    current_ = 0;
    std::unique_ptr<State> opened = makeState(width, height);
    if (opened == nullptr) {
        return false;
    }
    stampRecord(*opened);
    states_.push_back(std::move(opened));
    return true;
}

void WorkingImage::setRecord(const CaptureRecord& record) {
    record_ = record;
    for (const std::unique_ptr<State>& state : states_) {
        stampRecord(*state);
    }
}

void WorkingImage::stampRecord(State& state) const {
    // A record of kind None is not copied, so a picture stamped earlier keeps the record it has.
    if (record_.kind != CaptureKind::None) {
        state.picture->setRecord(record_);
    }
}

const CaptureRecord* WorkingImage::recordIfCapture() const {
    return record_.kind != CaptureKind::None ? &record_ : nullptr;
}

DibCanvas* WorkingImage::currentCanvas() {
    return states_.empty() ? nullptr : states_[current_]->canvas.get();
}

const DibCanvas* WorkingImage::currentCanvas() const {
    return states_.empty() ? nullptr : states_[current_]->canvas.get();
}

const CaptureImage* WorkingImage::currentImage() const {
    return states_.empty() ? nullptr : states_[current_]->picture;
}

void WorkingImage::undo() {
    if (canUndo()) {
        --current_;
    }
}

void WorkingImage::redo() {
    if (canRedo()) {
        ++current_;
    }
}

EditStep WorkingImage::undoStep() const {
    return canUndo() ? states_[current_]->step : EditStep{};
}

EditStep WorkingImage::redoStep() const {
    // The next state holds the edit that leads to it, while undo reads the current state's own.
    return canRedo() ? states_[current_ + 1]->step : EditStep{};
}

std::size_t WorkingImage::historyBytes() const {
    std::size_t total = 0;
    for (const std::unique_ptr<State>& state : states_) {
        total += canvasBytes(*state->canvas);
    }
    return total;
}

void WorkingImage::push(std::unique_ptr<State> made) {
    stampRecord(*made);
    // Callers have a current canvas, so this only shrinks the list: after two undos from five
    // states, three remain.
    states_.resize(current_ + 1);
    states_.push_back(std::move(made));
    // The oldest states go first; the state before the edit always stays.
    const std::size_t maxSteps = static_cast<std::size_t>(std::max(limits_.maxSteps, 1));
    // The state before the first kept edit needs a place too: 20 steps allow 21 states, and a 22nd
    // drops one.
    std::size_t drop = states_.size() > maxSteps + 1 ? states_.size() - (maxSteps + 1) : 0;
    std::size_t bytes = historyBytes();
    for (std::size_t i = 0; i < drop; ++i) {
        bytes -= canvasBytes(*states_[i]->canvas);
    }
    // Stops at two states, the new one and the one before it. With a limit of 256 MiB and three
    // states of 100 MiB, 300 is too much, one goes, and 200 fits.
    while (bytes > limits_.maxBytes && states_.size() - drop > 2) {
        bytes -= canvasBytes(*states_[drop]->canvas);
        ++drop;
    }
    states_.erase(states_.begin(), states_.begin() + static_cast<std::ptrdiff_t>(drop));
    current_ = states_.size() - 1;
}

bool WorkingImage::trim(int x, int y, int w, int h) {
    if (!trimFits(x, y, w, h)) {
        return false;
    }
    std::unique_ptr<State> made = makeState(w, h);
    if (made == nullptr) {
        return false;
    }
    // Drawn before push, after which currentCanvas() would be the new state instead of the source.
    currentCanvas()->drawScaled(*made->canvas, 0, 0, x, y, w, h, 100);
    made->step = {EditStep::Kind::Trim, 0};
    push(std::move(made));
    return true;
}

bool WorkingImage::trimFits(int x, int y, int w, int h) const {
    const DibCanvas* canvas = currentCanvas();
    if (canvas == nullptr || x < 0 || y < 0 || w <= 0 || h <= 0) {
        return false;
    }
    // In 64 bits: x + w must not wrap for any int arguments.
    return std::int64_t{x} + w <= canvas->width() && std::int64_t{y} + h <= canvas->height();
}

bool WorkingImage::reduce(float factor) {
    const DibCanvas* source = currentCanvas();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (source == nullptr || !(factor > 0.0f && factor <= 1.0f)) {
        return false;
    }
    const int width = source->width();
    const int height = source->height();
    // Truncated toward zero, in the float arithmetic of the factor.
    const float scaledWidth = static_cast<float>(width) * factor;
    const float scaledHeight = static_cast<float>(height) * factor;
    // A side of 3 at 0.25 gives 0.75 and is refused; 641 at 0.5 gives 320.5 and becomes 320.
    if (scaledWidth < 1.0f || scaledHeight < 1.0f) {
        return false;
    }
    // One pass straight from the source: the same picture as copying it into the target and
    // resampling the copy there, without the intermediate full-size copy.
    const int newWidth = static_cast<int>(scaledWidth);
    const int newHeight = static_cast<int>(scaledHeight);
    std::unique_ptr<State> made = makeState(newWidth, newHeight);
    if (made == nullptr) {
        return false;
    }
    stretchRect(*made->canvas->image(), 0, 0, newWidth, newHeight, *source->image(), 0, 0, width,
                height);
    made->step = {EditStep::Kind::Reduce, static_cast<int>(std::lround(factor * 100.0f))};
    push(std::move(made));
    return true;
}

} // namespace vekss
