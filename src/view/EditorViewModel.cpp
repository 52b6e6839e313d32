// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorViewModel.h"

#include <algorithm>
#include <cmath>

namespace vekss {

namespace {

// Keeps the editor view's zoom, scrolling, selection and panning state and maps between client and
// picture coordinates. A change of zoom, viewport or picture size runs through updateScrollSizes,
// which settles the zoom first, then the zoomed size, then the centring offset that the mappings
// use. The scroll origin is separate: it changes only through refreshScrollOrigin, which divides
// by the zoom in force at that moment. Selection and panning are small state machines whose bool
// results tell the caller whether the step applied.
std::int32_t truncated(float value) {
    return static_cast<std::int32_t>(value);
}

} // namespace

// A 480 × 272 picture in a 1000 × 600 viewport gets factor min(2, 2) = 2; a 1000 × 500 picture in
// 800 × 600 gets integer factor 0 and goes on to the percentage search, which gives 80 %. Without
// a usable size the answer is 1, so the result is above zero and can be divided by.
float fitZoom(int pictureWidth, int pictureHeight, int viewportWidth, int viewportHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || viewportWidth <= 0 || viewportHeight <= 0) {
        return 1.0f;
    }
    const int factor = std::min(viewportWidth / pictureWidth, viewportHeight / pictureHeight);
    if (factor >= 1) {
        return static_cast<float>(factor);
    }
    // The first whole percentage down from the exact ratio whose truncated sides fit.
    const double ratio = std::min(static_cast<double>(viewportWidth) / pictureWidth,
                                  static_cast<double>(viewportHeight) / pictureHeight);
    // Each candidate is tested with the same float product and truncation that updateScrollSizes
    // uses, so a zoom accepted here gives a scroll size within the viewport. The smallest
    // percentage is returned untested, so a very large picture may still exceed the viewport.
    for (int percent = static_cast<int>(ratio * 100.0); percent > kSmallestFitPercent; --percent) {
        const float zoom = static_cast<float>(percent) * 0.01f;
        if (truncated(static_cast<float>(pictureWidth) * zoom) <= viewportWidth &&
            truncated(static_cast<float>(pictureHeight) * zoom) <= viewportHeight) {
            return zoom;
        }
    }
    return static_cast<float>(kSmallestFitPercent) * 0.01f;
}

const std::array<SelectionShape, 6>& selectionShapes() {
    using Kind = SelectionShape::Kind;
    static const std::array<SelectionShape, 6> shapes{{{Kind::Free, {}},
                                                       {Kind::Ratio, {1, 1}},
                                                       {Kind::Ratio, {4, 3}},
                                                       {Kind::Ratio, {3, 2}},
                                                       {Kind::Ratio, {16, 9}},
                                                       {Kind::Picture, {}}}};
    return shapes;
}

// Compares kind and ratio exactly, without reducing: a typed 8:6 counts as custom although 4:3 is
// in the list.
bool isCustomShape(const SelectionShape& shape) {
    const auto& shapes = selectionShapes();
    return std::find(shapes.begin(), shapes.end(), shape) == shapes.end();
}

int zoomPercentIndex(int percent) {
    const auto it = std::find(kZoomPercents.begin(), kZoomPercents.end(), percent);
    return it == kZoomPercents.end() ? -1 : static_cast<int>(it - kZoomPercents.begin());
}

// The command's distance from Zoom25 is the index into kZoomPercents, so distance 3 gives 100. The
// command numbers must therefore run in the table's order.
int zoomCommandPercent(CommandId command) {
    const int index = commandNumber(command) - commandNumber(CommandId::Zoom25);
    if (index < 0 || index >= static_cast<int>(kZoomPercents.size())) {
        return 0;
    }
    return kZoomPercents[static_cast<std::size_t>(index)];
}

// From a fitted zoom of 0.8, current is 80: up gives 100, down gives 75. The 0 for "no step"
// equals kFitZoomPercent, so a caller must test for it before passing the result to
// setZoomPercent.
int wheelZoomPercent(float zoom, int wheelDelta) {
    const int current = static_cast<int>(std::lround(zoom * 100.0f));
    if (wheelDelta > 0) {
        for (const int percent : kZoomPercents) {
            if (percent > current) {
                return percent;
            }
        }
    } else if (wheelDelta < 0) {
        for (auto it = kZoomPercents.rbegin(); it != kZoomPercents.rend(); ++it) {
            if (*it < current) {
                return *it;
            }
        }
    }
    return 0;
}

