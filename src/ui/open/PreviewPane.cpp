// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open/PreviewPane.h"

#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "res/Strings.h"
#include "ui/support/CanvasBridge.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vekss {

namespace {

// Paints the preview button: the canvas's picture, scaled in device pixels and centred, or a label
// when there is none, with a frame around either. The scaled copy is kept between paints and made
// again when pictureChanged marks it stale or the drawn size differs. The canvas is held by plain
// pointer, so whoever sets it must keep it alive and report new pixels.
const QColor kFrame(0x20, 0x20, 0x20);

} // namespace

PreviewPane::PreviewPane(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // It takes the focus, so a screen reader comes to it: say what it is.
    setAccessibleName(loadText(StringId::Preview));
}

void PreviewPane::setCanvas(const DibCanvas* canvas) {
    canvas_ = canvas;
    pictureChanged();
}

void PreviewPane::pictureChanged() {
    scaledCurrent_ = false;
    update();
}

// With a picture of 640 x 480 in a button of 200 x 150, side is 150 and the result 150 x 112, the
// fraction cut. Both picture sides must be above 0, as one divides the other.
QSize PreviewPane::drawnSize(int pictureWidth, int pictureHeight, int buttonWidth,
                             int buttonHeight) {
    const double side = std::min(buttonWidth, buttonHeight);
    if (pictureWidth > pictureHeight) {
        return {static_cast<int>(side), static_cast<int>(side * pictureHeight / pictureWidth)};
    }
    return {static_cast<int>(side * pictureWidth / pictureHeight), static_cast<int>(side)};
}

void PreviewPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Scaled in device pixels, so that a dense screen shows every pixel of the preview.
    const int width = static_cast<int>(std::lround(this->width() * ratio));
    const int height = static_cast<int>(std::lround(this->height() * ratio));
    if (canvas_ != nullptr && canvas_->hasPicture()) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        const QSize drawn = drawnSize(canvas_->width(), canvas_->height(), width, height);
        // The size test catches a resized button or another density; new pixels of the same size
        // are noticed only through scaledCurrent_.
        if (!scaledCurrent_ || scaled_.width() != drawn.width() ||
            scaled_.height() != drawn.height()) {
            // Stays false when the size is empty (1000 x 1 with a side of 150 gives 150 x 0) or
            // init fails: then just background and frame are drawn, and the next paint tries
            // again.
            scaledCurrent_ = false;
            if (!drawn.isEmpty() && scaled_.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8,
                                                 drawn.width(), drawn.height())) {
                stretchRect(*scaled_.image(), 0, 0, drawn.width(), drawn.height(),
                            *canvas_->image(), 0, 0, canvas_->width(), canvas_->height());
                scaledCurrent_ = true;
            }
        }
        if (scaledCurrent_) {
            const QImage shown = wrapImage(*scaled_.image(), ratio);
            const int x = width / 2 - drawn.width() / 2;
            const int y = height / 2 - drawn.height() / 2;
            painter.drawImage(QPointF(x / ratio, y / ratio), shown);
        }
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, loadText(StringId::Preview));
    }
    painter.setPen(kFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vekss
