#pragma once

#include "CommandTarget.h"
#include "view/EditorViewModel.h"
#include "view/ViewPainter.h"

#include <QAbstractScrollArea>

namespace vekss {

// The editor view: shows the working image at the model's zoom through the painter's back
// buffer, one buffer pixel per device pixel, and hosts the view's commands.
class CVekSSEditView : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 458752;

    explicit CVekSSEditView(QWidget* parent = nullptr);
    ~CVekSSEditView() override;

    // Called by the zoom bar; the zoom bar itself is not told.
    void setZoomPercent(int percent);
    // Takes the current picture's size and the zoom into the scroll range.
    void updateScrollSizes();
    // Reads the scroll bars into the model's scroll origin.
    void refreshScrollOrigin();
    // After a picture has been opened: no selection, no frame, new scroll range.
    void onDocumentUpdate();

    // Photo-frame mode: the frame selection dialog, leaving, fixing, the comment dialog.
    void enterFrameModeCommand();
    void leaveFrameModeCommand();
    void fixFrameCommand();
    void editCommentCommand();
    // Switches to frame position of the list, as the frame menu does.
    void chooseFrame(int position);
    // The frame menu at a point of the screen.
    void showFrameMenu(const QPoint& globalPos);

    EditorViewModel& model() { return model_; }
    const ViewPainter& painter() const { return painter_; }
    // The viewport's size in device pixels: the back buffer's size.
    QSize deviceViewportSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void bindCommands();
    void bindFrameCommands();
    void zoomCommand(int percent);
    void updateScrollBars();

    EditorViewModel model_;
    ViewPainter painter_;
};

} // namespace vekss
