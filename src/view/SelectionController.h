// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorViewModel.h"

#include <optional>
#include <string>

namespace vekss {

// The cursor the view shows over its client area.
enum class ViewCursor { Arrow, Move, Pan };

// What a right-button press over the view opens.
enum class ContextMenuKind { None, Selection, Frame };

// The window around the view when an event arrives, in client pixels.
struct Viewport {
    ViewPoint scroll; // the scroll position
    int width = 0;
    int height = 0;
};

// What an event asks of the window.
struct InteractionOutcome {
    // Client rectangle to repaint; empty when only repaintAll (or nothing) is wanted.
    Rect repaint;
    bool repaintAll = false;
    // The scroll position changed to scroll.
    bool scrolled = false;
    ViewPoint scroll;
    // Status pane 2 changes to show (true) or hide (false) the space indicator.
    bool spaceIndicatorChanged = false;
    bool spaceIndicator = false;
    // The cursor shape has to be asked for again although the pointer did not move.
    bool refreshCursor = false;
    // Selection, frame or pan flags changed: command states may follow.
    bool stateChanged = false;

    void addRepaint(const Rect& r);
};

// The editor view's mouse and keyboard handling: drawing and moving the selection, dragging
// the photo frame, panning with the space bar held, auto-scrolling at the edges, and what the
// cursor, the status pane and the context menu show. Works on the model's state; client
// points are device pixels of the view's client area.
class SelectionController {
public:
    // The band along the edges where a drag scrolls, and the step per mouse move.
    static constexpr int kAutoScrollBand = 24;
    static constexpr int kAutoScrollStep = 8;

    explicit SelectionController(EditorViewModel& model) : model_(model) {}

    InteractionOutcome leftPress(ViewPoint client, const Viewport& viewport);
    InteractionOutcome mouseMove(ViewPoint client, bool leftDown, const Viewport& viewport);
    InteractionOutcome leftRelease(ViewPoint client, const Viewport& viewport);
    InteractionOutcome spaceDown();
    InteractionOutcome spaceUp();
    // Ends arming and panning before a menu or dialog takes the input; true when there was
    // something to end (the space indicator then goes off).
    bool resetPanning();

    ContextMenuKind rightPress(ViewPoint client, const Viewport& viewport);
    // Where a context menu asked for from the keyboard opens: just inside the top-left corner
    // of the frame in frame mode, else of the selection, kept inside the viewport. The point
    // is in logical pixels of a viewport of logicalSize with pixelRatio device pixels to one;
    // nothing when there is neither frame nor selection.
    std::optional<ViewPoint> keyboardMenuAnchor(const Viewport& viewport, double pixelRatio,
                                                ViewPoint logicalSize) const;
    ViewCursor cursorAt(ViewPoint client) const;
    // Status pane 1: the picture point under client, then the corners of the frame in frame
    // mode or of the selection.
    std::string statusText(ViewPoint client) const;

    // A w × h selection at the selection's top-left, or at the view's top-left picture point
    // without one, shifted inside the picture. False, with nothing changed, when the picture
    // is smaller than w × h.
    bool createFixedSelection(int w, int h, const Viewport& viewport, InteractionOutcome& out);
    // Drops the selection; false when there was none.
    bool clearSelection(InteractionOutcome& out);

    // Whether view-relative point p lies in the picture rectangle r.
    bool hitTest(const Rect& r, ViewPoint p) const;

private:
    Rect setRectFromPoints(Rect& target, ViewPoint p1, ViewPoint p2) const;
    Rect moveRectTo(Rect& target, ViewPoint p) const;
    // The same for the model's selection rectangle; each gives the client area to repaint.
    Rect spanSelection(ViewPoint p1, ViewPoint p2);
    Rect moveSelectionTo(ViewPoint p);
    void autoScroll(ViewPoint client, const Viewport& viewport, InteractionOutcome& out);
    void panBy(ViewPoint p, const Viewport& viewport, InteractionOutcome& out);
    void setScroll(ViewPoint scroll, InteractionOutcome& out);
    Viewport current(const Viewport& viewport, const InteractionOutcome& out) const;
    ViewPoint anchorOfSelection() const;
    // The corner a drag from anchor to p reaches with the chosen shape kept, inside the
    // picture (view-relative points); p itself for any shape.
    ViewPoint shapedCorner(ViewPoint anchor, ViewPoint p) const;
    Rect clientOutline(const Rect& picture) const;

    EditorViewModel& model_;
};

} // namespace vekss
