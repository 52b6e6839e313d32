// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frames/FramePreview.h"

#include "frames/FrameSelection.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "res/Strings.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/ToQString.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace vekss {

namespace {

// The outline, near black like every outline over frame pictures.
const QColor kOutline(4, 4, 4);

} // namespace

FramePreview::FramePreview(QWidget* parent) : QAbstractButton(parent) {
    // Clicking or tabbing never moves the focus here, so it stays with the list or the comment.
    setFocusPolicy(Qt::NoFocus);
}

// Stores the pointers without taking ownership. update() only schedules the painting, so both
// pictures must still exist when paintEvent runs later. Passing the same pointers again still
// repaints, which shows changed pixels.
void FramePreview::setFrame(const DibCanvas* mask, const DibCanvas* paint) {
    mask_ = mask;
    paint_ = paint;
    update();
}

void FramePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Button);
    painter.fillRect(rect(), background);
    if (mask_ != nullptr && paint_ != nullptr && mask_->hasPicture() && paint_->hasPicture()) {
        // Drawn in device pixels, so that a dense screen gets a sharp preview.
        const qreal ratio = devicePixelRatioF();
        // At a ratio of 1.5, a control of 240 by 136 gets a picture of 360 by 204, which wrapImage
        // is given the ratio for.
        const int w = static_cast<int>(std::lround(width() * ratio));
        const int h = static_cast<int>(std::lround(height() * ratio));
        PngImage shown;
        // If the picture cannot be created, only the background and the outline appear.
        if (w > 0 && h > 0 && shown.create(PixelFormat::Rgb, w, h, 8)) {
            fillRect(shown, {0, 0, w, h}, colourRef(background));
            drawFramePreview(shown, *mask_, *paint_);
            painter.drawImage(QPointF(0, 0), wrapImage(shown, ratio));
        }
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                         toQString(loadString(StringId::Preview)));
    }
    painter.setPen(kOutline);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the reduction its right and bottom edges would fall outside the control.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vekss
