// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/EditorView.h"
#include "ui/support/ToQString.h"

#include "core/CaptureImage.h"
#include "ui/app/AppContext.h"
#include "ui/app/CommandTable.h"
#include "ui/support/CanvasBridge.h"
#include "view/DevicePixels.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace vekss {

// Shows the working image in a scrollable viewport and turns mouse, wheel and keyboard input into
// calls on the interaction controller. Input points are converted to device pixels first; the
// controller answers with an outcome, which apply turns into scrolling, repaints and signals. The
// model holds zoom and scroll state, the scroll bars hold the position, and paintEvent brings them
// together before the painter composes the back buffer. Whoever changes the picture must
// invalidate the painter's copy and update the scroll sizes, as pictureChanged does.
EditorView::EditorView(AppContext& context, QWidget* parent)
    : QAbstractScrollArea(parent), context_(context) {
    setObjectName(QStringLiteral("EditorView"));
    setProperty("helpContext", kHelpContext);
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole viewport from the back buffer.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Every move reports the pointer's picture point in the status bar.
    viewport()->setMouseTracking(true);
    // Runs once after each release of the space bar; a new press within the interval stops it, so
    // the hold goes on.
    spaceRelease_ = new QTimer(this);
    spaceRelease_->setSingleShot(true);
    spaceRelease_->setInterval(kSpaceReleaseGraceMs);
    connect(spaceRelease_, &QTimer::timeout, this, &EditorView::endSpaceHold);
    // The blank image comes first, since updateScrollSizes below reads the context's current
    // image.
    context_.newWorkingImage(EditorViewModel::kBlankWidth, EditorViewModel::kBlankHeight);
    bindCommands();
    updateScrollSizes();
}

EditorView::~EditorView() = default;

void EditorView::bindCommands() {
    for (std::size_t i = 0; i < kZoomPercents.size(); ++i) {
        const int percent = kZoomPercents[i];
        bindCommand(
            nthCommand(CommandId::Zoom25, static_cast<int>(i)),
            [this, percent] { zoomCommand(percent); },
            [this, percent] {
                // The second flag marks the zoom in force; without a capture the command is
                // disabled but may still be marked.
                return CommandState{context_.hasCapture(), model_.showsZoomPercent(percent)};
            });
    }
    bindCommand(
        CommandId::ZoomFit, [this] { zoomCommand(kFitZoomPercent); },
        [this] {
            return CommandState{context_.hasCapture(), model_.fitsWindow()};
        });
    bindCommand(
        CommandId::ZoomIn, [this] { stepZoom(1); },
        [this] {
            // wheelZoomPercent gives 0 when there is no further step in that direction, which
            // disables the command at the end of the range.
            return CommandState{context_.hasCapture() && wheelZoomPercent(model_.zoom(), 1) != 0,
                                false};
        });
    bindCommand(
        CommandId::ZoomOut, [this] { stepZoom(-1); },
        [this] {
            return CommandState{context_.hasCapture() && wheelZoomPercent(model_.zoom(), -1) != 0,
                                false};
        });
}

void EditorView::zoomCommand(int percent) {
    setZoomPercent(percent);
    // The zoom bar follows even when the zoom was already in force.
    Q_EMIT zoomChanged(percent);
}

// Only the sign of direction is meant: 1 zooms in, -1 zooms out.
void EditorView::stepZoom(int direction) {
    const int wanted = wheelZoomPercent(model_.zoom(), direction);
    if (wanted != 0 && context_.hasCapture()) {
        zoomCommand(wanted);
    }
}

// The model gets the viewport's size first, as a zoom that fits the window is worked out from it.
// The centre offset is noted after that and compared again, because the picture can move within
// the window even when setZoomPercent reports no change; either one calls for a repaint.
void EditorView::setZoomPercent(int percent) {
    const QSize device = deviceViewportSize();
    model_.setViewportSize(device.width(), device.height());
    const ViewPoint before = model_.centreOffset();
    if (model_.setZoomPercent(percent) || model_.centreOffset() != before) {
        painter_.invalidatePicture();
        updateScrollSizes();
        viewport()->update();
    }
}

// Without a picture, or with an empty one, the sizes become 0 by 0 and leave no old scroll range
// behind.
void EditorView::updateScrollSizes() {
    const CaptureImage* image = context_.currentImage();
    if (image != nullptr && !image->isEmpty()) {
        model_.updateScrollSizes(image->width(), image->height());
    } else {
        model_.updateScrollSizes(0, 0);
    }
    updateScrollBars();
}

