// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/DibCanvas.h"

#include <QWidget>

class QLabel;

namespace vekss {

class ProfileExportModel;

// The profile sheet as it will be written: one sheet pixel on one device pixel from the
// top-left corner, its transparent parts on the chosen background, the face colour around it.
// In a resizable scroll area it is at least as large as the whole sheet, so that the area
// scrolls to the sheet's last row and column and fills the rest of the view. Where there is
// no sheet to show, it says why instead.
class ProfileSheetPreview : public QWidget {
public:
    explicit ProfileSheetPreview(const ProfileExportModel& model, QWidget* parent = nullptr);

    // The sheet changed (a choice, the custom selection, its artwork): shows the new one, or
    // the notice in its place, at its size.
    void pictureChanged();

    // The room the dialog opens with.
    QSize sizeHint() const override;
    // The whole sheet at the screen's scale.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const ProfileExportModel& model_;
    DibCanvas canvas_;
    QLabel* notice_ = nullptr;
};

} // namespace vekss
