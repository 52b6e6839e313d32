/*
 * Shows the working image in a scrollable viewport and carries out the zoom and frame commands.
 * The view model holds zoom, scroll origin and frame state; commands change it and then ask for a
 * repaint, and the paint event renders model and canvas into a back buffer that is copied to the
 * screen. Sizes and scroll positions are in device pixels, not Qt's logical ones, so the buffer
 * matches the screen on scaled displays. The image, the archive and the other windows are reached
 * through the application object, which can be null.
 */
#include "CVekSSEditView.h"

#include "CMainFrame.h"
#include "CVekSSEditApp.h"
#include "CommandTable.h"
#include "DlgEditComment.h"
#include "DlgMainFrame.h"
#include "DlgSelectFrame.h"
#include "core/CaptureImage.h"
#include "frames/FrameMenu.h"
#include "frames/FrameMode.h"
#include "res/Strings.h"
#include "view/MenuText.h"
#include "view/ViewFrameMode.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace vekss {

namespace {

// Packs the colour with red in the lowest byte, the reverse of QRgb: red 255, green 128, blue 0
// gives 0x0080FF.
std::uint32_t colourRef(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.blue()) << 16 |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.red());
}

} // namespace

CVekSSEditView::CVekSSEditView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("CVekSSEditView"));
    setProperty("helpContext", kHelpContext);
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole viewport from the back buffer.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    if (CVekSSEditApp* app = CVekSSEditApp::instance()) {
        // The view registers itself and creates the blank image before updateScrollSizes runs at
        // the end of the constructor, so that call already finds a picture to measure.
        app->editorView = this;
        app->newWorkingImage(EditorViewModel::kBlankWidth, EditorViewModel::kBlankHeight);
    }
    bindCommands();
    bindFrameCommands();
    updateScrollSizes();
}

CVekSSEditView::~CVekSSEditView() {
    CVekSSEditApp* app = CVekSSEditApp::instance();
    // A newer view may have registered itself in the meantime; its pointer must survive the end of
    // this one.
    if (app != nullptr && app->editorView == this) {
        app->editorView = nullptr;
    }
}

void CVekSSEditView::bindCommands() {
    for (std::size_t i = 0; i < kZoomPercents.size(); ++i) {
        const int percent = kZoomPercents[i];
        const float zoom = static_cast<float>(percent) * 0.01f;
        // Command numbers run on from ZoomFirst in the order of kZoomPercents, so reordering that
        // table changes which zoom a command sets.
        bindCommand(
            Cmd::ZoomFirst + static_cast<int>(i), [this, percent] { zoomCommand(percent); },
            [this, zoom] {
                const CVekSSEditApp* app = CVekSSEditApp::instance();
                // This is an exact float comparison. The check mark appears only if the model's
                // zoom is the very value of percent * 0.01f, so both sides must be computed alike.
                return CommandState{app != nullptr && app->hasCapture(), model_.zoom() == zoom};
            });
    }
}

void CVekSSEditView::zoomCommand(int percent) {
    setZoomPercent(percent);
    // The zoom bar follows even when the zoom was already in force.
    if (CVekSSEditApp* app = CVekSSEditApp::instance(); app != nullptr && app->zoomBar != nullptr) {
        app->zoomBar->selectZoom(percent);
    }
}

void CVekSSEditView::setZoomPercent(int percent) {
    // The scroll sizes and the repaint follow only when the model reports true.
    if (model_.setZoomPercent(percent)) {
        updateScrollSizes();
        viewport()->update();
    }
}

void CVekSSEditView::updateScrollSizes() {
    const CVekSSEditApp* app = CVekSSEditApp::instance();
    const CaptureImage* image = app != nullptr ? app->currentImage() : nullptr;
    if (image != nullptr && !image->isEmpty()) {
        model_.updateScrollSizes(image->width(), image->height());
    } else {
        // With no image, or an empty one, the model is given a size of zero instead of keeping
        // that of the previous picture.
        model_.updateScrollSizes(0, 0);
    }
    updateScrollBars();
}

void CVekSSEditView::onDocumentUpdate() {
    model_.resetForDocument();
    // Frame mode ended with the old picture.
    if (CVekSSEditApp* app = CVekSSEditApp::instance();
        app != nullptr && app->mainFrame != nullptr) {
        // True puts the button in its state outside frame mode; entering frame mode passes false.
        app->mainFrame->setFrameModeButton(true);
    }
    updateScrollSizes();
    viewport()->update();
}

QSize CVekSSEditView::deviceViewportSize() const {
    // Rounding keeps fractional scales close to the real size: 333 logical pixels at a ratio of
    // 1.5 are 499.5 and become 500, where truncation would give 499.
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(viewport()->width() * ratio)),
            static_cast<int>(std::lround(viewport()->height() * ratio))};
}

