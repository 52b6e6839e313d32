// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionController.h"

#include "res/Strings.h"
#include "text/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace vekss {

namespace {

// Turns mouse, space-bar and menu events on the editor view into changes of the model and a list
// of what the window has to redo. The press, move and release handlers first refresh the model's
// scroll origin and then convert the client point; the hit tests and rectangles after that rely on
// both. Rectangles are stored in picture coordinates while the pointer is view-relative, so the
// scroll origin is added or taken away at each crossing. The order of the branches decides which
// drag gets an event, and an InteractionOutcome gathers repaint areas, scrolling and flags on the
// way.
std::int32_t truncated(float value) {
    return static_cast<std::int32_t>(value);
}

// An empty rectangle is not ignored here: its corners still stretch the result, so a caller that
// wants to leave one out has to test for it first.
Rect unionRects(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// A zero-wide or zero-high rectangle still covers one pixel of outline.
Rect widened(Rect r) {
    if (r.width() == 0) {
        ++r.right;
    }
    if (r.height() == 0) {
        ++r.bottom;
    }
    return r;
}

ViewPoint minus(ViewPoint a, ViewPoint b) {
    return {a.x - b.x, a.y - b.y};
}

} // namespace

void InteractionOutcome::addRepaint(const Rect& r) {
    if (r.isEmpty()) {
        return;
    }
    // The first rectangle replaces the empty start value, because a union with it would stretch
    // the area to the start value's corner.
    repaint = repaint.isEmpty() ? r : unionRects(repaint, r);
}

bool SelectionController::hitTest(const Rect& r, ViewPoint p) const {
    const ViewPoint o = model_.scrollOrigin();
    return rectContains(offsetRect(r, -o.x, -o.y), p);
}

Rect SelectionController::clientOutline(const Rect& picture) const {
    const Rect r = model_.toClientRect(picture);
    // One pixel is added on each side, the same margin that setRectFromPoints gives its repaint
    // area.
    return {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

// Replaces target by the rectangle between two view-relative points, cut to the picture, and
// returns the client area that covers the old and the new position together. The old position is
// read from target, so target must still hold what is on screen.
Rect SelectionController::setRectFromPoints(Rect& target, ViewPoint p1, ViewPoint p2) const {
    const ViewPoint o = model_.scrollOrigin();
    Rect oldRect = offsetRect(normalisedRect(target), -o.x, -o.y);
    Rect newRect = normalisedRect({p1.x, p1.y, p2.x, p2.y});
    Rect dirty;
    if (newRect != Rect{}) {
        oldRect = widened(oldRect);
        // The widened form is also what gets stored below: points (5, 5) and (5, 9) give a
        // rectangle one pixel wide, from 5 to 6.
        newRect = widened(newRect);
        const Rect u = unionRects(oldRect, newRect);
        const float zoom = model_.zoom();
        const ViewPoint c = model_.centreOffset();
        // The conversion drops fractions, and the extra pixel on each side makes up for that. With
        // zoom 0.5 and a centre offset of 10, a left edge at 7 gives 10 + 3 − 1 = 12.
        dirty = {c.x + truncated(static_cast<float>(u.left) * zoom) - 1,
                 c.y + truncated(static_cast<float>(u.top) * zoom) - 1,
                 c.x + truncated(static_cast<float>(u.right) * zoom) + 1,
                 c.y + truncated(static_cast<float>(u.bottom) * zoom) + 1};
    }
    // The scroll origin goes back in before the cut, since the picture's bounds and the stored
    // rectangle are both in picture coordinates.
    const Rect n = intersectRects(offsetRect(newRect, o.x, o.y), model_.pictureBounds());
    // The stored rectangle keeps the drag's direction: left and top hold the anchor.
    target.left = p1.x > p2.x ? n.right : n.left;
    // With no scrolling, a drag from x = 30 back to x = 10 stores left = 30 and right = 10.
    // anchorOfSelection depends on this to find the starting corner again at the next move.
    target.right = p1.x > p2.x ? n.left : n.right;
    target.top = p1.y > p2.y ? n.bottom : n.top;
    target.bottom = p1.y > p2.y ? n.top : n.bottom;
    return dirty;
}

// Puts target's top-left corner at the pointer plus the drag offset recorded at the press, and
// keeps its size. The result is in normal form, because setRectFromPoints is given the smaller
// corner first.
Rect SelectionController::moveRectTo(Rect& target, ViewPoint p) const {
    const Rect r = normalisedRect(target);
    const int w = r.width();
    const int h = r.height();
    const ViewPoint o = model_.scrollOrigin();
    const Rect& bounds = model_.pictureBounds();
    int left = p.x + model_.dragOffset().x + o.x;
    if (left < bounds.left) {
        left = bounds.left;
    } else if (left > bounds.right - w) {
        // The position is limited here, before setRectFromPoints, which would cut an overhanging
        // rectangle and so change its size. In a picture from 0 to 100 a rectangle 30 wide stops
        // at 70.
        left = bounds.right - w;
    }
    int top = p.y + model_.dragOffset().y + o.y;
    if (top < bounds.top) {
        top = bounds.top;
    } else if (top > bounds.bottom - h) {
        top = bounds.bottom - h;
    }
    return setRectFromPoints(target, {left - o.x, top - o.y}, {left + w - o.x, top + h - o.y});
}

// Works on a copy and writes it back through reshapeSelection, whereas the frame's rectangle is
// changed in place by moveRectTo.
Rect SelectionController::spanSelection(ViewPoint p1, ViewPoint p2) {
    Rect r = model_.selection();
    const Rect dirty = setRectFromPoints(r, p1, p2);
    model_.reshapeSelection(r);
    return dirty;
}

Rect SelectionController::moveSelectionTo(ViewPoint p) {
    Rect r = model_.selection();
    const Rect dirty = moveRectTo(r, p);
    model_.reshapeSelection(r);
    return dirty;
}

Viewport SelectionController::current(const Viewport& viewport,
                                      const InteractionOutcome& out) const {
    Viewport v = viewport;
    // A scroll made earlier in the same event overrides the position the viewport arrived with, so
    // that further steps start from the new one.
    if (out.scrolled) {
        v.scroll = out.scroll;
    }
    return v;
}

void SelectionController::setScroll(ViewPoint scroll, InteractionOutcome& out) {
    out.scrolled = true;
    out.scroll = scroll;
    out.repaintAll = true;
    // The model's origin follows at once, because the code that runs after a scroll in the same
    // event computes rectangles from it.
    model_.refreshScrollOrigin(scroll.x, scroll.y);
}

void SelectionController::autoScroll(ViewPoint client, const Viewport& viewport,
                                     InteractionOutcome& out) {
    const Viewport v = current(viewport, out);
    const ViewPoint max = model_.maxScrollPosition(v.width, v.height);
    auto step = [](int position, int extent, int maxScroll) {
        if (maxScroll <= 0) {
            return 0;
        }
        // Points outside the client area count as well. With an extent of 200, positions below 24
        // scroll back, −5 included, and positions above 176 scroll on. Where the bands overlap in
        // a very small view, the leading one wins.
        if (position < kAutoScrollBand) {
            return -kAutoScrollStep;
        }
        return position > extent - kAutoScrollBand ? kAutoScrollStep : 0;
    };
    const int dx = step(client.x, v.width, max.x);
    const int dy = step(client.y, v.height, max.y);
    if (dx == 0 && dy == 0) {
        return;
    }
    const ViewPoint s{std::clamp(v.scroll.x + dx, 0, max.x), std::clamp(v.scroll.y + dy, 0, max.y)};
    // At the end of the range the clamped position equals the old one, and no full repaint is
    // asked for.
    if (s != v.scroll) {
        setScroll(s, out);
    }
}

void SelectionController::panBy(ViewPoint p, const Viewport& viewport, InteractionOutcome& out) {
    // The distance in picture pixels moves the scroll position by as many client pixels, so
    // at 50 % the picture travels twice as far as the pointer.
    const ViewPoint d = minus(model_.panAnchor(), p);
    if (d == ViewPoint{}) {
        return;
    }
    const Viewport v = current(viewport, out);
    const ViewPoint max = model_.maxScrollPosition(v.width, v.height);
    // The distance is anchor minus pointer, so the picture follows the hand: moving the pointer
    // from 50 to 60 gives −10 and lowers the scroll position by 10.
    const ViewPoint s{std::clamp(v.scroll.x + d.x, 0, max.x),
                      std::clamp(v.scroll.y + d.y, 0, max.y)};
    if (s != v.scroll) {
        setScroll(s, out);
    }
}

ViewPoint SelectionController::shapedCorner(ViewPoint anchor, ViewPoint p) const {
    const ViewPoint ratio = model_.selectionRatio();
    // A ratio without two positive parts stands for a free shape, and the pointer is taken as it
    // is. The test also keeps the divisions below from dividing by zero.
    if (ratio.x <= 0 || ratio.y <= 0) {
        return p;
    }
    const Rect& bounds = model_.pictureBounds();
    const ViewPoint o = model_.scrollOrigin();
    // The anchor is needed in picture coordinates to measure the room up to the picture's edges.
    // The 64-bit type keeps the products with the ratio from overflowing.
    const std::int64_t ax = std::int64_t{anchor.x} + o.x;
    const std::int64_t ay = std::int64_t{anchor.y} + o.y;
    const bool right = p.x >= anchor.x;
    const bool down = p.y >= anchor.y;
    // The longer side of the drag, measured against the ratio, decides the size.
    std::int64_t w = std::abs(std::int64_t{p.x} - anchor.x);
    std::int64_t h = std::abs(std::int64_t{p.y} - anchor.y);
    const auto heightFor = [&ratio](std::int64_t width) {
        // Half the divisor is added to round to the nearest pixel: at 3 : 2 a width of 100 gives
        // (200 + 1) / 3 = 67.
        return (width * ratio.y + ratio.x / 2) / ratio.x;
    };
    const auto widthFor = [&ratio](std::int64_t height) {
        return (height * ratio.x + ratio.y / 2) / ratio.y;
    };
    // Compares w / ratio.x with h / ratio.y without dividing. At 3 : 2 a drag of 90 × 80 compares
    // 180 with 240, so the height leads and the width becomes (240 + 1) / 2 = 120.
    if (w * ratio.y >= h * ratio.x) {
        h = heightFor(w);
    } else {
        w = widthFor(h);
    }
    // The room runs from the anchor to the picture's edge in the direction of the drag; the lower
    // limit of 0 keeps an anchor beyond that edge from giving a negative size.
    const std::int64_t roomX =
        std::max<std::int64_t>(0, right ? bounds.right - ax : ax - bounds.left);
    const std::int64_t roomY =
        std::max<std::int64_t>(0, down ? bounds.bottom - ay : ay - bounds.top);
    if (w > roomX) {
        w = roomX;
        h = heightFor(w);
    }
    // This second cut lowers the height and the width with it, so the limit applied above still
    // holds. A 120 × 80 shape at 3 : 2 with room for 90 × 50 first becomes 90 × 60 and then 75 ×
    // 50.
    if (h > roomY) {
        h = roomY;
        w = widthFor(h);
    }
    return {static_cast<int>(anchor.x + (right ? w : -w)),
            static_cast<int>(anchor.y + (down ? h : -h))};
}

// Valid while a rectangle is being drawn, when left and top hold the corner where the drag began,
// whichever way it went.
ViewPoint SelectionController::anchorOfSelection() const {
    const Rect& s = model_.selection();
    return minus({s.left, s.top}, model_.scrollOrigin());
}

InteractionOutcome SelectionController::leftPress(ViewPoint client, const Viewport& viewport) {
    InteractionOutcome out;
    model_.refreshScrollOrigin(viewport.scroll.x, viewport.scroll.y);
    const ViewPoint p = model_.toViewPoint(client);
    const ViewPoint o = model_.scrollOrigin();

    if (model_.startPanning(p)) {
        out.stateChanged = true;
        return out;
    }
    PhotoFrameState& frame = model_.frameState();
    if (frame.isOn()) {
        // In frame mode the mouse drags the frame and never makes a selection.
        if (!frame.isFixed() && hitTest(frame.frameRect, p)) {
            // The offset from the pointer to the frame's corner is kept for the whole drag, so the
            // frame does not jump to the pointer. With the corner at 40 and the pointer at 55 it
            // is −15, and a move to 60 puts the corner at 45.
            model_.setDragOffset(
                {frame.frameRect.left - o.x - p.x, frame.frameRect.top - o.y - p.y});
            frame.beginMove();
            out.addRepaint(clientOutline(frame.frameRect));
            out.stateChanged = true;
        }
        return out;
    }
    // A further press during drawing changes nothing, so the anchor of the running drag survives.
    if (model_.selectionState() == SelectionState::Drawing) {
        return out;
    }
    const Rect& selection = model_.selection();
    if (model_.hasSelection() && hitTest(selection, p)) {
        model_.setDragOffset({selection.left - o.x - p.x, selection.top - o.y - p.y});
        model_.beginSelectionMove();
        // The moving selection is shaded from the start.
        out.addRepaint(clientOutline(selection));
        out.stateChanged = true;
        return out;
    }
    model_.beginDrawing();
    // Drawing starts with a one-pixel rectangle whose left and top are the anchor that later moves
    // read back.
    out.addRepaint(spanSelection(p, {p.x + 1, p.y + 1}));
    out.stateChanged = true;
    return out;
}

InteractionOutcome SelectionController::mouseMove(ViewPoint client, bool leftDown,
                                                  const Viewport& viewport) {
    InteractionOutcome out;
    model_.refreshScrollOrigin(viewport.scroll.x, viewport.scroll.y);
    const ViewPoint p = model_.toViewPoint(client);
    PhotoFrameState& frame = model_.frameState();

    if (model_.panState() == PanState::Panning) {
        if (leftDown) {
            panBy(p, viewport, out);
            // The anchor moves only after panBy has measured the distance from it; the other way
            // round the distance would be zero.
            model_.movePanAnchor(p);
        }
        return out;
    }
    if (frame.isMoving()) {
        if (leftDown) {
            // Scrolling comes first, so that moveRectTo places the frame with the new origin.
            autoScroll(client, viewport, out);
            out.addRepaint(moveRectTo(frame.frameRect, p));
        } else {
            frame.endMove();
            // The rectangle stays where the last move put it, but a moving frame is painted
            // differently from a resting one, so its area has to be drawn again.
            out.addRepaint(clientOutline(frame.frameRect));
            out.stateChanged = true;
        }
        return out;
    }
    if (model_.selectionState() == SelectionState::Drawing) {
        if (leftDown) {
            autoScroll(client, viewport, out);
            // Read after autoScroll, because the anchor is view-relative and shifts when the
            // origin does.
            const ViewPoint anchor = anchorOfSelection();
            out.addRepaint(spanSelection(anchor, shapedCorner(anchor, p)));
        } else {
            // The button went up where we did not see it: the rectangle stands as drawn, in
            // normal form so that trimming can use it.
            model_.settleSelection();
            out.addRepaint(clientOutline(model_.selection()));
            out.stateChanged = true;
        }
        return out;
    }
    if (model_.selectionState() == SelectionState::Moving) {
        autoScroll(client, viewport, out);
        out.addRepaint(moveSelectionTo(p));
        // Unlike drawing, a move found without the button follows the pointer once more before it
        // settles.
        if (!leftDown) {
            model_.settleSelection();
            out.addRepaint(clientOutline(model_.selection()));
            out.stateChanged = true;
        }
    }
    return out;
}

InteractionOutcome SelectionController::leftRelease(ViewPoint client, const Viewport& viewport) {
    InteractionOutcome out;
    model_.refreshScrollOrigin(viewport.scroll.x, viewport.scroll.y);
    const ViewPoint p = model_.toViewPoint(client);
    PhotoFrameState& frame = model_.frameState();

    // endMove both ends the drag and tells whether there was one. The release point still counts,
    // so the frame is moved a last time afterwards.
    if (frame.endMove()) {
        out.addRepaint(moveRectTo(frame.frameRect, p));
        out.addRepaint(clientOutline(frame.frameRect));
        out.stateChanged = true;
        return out;
    }
    if (model_.selectionState() == SelectionState::Drawing) {
        // Has to be read before reshapeSelection stores the normal form below, which would turn
        // left and top into the smallest corner instead of the starting one.
        const ViewPoint anchor = anchorOfSelection();
        // Measured on the normal form, so a drag in any direction counts by its size.
        const Rect drawn = normalisedRect(model_.selection());
        out.stateChanged = true;
        if (drawn.width() < EditorViewModel::kMinSelectionSize.x ||
            drawn.height() < EditorViewModel::kMinSelectionSize.y) {
            model_.dropSelection();
            // Called for the area it returns, which covers the rectangle drawn so far along with
            // the one reaching to p.
            out.addRepaint(spanSelection(anchor, p));
            return out;
        }
        model_.reshapeSelection(drawn);
        out.addRepaint(spanSelection(anchor, shapedCorner(anchor, p)));
        // Settling comes after the last span, which may have stored the corners in drag order
        // again.
        model_.settleSelection();
        return out;
    }
    if (model_.selectionState() == SelectionState::Moving) {
        autoScroll(client, viewport, out);
        out.addRepaint(moveSelectionTo(p));
        model_.settleSelection();
        out.addRepaint(clientOutline(model_.selection()));
        out.stateChanged = true;
        return out;
    }
    if (model_.stopPanning()) {
        out.stateChanged = true;
    }
    return out;
}

InteractionOutcome SelectionController::spaceDown() {
    InteractionOutcome out;
    if (!model_.armPanning()) {
        return out; // key repeat
    }
    out.spaceIndicatorChanged = true;
    out.spaceIndicator = true;
    out.refreshCursor = true;
    out.stateChanged = true;
    if (model_.selectionState() == SelectionState::Drawing) {
        // A rectangle being drawn gives way to panning.
        model_.dropSelection();
        out.repaintAll = true;
    }
    return out;
}

InteractionOutcome SelectionController::spaceUp() {
    InteractionOutcome out;
    if (model_.endPanning()) {
        out.stateChanged = true;
    }
    // The indicator goes off even when no panning ended here, for instance after resetPanning has
    // already ended it.
    out.spaceIndicatorChanged = true;
    out.spaceIndicator = false;
    out.refreshCursor = true;
    return out;
}

bool SelectionController::resetPanning() {
    return model_.endPanning();
}

ContextMenuKind SelectionController::rightPress(ViewPoint client, const Viewport& viewport) {
    model_.refreshScrollOrigin(viewport.scroll.x, viewport.scroll.y);
    const ViewPoint p = model_.toViewPoint(client);
    const PhotoFrameState& frame = model_.frameState();
    if (frame.isOn()) {
        // Frame mode decides alone: a press beside the frame opens no menu, and the selection is
        // not looked at.
        return hitTest(frame.frameRect, p) ? ContextMenuKind::Frame : ContextMenuKind::None;
    }
    if (model_.hasSelection() && hitTest(model_.selection(), p)) {
        return ContextMenuKind::Selection;
    }
    return ContextMenuKind::None;
}

std::optional<ViewPoint> SelectionController::keyboardMenuAnchor(const Viewport& viewport,
                                                                 double pixelRatio,
                                                                 ViewPoint logicalSize) const {
    const Rect* target = nullptr;
    if (model_.frameState().isOn()) {
        target = &model_.frameState().frameRect;
    } else if (model_.hasSelection()) {
        target = &model_.selection();
    }
    // The negated comparison turns away a NaN ratio along with zero and negative ones.
    if (target == nullptr || !(pixelRatio > 0.0)) {
        return std::nullopt;
    }
    // Takes the origin for the given scroll position, not the one the model last stored, since no
    // refresh comes before it here.
    const Rect r =
        model_.toClientRect(*target, model_.scrollOriginAt(viewport.scroll.x, viewport.scroll.y));
    const auto logical = [pixelRatio](int device, int size) {
        // Adding 1 steps inside the corner, and rounding up keeps the point there. Device position
        // 100 at a ratio of 1.5 gives 67.3 and so 68, which is device position 102.
        const int point = static_cast<int>(std::ceil((device + 1) / pixelRatio));
        // An empty size would give an upper limit of −1, below the lower one, which std::clamp
        // does not allow; the inner maximum prevents that.
        return std::clamp(point, 0, std::max(0, size - 1));
    };
    return ViewPoint{logical(r.left, logicalSize.x), logical(r.top, logicalSize.y)};
}

ViewCursor SelectionController::cursorAt(ViewPoint client) const {
    const ViewPoint p = model_.toViewPoint(client);
    const bool panArmed = model_.panState() != PanState::Off;
    const PhotoFrameState& frame = model_.frameState();
    if (model_.showsSelection()) {
        // With panning armed, the move cursor stays only for a move already under way, as a new
        // press would go to panning first.
        if (hitTest(model_.selection(), p) &&
            (!panArmed || model_.selectionState() == SelectionState::Moving)) {
            return ViewCursor::Move;
        }
    } else if (frame.isOn()) {
        if (!frame.isFixed() && hitTest(frame.frameRect, p) && (!panArmed || frame.isMoving())) {
            return ViewCursor::Move;
        }
    }
    return panArmed ? ViewCursor::Pan : ViewCursor::Arrow;
}

std::string SelectionController::statusText(ViewPoint client) const {
    const ViewPoint p = model_.toPicturePoint(client);
    std::string text = formatText(loadString(StringId::PointerText), p.x, p.y);
    const Rect* corners = nullptr;
    if (model_.frameState().isOn()) {
        corners = &model_.frameState().frameRect;
    } else if (model_.showsSelection()) {
        corners = &model_.selection();
    }
    if (corners != nullptr) {
        text += formatText(loadString(StringId::CornersText), corners->left, corners->top,
                           corners->right, corners->bottom);
        // With a chosen shape the size shows too, to see the shape hold.
        if (corners == &model_.selection() && model_.selectionRatio() != ViewPoint{}) {
            // The corners may be in drag order, and the normal form keeps width and height from
            // coming out negative.
            const Rect r = normalisedRect(*corners);
            text += formatText(loadString(StringId::SelectionSizeText), r.width(), r.height());
        }
    }
    return text;
}

bool SelectionController::createFixedSelection(int w, int h, const Viewport& viewport,
                                               InteractionOutcome& out) {
    ViewPoint start;
    if (model_.showsSelection()) {
        start = {model_.selection().left, model_.selection().top};
    } else {
        model_.refreshScrollOrigin(viewport.scroll.x, viewport.scroll.y);
        start = model_.scrollOrigin();
    }
    Rect r{start.x, start.y, start.x + w, start.y + h};
    // Tested before select is called, so a refusal leaves the present selection alone.
    if (!fitRectInto(r, model_.pictureBounds())) {
        return false;
    }
    model_.select(r);
    out.repaintAll = true;
    out.stateChanged = true;
    return true;
}

bool SelectionController::clearSelection(InteractionOutcome& out) {
    if (!model_.hasSelection()) {
        return false;
    }
    model_.dropSelection();
    // Relies on the rectangle still being readable after dropSelection; if the drop emptied it,
    // the old outline would not be repainted.
    out.addRepaint(clientOutline(model_.selection()));
    out.stateChanged = true;
    return true;
}

} // namespace vekss