// To be called after the working image has changed. backTo100 only announces 100% to listeners;
// the model's zoom is not set here.
void EditorView::pictureChanged(bool backTo100) {
    if (backTo100) {
        Q_EMIT zoomChanged(100);
    }
    painter_.invalidatePicture();
    updateScrollSizes();
    viewport()->update();
    refreshCursor();
    // The selection is gone with the edit; its corners go from the status bar too.
    Q_EMIT coordinateTextChanged(QString());
    Q_EMIT commandsStale();
}

// Tells listeners that frame mode went on or off; the model's state must already have been changed
// by the caller. Leaving the mode also clears the frame's numbers.
void EditorView::frameModeSwitched(bool on) {
    viewport()->update();
    Q_EMIT frameModeChanged(on);
    if (!on) {
        Q_EMIT coordinateTextChanged(QString());
    }
}

void EditorView::redraw() {
    viewport()->update();
}

// The model is reset before the signals go out, so that a listener asking for its state sees the
// new document's.
void EditorView::onDocumentUpdate() {
    model_.resetForDocument();
    painter_.invalidatePicture();
    // Frame mode ended with the old picture.
    Q_EMIT frameModeChanged(false);
    // The last selection's or frame's numbers belong to the old picture.
    Q_EMIT coordinateTextChanged(QString());
    updateScrollSizes();
    viewport()->update();
}

// The viewport's size in device pixels, the unit of the model, the painter and the scroll bars. At
// a pixel ratio of 1.5, 800 by 600 becomes 1200 by 900.
QSize EditorView::deviceViewportSize() const {
    const ViewPoint size =
        deviceSize(viewport()->width(), viewport()->height(), devicePixelRatioF());
    return {size.x, size.y};
}

void EditorView::updateScrollBars() {
    const QSize device = deviceViewportSize();
    // A zoom that fits the window follows its size; a smaller picture stays centred.
    model_.setViewportSize(device.width(), device.height());
    const ViewPoint max = model_.maxScrollPosition(device.width(), device.height());
    // Setting a range moves a value that lies beyond it to the nearest end, so a smaller picture
    // cannot leave the bars past its edge.
    horizontalScrollBar()->setRange(0, max.x);
    verticalScrollBar()->setRange(0, max.y);
    horizontalScrollBar()->setPageStep(std::max(1, device.width()));
    verticalScrollBar()->setPageStep(std::max(1, device.height()));
    // A tenth of the visible width: 1200 gives 120. In a viewport under 10 pixels the division
    // gives 0, and max keeps the step at 1.
    horizontalScrollBar()->setSingleStep(std::max(1, device.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, device.height() / 10));
}

// The scroll bars own the position; the model gets a copy just before it is needed for painting.
void EditorView::refreshScrollOrigin() {
    model_.refreshScrollOrigin(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The order matters: the buffer's size first, then the scroll bars, then the model's origin, since
// new ranges can move the bars' values.
void EditorView::paintEvent(QPaintEvent* event) {
    const QSize device = deviceViewportSize();
    if (device.isEmpty()) {
        return;
    }
    if (device.width() != painter_.backBuffer().width() ||
        device.height() != painter_.backBuffer().height()) {
        // A resize, or a move to a screen of another pixel density.
        painter_.resize(device.width(), device.height());
        updateScrollBars();
    }
    painter_.setBackgroundColour(colourRef(palette().color(QPalette::Base)));
    refreshScrollOrigin();

    QPainter out(viewport());
    // Only the part asked for is composed again; the painter clips the window to it.
    const QRect asked = event->rect();
    // left + width is the edge just past the last pixel, where QRect::right() would be one less:
    // left 10 and width 5 give 15, not 14. The rectangle is then converted to device pixels for
    // the painter.
    const Rect clip = deviceRect(
        {asked.left(), asked.top(), asked.left() + asked.width(), asked.top() + asked.height()},
        devicePixelRatioF());
    const bool painted =
        painter_.paint(model_, context_.currentCanvas(), context_.captureRecord() != nullptr, clip);
    const RasterImage* buffer = painter_.backBuffer().image();
    // With nothing composed the viewport is filled here, because an opaque widget gets no
    // background from Qt.
    if (!painted || buffer == nullptr || buffer->isEmpty()) {
        out.fillRect(viewport()->rect(), palette().color(QPalette::Base));
        return;
    }
    // The back buffer's memory shown as it is: blue-green-red bytes, 4-byte aligned rows.
    out.drawImage(QPointF(0, 0), wrapImage(*buffer, devicePixelRatioF()));
}

void EditorView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The back buffer takes the new size when it is next painted: a window being laid out
    // resizes its view several times before it is ever shown.
    updateScrollBars();
    viewport()->update();
}

// The distances are not used: nothing is shifted on screen, and the next paint reads the bars'
// values and draws the whole viewport.
void EditorView::scrollContentsBy(int, int) {
    viewport()->update();
}

// Ctrl zooms, Shift scrolls sideways and anything else scrolls as usual. With Ctrl the event is
// accepted even when the zoom did not change, so the picture does not scroll at the end of the
// zoom range.
void EditorView::wheelEvent(QWheelEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) != 0) {
        wheelZoom(*event);
        event->accept();
        return;
    }
    // A wheel event that already has a horizontal part needs no turning and goes to the base
    // class.
    if ((modifiers & Qt::ShiftModifier) != 0 && event->angleDelta().x() == 0) {
        // The turn of the wheel, given to the horizontal bar as a plain turn: down scrolls
        // right, as the wheel over that bar does.
        QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta(),
                             event->angleDelta(), event->buttons(), modifiers & ~Qt::ShiftModifier,
                             event->phase(), event->inverted(), event->source());
        QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// Some turns arrive as horizontal only, so x counts when y is 0. The return value says whether a
