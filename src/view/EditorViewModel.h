// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ViewGeometry.h"
#include "frames/PhotoFrameState.h"
#include "res/CommandId.h"

#include <array>
#include <cstdint>

namespace vekss {

// The zoom factors the view offers, in percent, in menu and zoom-bar order. Above 100 %
// every picture pixel is a square of whole device pixels.
constexpr std::array<int, 9> kZoomPercents{25, 50, 75, 100, 200, 300, 400, 600, 800};
// What stands for "fit to window" where a zoom is passed or kept as a percentage.
constexpr int kFitZoomPercent = 0;
// The smallest zoom a fit to the window takes, in percent.
constexpr int kSmallestFitPercent = 10;

// The largest zoom at which a picture of width × height fits wholly into a viewport of that
// size: a whole factor from 1 up, a whole percentage (at least kSmallestFitPercent) below.
float fitZoom(int pictureWidth, int pictureHeight, int viewportWidth, int viewportHeight);

// Position of percent in kZoomPercents, or -1.
int zoomPercentIndex(int percent);

// The percent of the zoom commands Zoom25 … Zoom100, or 0 for any other command.
int zoomCommandPercent(CommandId command);

// The zoom a turn of the wheel asks for from zoom: the next factor up (wheelDelta > 0) or down
// (wheelDelta < 0), where a zoom between factors goes to the nearest one in the wheel's
// direction; 0 when there is none that way or the wheel did not turn.
int wheelZoomPercent(float zoom, int wheelDelta);

// The shape a selection keeps while it is drawn: any, a fixed width:height, or that of the
// current picture.
struct SelectionShape {
    enum class Kind { Free, Ratio, Picture };
    Kind kind = Kind::Free;
    ViewPoint ratio;
    bool operator==(const SelectionShape&) const = default;
};

// The shapes of the ratio commands RatioFree … RatioPicture in order (RatioCustom is typed).
const std::array<SelectionShape, 6>& selectionShapes();
// A shape none of those commands gives: one typed in as a custom width:height.
bool isCustomShape(const SelectionShape& shape);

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
    // The zoom in percent, kFitZoomPercent while it fits the window.
    int zoomPercent() const;
    // Sets the zoom to percent × 0.01, or to fit the window for kFitZoomPercent; true when
    // the zoom changed (scroll sizes are then recomputed for the same picture).
    bool setZoomPercent(int percent);
    bool setZoom(float zoom);
    // The zoom command of percent shows as chosen: that zoom is in force and does not follow
    // the window.
    bool showsZoomPercent(int percent) const;
    // The zoom follows the viewport and the picture, always the largest that fits.
    bool fitsWindow() const { return fitWindow_; }
    bool setFitWindow();
    // The viewport's size in client pixels; a picture smaller than it is centred. True when
    // the zoom changed because it fits the window.
    bool setViewportSize(int width, int height);
    // Where the picture's top-left lies in the client area while it is smaller than the
    // viewport (0 along a side it fills).
    ViewPoint centreOffset() const { return centreOffset_; }

    // Client point → view-relative picture point, each coordinate truncated toward zero,
    // measured from the centred picture's corner.
    ViewPoint toViewPoint(ViewPoint client) const;
    // Client point → picture point.
    ViewPoint toPicturePoint(ViewPoint client) const;
    // Picture rectangle → client rectangle, normalised.
    Rect toClientRect(const Rect& picture) const;
    // The same for the view scrolled to origin (a picture point) instead.
    Rect toClientRect(const Rect& picture, ViewPoint origin) const;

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
    // The scrollOrigin that scroll position gives, leaving the model's as it is.
    ViewPoint scrollOriginAt(int scrollX, int scrollY) const;
    ViewPoint scrollOrigin() const { return scrollOrigin_; }

    // What opening a picture resets: no selection, frame mode off. The zoom is kept.
    void resetForDocument();

    SelectionState selectionState() const { return selectionState_; }
    // A selection stands (present or being dragged): the commands on it apply.
    bool hasSelection() const;
    // A rectangle shows: one is being drawn or a selection stands.
    bool showsSelection() const { return selectionState_ != SelectionState::None; }
    // The rectangle drawn or standing, in picture coordinates. While it is being drawn, left
    // and top hold the corner the drag started from; a standing one is in normal form.
    const Rect& selection() const { return selection_; }
    // The selection becomes r.
    void select(const Rect& r);
    // The rectangle follows the pointer while it is drawn or dragged; where the selection
    // stands does not change.
    void reshapeSelection(const Rect& r) { selection_ = r; }
    // A new rectangle is being drawn in selection; a selection standing before goes.
    void beginDrawing();
    // A drag of the standing selection begins; false without one.
    bool beginSelectionMove();
    // Dragging ends, or drawing does: a drawn selection stands, in normal form, when its
    // rectangle is not empty.
    void settleSelection();
    void dropSelection() { selectionState_ = SelectionState::None; }
    // From the pointer to the top-left corner of the selection or frame being dragged.
    ViewPoint dragOffset() const { return dragOffset_; }
    void setDragOffset(ViewPoint offset) { dragOffset_ = offset; }

    PanState panState() const { return panState_; }
    // The space bar went down; false when panning was already armed (the key's repeat).
    bool armPanning();
    // The left button went down at anchor with panning armed; false when it is not armed.
    bool startPanning(ViewPoint anchor);
    // Where the pointer was when the picture last followed it while panning.
    ViewPoint panAnchor() const { return panAnchor_; }
    void movePanAnchor(ViewPoint anchor) { panAnchor_ = anchor; }
    // The left button went up; false when no pan was in progress.
    bool stopPanning();
    // The space bar went up or input went elsewhere; false when panning was off already.
    bool endPanning();

    // The shape a drawn selection keeps.
    const SelectionShape& selectionShape() const { return selectionShape_; }
    void setSelectionShape(const SelectionShape& shape) { selectionShape_ = shape; }
    // The width:height a drawn selection keeps, {0, 0} for any shape.
    ViewPoint selectionRatio() const;
    // A drawn rectangle smaller than this either way is no selection.
    static constexpr ViewPoint kMinSelectionSize{96, 32};

    PhotoFrameState& frameState() { return frameState_; }
    const PhotoFrameState& frameState() const { return frameState_; }

private:
    void placePicture();

    SelectionState selectionState_ = SelectionState::None;
    Rect selection_;
    ViewPoint dragOffset_;
    SelectionShape selectionShape_;
    PanState panState_ = PanState::Off;
    ViewPoint panAnchor_;
    PhotoFrameState frameState_;

    float zoom_ = 1.0f;
    bool fitWindow_ = false;
    ViewPoint viewport_;
    ViewPoint centreOffset_;
    ViewPoint scrollOrigin_;
    Rect pictureBounds_{0, 0, kBlankWidth, kBlankHeight};
    ViewPoint scrollSize_{kBlankWidth, kBlankHeight};
};

} // namespace vekss