void CVekSSEditView::updateScrollBars() {
    const QSize device = deviceViewportSize();
    // The range depends on the picture, the zoom and the viewport, so this has to run after a
    // change to any of them.
    const ViewPoint max = model_.maxScrollPosition(device.width(), device.height());
    horizontalScrollBar()->setRange(0, max.x);
    verticalScrollBar()->setRange(0, max.y);
    horizontalScrollBar()->setPageStep(std::max(1, device.width()));
    verticalScrollBar()->setPageStep(std::max(1, device.height()));
    // A step is a tenth of the viewport, 80 for a width of 800. Below 10 pixels the division gives
    // 0, and the lower bound of 1 keeps the arrows working.
    horizontalScrollBar()->setSingleStep(std::max(1, device.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, device.height() / 10));
}

void CVekSSEditView::refreshScrollOrigin() {
    // The scroll bars own the position and the model has a copy, which is stale after a scroll
    // until this runs.
    model_.refreshScrollOrigin(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CVekSSEditView::paintEvent(QPaintEvent*) {
    const QSize device = deviceViewportSize();
    if (device.isEmpty()) {
        return;
    }
    if (device.width() != painter_.backBuffer().width() ||
        device.height() != painter_.backBuffer().height()) {
        // The window moved to a screen of another pixel density.
        painter_.resize(device.width(), device.height());
        updateScrollBars();
    }
    painter_.setBackgroundColour(colourRef(palette().color(QPalette::Base)));
    // Scrolling merely requests a repaint, so the new bar positions reach the model here. Painting
    // without this would show the picture at its old place.
    refreshScrollOrigin();

    const CVekSSEditApp* app = CVekSSEditApp::instance();
    QPainter out(viewport());
    const bool painted = app != nullptr && painter_.paint(model_, app->currentCanvas(),
                                                          app->captureRecord() != nullptr);
    const RasterImage* buffer = painter_.backBuffer().image();
    if (!painted || buffer == nullptr || buffer->isEmpty()) {
        // Qt does not clear an opaque viewport before painting, so the area must be filled here or
        // it would keep stale pixels.
        out.fillRect(viewport()->rect(), palette().color(QPalette::Base));
        return;
    }
    // The back buffer's memory shown as it is: blue-green-red bytes, 4-byte aligned rows.
    QImage image(buffer->pixels(), buffer->width(), buffer->height(), buffer->rowBytes(),
                 QImage::Format_BGR888);
    // The ratio makes Qt draw one buffer pixel to one device pixel: a buffer 1500 wide at 1.5
    // covers 1000 logical pixels. The QImage borrows the buffer's memory without copying, so the
    // buffer must not be resized before drawImage is done.
    image.setDevicePixelRatio(devicePixelRatioF());
    out.drawImage(QPointF(0, 0), image);
}

void CVekSSEditView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const QSize device = deviceViewportSize();
    // An empty viewport leaves the back buffer at its former size; paintEvent returns early in
    // that state and compares the sizes again later.
    if (!device.isEmpty()) {
        painter_.resize(device.width(), device.height());
    }
    updateScrollBars();
}

void CVekSSEditView::scrollContentsBy(int, int) {
    // The distances are not needed, since the paint event reads the absolute positions from the
    // bars and redraws everything.
    viewport()->update();
}

void CVekSSEditView::bindFrameCommands() {
    for (const int command :
         {FrameCommand::Use, FrameCommand::Leave, FrameCommand::Fix, FrameCommand::EditComment}) {
        bindCommand(
            command,
            [this, command] {
                switch (command) {
                case FrameCommand::Use:
                    enterFrameModeCommand();
                    break;
                case FrameCommand::Leave:
                    leaveFrameModeCommand();
                    break;
                case FrameCommand::Fix:
                    fixFrameCommand();
                    break;
                // The loop binds four commands, so what reaches the default is EditComment. A
                // command added to the list needs its own case, or it would open the comment
                // dialog.
                default:
                    editCommentCommand();
                    break;
                }
            },
            [this, command] {
                const CVekSSEditApp* app = CVekSSEditApp::instance();
                const CaptureImage* image = app != nullptr ? app->currentImage() : nullptr;
                // This guards the dereferences below: width and height are read only when loaded
                // is true, and otherwise 0 is passed for both.
                const bool loaded = app != nullptr && app->hasCapture() && image != nullptr;
                const FrameCommandState state =
                    frameCommandState(command, model_.frameState, loaded,
                                      loaded ? image->width() : 0, loaded ? image->height() : 0);
                return CommandState{state.enabled, state.checked};
            });
    }
}

void CVekSSEditView::enterFrameModeCommand() {
    CVekSSEditApp* app = CVekSSEditApp::instance();
    if (app == nullptr || !app->hasCapture()) {
        return;
    }
    DlgSelectFrame dialog(app->commonArchive(), window());
    dialog.setCommentText(model_.frameState.comment);
    // Cleared before the dialog starts its own event loop, so that pan flags set earlier do not
    // carry on behind it. They stay cleared even when the dialog is cancelled.
    model_.panFlags = 0;
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Brings the model's origin up to date with the bars before enterFrameMode works on the model,
    // rather than leaving the one from the last paint.
    refreshScrollOrigin();
    // The comment is stored first, so enterFrameMode already finds the new text in the frame
    // state. Cancelling returns above and keeps the old one.
    model_.frameState.comment = dialog.commentText();
    enterFrameMode(model_, dialog.takeChoice());
    viewport()->update();
    if (app->mainFrame != nullptr) {
        app->mainFrame->setFrameModeButton(false);
    }
}

void CVekSSEditView::leaveFrameModeCommand() {
    leaveFrameMode(model_.frameState);
    viewport()->update();
    if (CVekSSEditApp* app = CVekSSEditApp::instance();
        app != nullptr && app->mainFrame != nullptr) {
        app->mainFrame->setFrameModeButton(true);
    }
}

void CVekSSEditView::fixFrameCommand() {
    // A repaint is requested only when the toggle reports true.
    if (toggleFrameFixed(model_.frameState)) {
        viewport()->update();
    }
}

void CVekSSEditView::editCommentCommand() {
    const CVekSSEditApp* app = CVekSSEditApp::instance();
    if (app == nullptr) {
        return;
    }
    DlgEditComment dialog(window());
    dialog.setCommentText(model_.frameState.comment);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The archive is passed along with the new text, unlike in enterFrameModeCommand, where the
    // comment is set directly before the mode is entered.
    changeFrameComment(model_.frameState, app->commonArchive(), dialog.commentText());
    viewport()->update();
}

void CVekSSEditView::chooseFrame(int position) {
    const CVekSSEditApp* app = CVekSSEditApp::instance();
    if (app != nullptr && applyFrame(model_.frameState, app->commonArchive(), position)) {
        viewport()->update();
    }
}

void CVekSSEditView::showFrameMenu(const QPoint& globalPos) {
    CVekSSEditApp* app = CVekSSEditApp::instance();
    if (app == nullptr || app->mainFrame == nullptr) {
        return;
    }
    CMainFrame* frame = app->mainFrame;
    // The menu below borrows the main window's own actions, so their states are brought up to date
    // before it is built.
    frame->updateCommandStates();
    const std::vector<FrameEntry> entries = readFrameList(app->commonArchive());
    const FrameMenu items = frameMenu(entries, model_.frameState);

    QMenu menu(this);
    menu.setObjectName(QStringLiteral("frameMenu"));
    const std::string_view changeText = loadString(StringId::ChangeFrame);
    QMenu* change = menu.addMenu(QString::fromStdString(menuLabel(changeText)));
    change->setObjectName(QStringLiteral("changeFrameMenu"));
    for (const FrameMenuItem& item : items.frames) {
        QAction* action = change->addAction(QString::fromStdString(item.name));
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        // The position is worked out now and captured as a plain number, so the handler depends
        // neither on items nor on entries. chooseFrame passes it to applyFrame, which gets the
        // same archive the list was read from.
        const int position = frameMenuPosition(item.command, entries.size());
        connect(action, &QAction::triggered, this, [this, position] { chooseFrame(position); });
    }
    // The rest is the frame-mode menu of the main menu without its first item.
    QAction* fix = frame->commandAction(FrameCommand::Fix);
    QAction* comment = frame->commandAction(FrameCommand::EditComment);
    QAction* leave = frame->commandAction(FrameCommand::Leave);
    if (fix != nullptr) {
        // This changes the shared action itself, not a copy, so it also shows in any other menu
        // holding it. Adding it does not transfer ownership, and the action outlives the local
        // menu.
        fix->setChecked(items.fixChecked);
        menu.addAction(fix);
    }
    if (comment != nullptr) {
        comment->setEnabled(items.editCommentEnabled);
        menu.addAction(comment);
    }
    menu.addSeparator();
    if (leave != nullptr) {
        menu.addAction(leave);
    }
    // Cleared for the same reason as before the frame dialog: exec runs its own event loop until
    // the menu closes.
    model_.panFlags = 0;
    menu.exec(globalPos);
    // Recomputes the shared actions, which were set by hand above and may also be out of date
    // after the chosen command.
    frame->updateCommandStates();
}

} // namespace vekss
