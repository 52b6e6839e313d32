// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkingImage.h"

#include "image/PixelDrawing.h"

#include <cstdint>

namespace vekss {

bool WorkingImage::create(int width, int height) {
    canvases_ = {};
    pictures_ = {};
    current_ = 0;
    previous_ = -1;
    std::array<std::unique_ptr<DibCanvas>, 2> made;
    std::array<CaptureImage*, 2> pictures{};
    for (std::size_t i = 0; i < made.size(); ++i) {
        auto picture = std::make_unique<CaptureImage>();
        pictures[i] = picture.get();
        made[i] = std::make_unique<DibCanvas>();
        if (!made[i]->init(std::move(picture), PixelFormat::Rgb, 8, width, height)) {
            return false;
        }
    }
    canvases_ = std::move(made);
    pictures_ = pictures;
    if (record_.kind != CaptureKind::None) {
        stampRecord(0);
        stampRecord(1);
    }
    return true;
}

void WorkingImage::setRecord(const CaptureRecord& record) {
    record_ = record;
    if (record_.kind != CaptureKind::None) {
        stampRecord(0);
        stampRecord(1);
    }
}

void WorkingImage::stampRecord(int index) {
    if (CaptureImage* picture = pictures_[static_cast<std::size_t>(index)]) {
        picture->setRecord(record_);
    }
}

const CaptureRecord* WorkingImage::recordIfCapture() const {
    return record_.kind != CaptureKind::None ? &record_ : nullptr;
}

DibCanvas* WorkingImage::currentCanvas() {
    return canvases_[static_cast<std::size_t>(current_)].get();
}

const DibCanvas* WorkingImage::currentCanvas() const {
    return canvases_[static_cast<std::size_t>(current_)].get();
}

const CaptureImage* WorkingImage::currentImage() const {
    return pictures_[static_cast<std::size_t>(current_)];
}

void WorkingImage::undo() {
    if (canUndo()) {
        current_ = 1 - current_;
    }
}

void WorkingImage::redo() {
    if (canRedo()) {
        current_ = 1 - current_;
    }
}

// previous ends up naming the state before the edit and current the canvas that receives
// it; an undone state is overwritten, so redo is no longer possible.
void WorkingImage::advance() {
    if (previous_ < 0) {
        previous_ = current_;
    }
    current_ = 1 - current_;
    if (previous_ == current_) {
        previous_ = 1 - current_;
    }
}

bool WorkingImage::trim(int x, int y, int w, int h) {
    if (canvases_[0] == nullptr || !trimFits(x, y, w, h)) {
        return false;
    }
    const DibCanvas& source = *currentCanvas();
    DibCanvas& target = *canvases_[static_cast<std::size_t>(1 - current_)];
    if (!target.resizeCrop(w, h)) {
        return false;
    }
    advance();
    source.drawScaled(target, 0, 0, x, y, w, h, 100);
    if (record_.kind != CaptureKind::None) {
        stampRecord(current_);
    }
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
    if (canvases_[0] == nullptr || !(factor > 0.0f && factor <= 1.0f)) {
        return false;
    }
    const DibCanvas& source = *currentCanvas();
    const int width = source.width();
    const int height = source.height();
    // Truncated toward zero, in the float arithmetic of the factor.
    const float scaledWidth = static_cast<float>(width) * factor;
    const float scaledHeight = static_cast<float>(height) * factor;
    if (scaledWidth < 1.0f || scaledHeight < 1.0f) {
        return false;
    }
    // One pass straight from the source: the same picture as copying it into the target and
    // resampling the copy there, without the intermediate full-size copy.
    const int newWidth = static_cast<int>(scaledWidth);
    const int newHeight = static_cast<int>(scaledHeight);
    DibCanvas& target = *canvases_[static_cast<std::size_t>(1 - current_)];
    if (!target.resizeCrop(newWidth, newHeight)) {
        return false;
    }
    advance();
    stretchRect(*target.image(), 0, 0, newWidth, newHeight, *source.image(), 0, 0, width, height);
    if (record_.kind != CaptureKind::None) {
        stampRecord(current_);
    }
    return true;
}

} // namespace vekss