int EditorViewModel::zoomPercent() const {
    return fitWindow_ ? kFitZoomPercent : static_cast<int>(std::lround(zoom_ * 100.0f));
}

bool EditorViewModel::setZoomPercent(int percent) {
    if (percent == kFitZoomPercent) {
        return setFitWindow();
    }
    return setZoom(static_cast<float>(percent) * 0.01f);
}

bool EditorViewModel::setZoom(float zoom) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // the mappings divide by zoom_.
    if (!(zoom > 0.0f)) {
        return false;
    }
    // Cleared before the comparison: choosing the zoom the fit already arrived at still ends
    // fitting, although the result is then false.
    fitWindow_ = false;
    if (zoom == zoom_) {
        return false;
    }
    zoom_ = zoom;
    updateScrollSizes(pictureBounds_.width(), pictureBounds_.height());
    return true;
}

bool EditorViewModel::showsZoomPercent(int percent) const {
    // Exact float equality works because setZoomPercent and fitZoom form the zoom with the same
    // product, percent × 0.01f.
    return !fitWindow_ && zoom_ == static_cast<float>(percent) * 0.01f;
}

// With an empty viewport the zoom stays as it was; the fit is then made by the first
// setViewportSize that gives both sides a positive length.
bool EditorViewModel::setFitWindow() {
    fitWindow_ = true;
    const float before = zoom_;
    updateScrollSizes();
    return zoom_ != before;
}

bool EditorViewModel::setViewportSize(int width, int height) {
    viewport_ = {std::max(0, width), std::max(0, height)};
    const float before = zoom_;
    updateScrollSizes();
    return zoom_ != before;
}

// Needs scrollSize_ to be current. A 480 pixel wide zoomed picture in an 800 pixel viewport starts
// at (800 − 480) / 2 = 160.
void EditorViewModel::placePicture() {
    centreOffset_ = {std::max(0, (viewport_.x - scrollSize_.x) / 2),
                     std::max(0, (viewport_.y - scrollSize_.y) / 2)};
}

ViewPoint EditorViewModel::toViewPoint(ViewPoint client) const {
    const float reciprocal = 1.0f / zoom_;
    // Truncation toward zero means that at 200 % the offsets −1, 0 and 1 from the picture's corner
    // all give 0, so a point just outside the picture can map to its first pixel.
    return {truncated(static_cast<float>(client.x - centreOffset_.x) * reciprocal),
            truncated(static_cast<float>(client.y - centreOffset_.y) * reciprocal)};
}

ViewPoint EditorViewModel::toPicturePoint(ViewPoint client) const {
    const ViewPoint v = toViewPoint(client);
    return {v.x + scrollOrigin_.x, v.y + scrollOrigin_.y};
}

Rect EditorViewModel::toClientRect(const Rect& picture) const {
    return toClientRect(picture, scrollOrigin_);
}

// Subtracts the origin, zooms, then adds the centring offset: picture x 100 with origin 40, zoom 2
// and offset 10 lands at 130. Normalising comes in because a selection being drawn up or to the
// left has its sides swapped.
Rect EditorViewModel::toClientRect(const Rect& picture, ViewPoint origin) const {
    const Rect shifted = offsetRect(picture, -origin.x, -origin.y);
    const Rect scaled{truncated(static_cast<float>(shifted.left) * zoom_),
                      truncated(static_cast<float>(shifted.top) * zoom_),
                      truncated(static_cast<float>(shifted.right) * zoom_),
                      truncated(static_cast<float>(shifted.bottom) * zoom_)};
    return offsetRect(normalisedRect(scaled), centreOffset_.x, centreOffset_.y);
}

void EditorViewModel::updateScrollSizes(int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        pictureWidth = kBlankWidth;
        pictureHeight = kBlankHeight;
    }
    pictureBounds_ = {0, 0, pictureWidth, pictureHeight};
    if (fitWindow_ && viewport_.x > 0 && viewport_.y > 0) {
        // The zoom must be settled before the scroll size, which is a product of it, and the
        // scroll size before placePicture.
        zoom_ = fitZoom(pictureWidth, pictureHeight, viewport_.x, viewport_.y);
    }
    scrollSize_ = {truncated(static_cast<float>(pictureWidth) * zoom_),
                   truncated(static_cast<float>(pictureHeight) * zoom_)};
    placePicture();
}

