// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/app/CommandTarget.h"
#include "view/EditorViewModel.h"
#include "view/SelectionController.h"
#include "view/ViewPainter.h"

#include <QAbstractScrollArea>
#include <QHash>

class QAction;
class QTimer;

namespace vekss {

class AppContext;

// The editor view: shows the working image at the model's zoom through the painter's back
// buffer, one buffer pixel per device pixel, takes the mouse and the keys into the selection
// controller, and hosts the zoom commands. The editing and photo-frame commands are targets of
// their own (EditCommands, FrameCommands) that change its model and tell it what changed. What
// the window around it shows of its state it learns from the view's signals.
class EditorView : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 458752;
    // How long a release of the space bar waits for the press that would show it to be the
    // key's own repeat. X sends a held key's repeats as release and press pairs, and reports
    // them as plain presses and releases once pointer motion comes between them.
    static constexpr int kSpaceReleaseGraceMs = 60;

    explicit EditorView(AppContext& context, QWidget* parent = nullptr);
    ~EditorView() override;

    // The window's actions: the context menus take their states from them, and the frame
    // menu shows some of them as the main menu does.
    void setCommandActions(const QHash<CommandId, QAction*>& actions) { actions_ = actions; }

    // Called by the zoom bar with a percentage or kFitZoomPercent; the zoom bar itself is
    // not told.
    void setZoomPercent(int percent);
    // Takes the current picture's size and the zoom into the scroll range.
    void updateScrollSizes();
    // Reads the scroll bars into the model's scroll origin.
    void refreshScrollOrigin();
    // After a picture has been opened: no selection, no frame, new scroll range.
    void onDocumentUpdate();

    // Photo-frame mode's menu at a global position (frame mode on, right button on the frame).
    void showFrameMenu(const QPoint& globalPos);
    // The selection's menu at a global position.
    void showSelectionMenu(const QPoint& globalPos);
    // Ends space-bar panning before a menu or a dialog takes the input.
    void resetPanning();

    // The scroll position and the viewport's size in device pixels, as the controller takes
    // them.
    Viewport viewportState() const;
    // The rest is what the commands tell the view after they changed its model or the
    // picture.
    // What the controller asks for outside an input event: repaint, scroll, cursor.
    void applyOutcome(const InteractionOutcome& outcome);
    // The picture changed: scroll range, zoom bar (when back to 100 %), the whole view.
    void pictureChanged(bool backTo100);
    // Photo-frame mode began (true) or ended: the whole view and the tool bar; the corners
    // leave the status bar with the frame.
    void frameModeSwitched(bool on);
    // The frame or its comment changed: the whole view is drawn again.
    void redraw();

    EditorViewModel& model() { return model_; }
    SelectionController& controller() { return controller_; }
    const ViewPainter& painter() const { return painter_; }
    // The viewport's size in device pixels: the back buffer's size.
    QSize deviceViewportSize() const;

Q_SIGNALS:
    // A zoom command or an edit set the zoom to percent; the zoom bar shows it.
    void zoomChanged(int percent);
    // Photo-frame mode began (true) or ended.
    void frameModeChanged(bool on);
    // The status bar's coordinate text and its space-bar panning indicator.
    void coordinateTextChanged(const QString& text);
    void spaceIndicatorChanged(bool on);
    // The commands' states may have changed: bring them up to date when idle.
    void commandsStale();
    // The same at once, before a menu shows them.
    void commandStatesWanted();
    // A command chosen in the view's own menus, to run as the main menu runs it.
    void commandRequested(CommandId id);
    // A frame chosen in the frame menu, by its position in the frame list.
    void frameChosen(int position);
    // The picture is being dragged out to another program (Ctrl and the left button).
    void pictureDragRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Ctrl + wheel steps through the zoom factors, Shift + wheel scrolls sideways.
    void wheelEvent(QWheelEvent* event) override;

private:
    void bindCommands();
    QAction* commandAction(CommandId id) const { return actions_.value(id); }
    void zoomCommand(int percent);
    // One step up (direction > 0) or down the zoom factors, as the keys take it.
    void stepZoom(int direction);
    void updateScrollBars();
    bool wheelZoom(const QWheelEvent& event);

    // Input: client points are device pixels of the viewport.
    ViewPoint clientPoint(const QPointF& logical) const;
    void apply(const InteractionOutcome& outcome);
    void showStatus(ViewPoint client);
    void updateCursor(ViewPoint client);
    void refreshCursor();
    void endSpaceHold();

    AppContext& context_;
    QHash<CommandId, QAction*> actions_;
    EditorViewModel model_;
    SelectionController controller_{model_};
    ViewPainter painter_;
    // Runs while a release of the space bar may still turn out to be a repeat.
    QTimer* spaceRelease_ = nullptr;
    // Ctrl went down with the left button: the picture is dragged out once the pointer moves
    // far enough. A plain drag draws a selection.
    bool pictureDragArmed_ = false;
    QPointF pictureDragStart_;
};

} // namespace vekss