// zoom command was carried out.
bool EditorView::wheelZoom(const QWheelEvent& event) {
    const int delta = event.angleDelta().y() != 0 ? event.angleDelta().y() : event.angleDelta().x();
    if (delta == 0 || !context_.hasCapture()) {
        return false;
    }
    const int wanted = wheelZoomPercent(model_.zoom(), delta);
    if (wanted == 0) {
        return false;
    }
    zoomCommand(wanted);
    return true;
}

} // namespace vekss

namespace vekss {

ViewPoint EditorView::clientPoint(const QPointF& logical) const {
    return devicePoint(logical.x(), logical.y(), devicePixelRatioF());
}

// The scroll position and size the controller works with, taken fresh for each call because both
// can change between events.
Viewport EditorView::viewportState() const {
    const QSize device = deviceViewportSize();
    return {{horizontalScrollBar()->value(), verticalScrollBar()->value()},
            device.width(),
            device.height()};
}

// Carries out what the controller asks for, and only that. Scrolling comes first, so that the
// cursor and the listeners of the signals find the new position.
void EditorView::apply(const InteractionOutcome& outcome) {
    if (outcome.scrolled) {
        horizontalScrollBar()->setValue(outcome.scroll.x);
        verticalScrollBar()->setValue(outcome.scroll.y);
    }
    if (outcome.repaintAll) {
        viewport()->update();
    } else if (!outcome.repaint.isEmpty()) {
        // The controller reports the area in device pixels, while update() wants logical ones.
        const Rect r = logicalRect(outcome.repaint, devicePixelRatioF());
        viewport()->update(QRect(r.left, r.top, r.width(), r.height()));
    }
    if (outcome.spaceIndicatorChanged) {
        Q_EMIT spaceIndicatorChanged(outcome.spaceIndicator);
    }
    if (outcome.refreshCursor) {
        refreshCursor();
    }
    if (outcome.stateChanged) {
        Q_EMIT commandsStale();
    }
}

// For outcomes that come from a command and not from the mouse: no mouse event follows to set the
// cursor, so it is refreshed in every case.
void EditorView::applyOutcome(const InteractionOutcome& outcome) {
    apply(outcome);
    refreshCursor();
}

void EditorView::showStatus(ViewPoint client) {
    Q_EMIT coordinateTextChanged(toQString(controller_.statusText(client)));
}

void EditorView::updateCursor(ViewPoint client) {
    switch (controller_.cursorAt(client)) {
    case ViewCursor::Move:
        viewport()->setCursor(Qt::SizeAllCursor);
        break;
    case ViewCursor::Pan:
        viewport()->setCursor(Qt::OpenHandCursor);
        break;
    case ViewCursor::Arrow:
        viewport()->setCursor(Qt::ArrowCursor);
        break;
    }
}

// The pointer may have stayed still while the picture beneath it changed. Outside the viewport
// nothing is done, and the next move inside sets the cursor.
void EditorView::refreshCursor() {
    const QPoint local = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(local)) {
        updateCursor(clientPoint(local));
    }
}