void EditorViewModel::updateScrollSizes() {
    updateScrollSizes(pictureBounds_.width(), pictureBounds_.height());
}

ViewPoint EditorViewModel::maxScrollPosition(int viewportWidth, int viewportHeight) const {
    return {std::max(0, scrollSize_.x - viewportWidth),
            std::max(0, scrollSize_.y - viewportHeight)};
}

void EditorViewModel::refreshScrollOrigin(int scrollX, int scrollY) {
    scrollOrigin_ = scrollOriginAt(scrollX, scrollY);
}

// Scroll positions count zoomed pixels, so 300 at 200 % gives picture point 150. After a zoom
// change the same position means another point, and refreshScrollOrigin has to be called again.
ViewPoint EditorViewModel::scrollOriginAt(int scrollX, int scrollY) const {
    return {truncated(static_cast<float>(scrollX) / zoom_),
            truncated(static_cast<float>(scrollY) / zoom_)};
}

// A ratio with a side of zero or less counts as free. For Picture the full size is returned
// unreduced, such as 1920:1080 rather than 16:9.
ViewPoint EditorViewModel::selectionRatio() const {
    switch (selectionShape_.kind) {
    case SelectionShape::Kind::Ratio:
        return selectionShape_.ratio.x > 0 && selectionShape_.ratio.y > 0 ? selectionShape_.ratio
                                                                          : ViewPoint{};
    case SelectionShape::Kind::Picture:
        return {pictureBounds_.width(), pictureBounds_.height()};
    case SelectionShape::Kind::Free:
        break;
    }
    return {};
}

// A rectangle still being drawn does not count, so commands on the selection stay off until
// settleSelection.
bool EditorViewModel::hasSelection() const {
    return selectionState_ == SelectionState::Present || selectionState_ == SelectionState::Moving;
}

// Stores r as given, so it must already be in normal form.
void EditorViewModel::select(const Rect& r) {
    selection_ = r;
    selectionState_ = SelectionState::Present;
}

// Changes only the state; selection_ keeps its old rectangle until reshapeSelection supplies the
// new one.
void EditorViewModel::beginDrawing() {
    selectionState_ = SelectionState::Drawing;
}

bool EditorViewModel::beginSelectionMove() {
    if (!hasSelection()) {
        return false;
    }
    selectionState_ = SelectionState::Moving;
    return true;
}

void EditorViewModel::settleSelection() {
    if (selectionState_ == SelectionState::Moving) {
        selection_ = normalisedRect(selection_);
        selectionState_ = SelectionState::Present;
    } else if (selectionState_ == SelectionState::Drawing) {
        selection_ = normalisedRect(selection_);
        // A click without a drag leaves an empty rectangle and so no selection.
        selectionState_ = selection_.isEmpty() ? SelectionState::None : SelectionState::Present;
    }
}

// Refusing in the Panning state too keeps a repeated key press from throwing a running pan back to
// Armed.
bool EditorViewModel::armPanning() {
    if (panState_ != PanState::Off) {
        return false;
    }
    panState_ = PanState::Armed;
    return true;
}

bool EditorViewModel::startPanning(ViewPoint anchor) {
    if (panState_ == PanState::Off) {
        return false;
    }
    panAnchor_ = anchor;
    panState_ = PanState::Panning;
    return true;
}

bool EditorViewModel::stopPanning() {
    if (panState_ != PanState::Panning) {
        return false;
    }
    // Back to Armed, not Off, so another press of the button can pan again until endPanning.
    panState_ = PanState::Armed;
    return true;
}

bool EditorViewModel::endPanning() {
    if (panState_ == PanState::Off) {
        return false;
    }
    panState_ = PanState::Off;
    panAnchor_ = {};
    return true;
}

void EditorViewModel::resetForDocument() {
    selectionState_ = SelectionState::None;
    selection_ = {};
    frameState_.reset();
}

} // namespace vekss
