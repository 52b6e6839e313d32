// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ViewGeometry.h"
#include "frames/PhotoFrameState.h"
#include "res/CommandId.h"

#include <array>
#include <cstdint>

namespace vekss {

// The zoom factors the view offers, in percent, in menu and zoom-bar order.
constexpr std::array<int, 4> kZoomPercents{25, 50, 75, 100};

// Position of percent in kZoomPercents, or -1.
int zoomPercentIndex(int percent);

// The percent of the zoom commands Zoom25 … Zoom100, or 0 for any other command.
int zoomCommandPercent(CommandId command);

// Selection state bits.
constexpr std::int32_t kSelCreating = 0x1;
constexpr std::int32_t kSelMoving = 0x2;
constexpr std::int32_t kSelPresent = 0x8;

// Panning state bits.
constexpr std::int32_t kPanArmed = 0x1;
constexpr std::int32_t kPanning = 0x2;

// Where the editor view stands: zoom, scroll position, picture size, selection and frame.
// Client pixels are device pixels of the view's viewport; picture coordinates are pixels of
// the current picture.
class EditorViewModel {
public:
    static constexpr int kBlankWidth = 480;
    static constexpr int kBlankHeight = 272;

    float zoom() const { return zoom_; }
    // Sets the zoom to percent × 0.01; true when it changed (scroll sizes are then
    // recomputed for the same picture).
    bool setZoomPercent(int percent);
    bool setZoom(float zoom);

    // Client point → view-relative picture point, each coordinate truncated toward zero.
    ViewPoint toViewPoint(ViewPoint client) const;
    // Client point → picture point.
    ViewPoint toPicturePoint(ViewPoint client) const;
    // Picture rectangle → client rectangle, normalised.
    Rect toClientRect(const Rect& picture) const;

    // Takes the current picture's size (none: the blank 480 × 272) into pictureBounds and
    // the scroll size.
    void updateScrollSizes(int pictureWidth, int pictureHeight);
    void updateScrollSizes();
    const Rect& pictureBounds() const { return pictureBounds_; }
    // The zoomed picture's size in client pixels: the scrollable extent.
    ViewPoint scrollSize() const { return scrollSize_; }
    // The largest scroll position for a viewport of the given size.
    ViewPoint maxScrollPosition(int viewportWidth, int viewportHeight) const;

    // Sets scrollOrigin from the scroll position in client pixels.
    void refreshScrollOrigin(int scrollX, int scrollY);
    ViewPoint scrollOrigin() const { return scrollOrigin_; }

    // What opening a picture resets: no selection, frame mode off. The zoom is kept.
    void resetForDocument();

    std::int32_t selectionFlags = 0;
    Rect selection;
    ViewPoint dragOffset;
    ViewPoint minSelectionSize{96, 32};
    std::int32_t panFlags = 0;
    ViewPoint panAnchor;
    PhotoFrameState frameState;

private:
    float zoom_ = 1.0f;
    ViewPoint scrollOrigin_;
    Rect pictureBounds_{0, 0, kBlankWidth, kBlankHeight};
    ViewPoint scrollSize_{kBlankWidth, kBlankHeight};
};

} // namespace vekss