void EditorView::mousePressEvent(QMouseEvent* event) {
    QAbstractScrollArea::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The space bar reaches the view only while it has the focus.
    setFocus(Qt::MouseFocusReason);
    // Ctrl with the left button prepares to drag the whole picture out, unless panning is on. The
    // controller is not told of this press, so the moves and the release that follow must be kept
    // from it too.
    if ((event->modifiers() & Qt::ControlModifier) != 0 && context_.hasCapture() &&
        model_.panState() == PanState::Off) {
        pictureDragArmed_ = true;
        pictureDragStart_ = event->position();
        event->accept();
        return;
    }
    const ViewPoint c = clientPoint(event->position());
    apply(controller_.leftPress(c, viewportState()));
    showStatus(c);
    updateCursor(c);
    event->accept();
}

void EditorView::mouseMoveEvent(QMouseEvent* event) {
    QAbstractScrollArea::mouseMoveEvent(event);
    if (pictureDragArmed_) {
        const QPointF moved = event->position() - pictureDragStart_;
        // The button went up without a release reaching the view, so the drag is dropped.
        if ((event->buttons() & Qt::LeftButton) == 0) {
            pictureDragArmed_ = false;
        } else if (moved.manhattanLength() >= QApplication::startDragDistance()) {
            // Disarmed before the signal, so one press requests at most one drag. The distance is
            // the sum of both directions: with a start distance of 10, a move of 6 across and 4
            // down is enough.
            pictureDragArmed_ = false;
            Q_EMIT pictureDragRequested();
        }
        event->accept();
        return;
    }
    const ViewPoint c = clientPoint(event->position());
    const bool leftDown = (event->buttons() & Qt::LeftButton) != 0;
    apply(controller_.mouseMove(c, leftDown, viewportState()));
    showStatus(c);
    updateCursor(c);
    event->accept();
}

void EditorView::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (pictureDragArmed_) {
        pictureDragArmed_ = false; // a Ctrl+click: nothing
        event->accept();
        return;
    }
    // The view holds the mouse while the button is down, so this arrives also when the
    // pointer has left the window.
    const ViewPoint c = clientPoint(event->position());
    apply(controller_.leftRelease(c, viewportState()));
    showStatus(c);
    updateCursor(c);
    event->accept();
}

// The keyboard's anchor is in logical viewport coordinates, like the mouse's point, so both go the
// same way from here: to global for the menu and to device pixels for the controller.
void EditorView::contextMenuEvent(QContextMenuEvent* event) {
    QPoint local = viewport()->mapFromGlobal(event->globalPos());
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard the menu belongs to the frame or the selection, at its corner.
        const std::optional<ViewPoint> anchor = controller_.keyboardMenuAnchor(
            viewportState(), devicePixelRatioF(), {viewport()->width(), viewport()->height()});
        if (!anchor) {
            return;
        }
        local = QPoint(anchor->x, anchor->y);
    }
    const QPoint global = viewport()->mapToGlobal(local);
    const ContextMenuKind kind = controller_.rightPress(clientPoint(local), viewportState());
    if (kind != ContextMenuKind::None) {
        // The menu takes the keyboard, so a held space bar is ended before it opens.
        resetPanning();
    }
    switch (kind) {
    case ContextMenuKind::Selection:
        showSelectionMenu(global);
        break;
    case ContextMenuKind::Frame:
        showFrameMenu(global);
        break;
    case ContextMenuKind::None:
        break;
    }
    event->accept();
}

void EditorView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        // A running timer means that a release came within the grace time. Stopping it keeps the
        // hold without a second spaceDown.
        if (spaceRelease_->isActive()) {
            // The release just before was the key repeating: it is still held.
            spaceRelease_->stop();
        } else {
            apply(controller_.spaceDown());
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void EditorView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        // The hold does not end here but in endSpaceHold, once the grace time has passed without
        // another press. Releases marked as repeats do not even start the timer.
        if (!event->isAutoRepeat()) {
            spaceRelease_->start();
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void EditorView::endSpaceHold() {
    apply(controller_.spaceUp());
}

void EditorView::focusOutEvent(QFocusEvent* event) {
    // The space bar's release goes elsewhere once the focus has gone.
    resetPanning();
    QAbstractScrollArea::focusOutEvent(event);
}

// Ends a space-bar hold at once. The timer is stopped first, or endSpaceHold would still report a
// release afterwards. The signals go out only when the controller had something to reset, so
// calling this more than once does no harm.
void EditorView::resetPanning() {
    spaceRelease_->stop();
    if (controller_.resetPanning()) {
        Q_EMIT spaceIndicatorChanged(false);
        Q_EMIT commandsStale();
        refreshCursor();
    }
}

} // namespace vekss
