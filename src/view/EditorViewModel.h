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

// The zoom a turn of the wheel asks for from zoom: the next factor up (wheelDelta > 0) or down
// (wheelDelta < 0), where a zoom between factors goes to the nearest one in the wheel's
// direction; 0 when there is none that way or the wheel did not turn.
int wheelZoomPercent(float zoom, int wheelDelta);

// Where the selection stands: none, being drawn with the mouse, present, or being dragged.
enum class SelectionState { None, Drawing, Present, Moving };

// Space-bar panning: off, armed while the space bar is held, panning while the left button
// is down as well.
enum class PanState { Off, Armed, Panning };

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

    SelectionState selectionState() const { return selectionState_; }
    // A selection stands (present or being dragged): the commands on it apply.
    bool hasSelection() const;
    // A rectangle shows: one is being drawn or a selection stands.
    bool showsSelection() const { return selectionState_ != SelectionState::None; }
    // The selection becomes r.
    void select(const Rect& r);
    // A new rectangle is being drawn in selection; a selection standing before goes.
    void beginDrawing();
    // A drag of the standing selection begins; false without one.
    bool beginSelectionMove();
    // Dragging ends, or drawing does: a drawn selection stands when its rectangle is not empty.
    void settleSelection();
    void dropSelection() { selectionState_ = SelectionState::None; }

    PanState panState() const { return panState_; }
    // The space bar went down; false when panning was already armed (the key's repeat).
    bool armPanning();
    // The left button went down at anchor with panning armed; false when it is not armed.
    bool startPanning(ViewPoint anchor);
    // The left button went up; false when no pan was in progress.
    bool stopPanning();
    // The space bar went up or input went elsewhere; false when panning was off already.
    bool endPanning();

    Rect selection;
    ViewPoint dragOffset;
    ViewPoint minSelectionSize{96, 32};
    ViewPoint panAnchor;
    PhotoFrameState frameState;

private:
    SelectionState selectionState_ = SelectionState::None;
    PanState panState_ = PanState::Off;
    float zoom_ = 1.0f;
    ViewPoint scrollOrigin_;
    Rect pictureBounds_{0, 0, kBlankWidth, kBlankHeight};
    ViewPoint scrollSize_{kBlankWidth, kBlankHeight};
};

} // namespace vekss
