// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/AboutLinkButton.h"

#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "text/TextDrawing.h"
#include "ui/support/CanvasBridge.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace vekss {

namespace {

// Paints the link by drawing its text into an off-screen canvas in device pixels and copying that
// onto the widget, while the preferred size comes from the widget's font.
constexpr std::uint32_t kLinkColour = 0x00FF2020u; // blue, as 0x00BBGGRR
// In logical pixels; painting multiplies it by the screen's ratio, so a ratio of 2 draws text 24
// device pixels high.
constexpr int kLinkHeight = 12;

} // namespace

AboutLinkButton::AboutLinkButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::WhatsThisCursor);
    // Tab reaches the link, but a click does not take the focus away from another control.
    setFocusPolicy(Qt::TabFocus);
}

QSize AboutLinkButton::sizeHint() const {
    // 192 × 24 dialog units of the box's font.
    const QFontMetrics metrics = fontMetrics();
    // A horizontal unit is a quarter of the average character width and a vertical one an eighth
    // of the font height. With 6 and 12 pixels both are 1.5, giving 288 by 36. Dividing by
    // floating-point numbers keeps the fractions until the final rounding.
    const double unitX = metrics.averageCharWidth() / 4.0;
    const double unitY = metrics.height() / 8.0;
    return {static_cast<int>(std::lround(192 * unitX)), static_cast<int>(std::lround(24 * unitY))};
}

void AboutLinkButton::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const int w = static_cast<int>(std::lround(width() * ratio));
    const int h = static_cast<int>(std::lround(height() * ratio));
    DibCanvas canvas;
    // Without a canvas nothing is painted for this event.
    if (!canvas.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, w, h)) {
        return;
    }
    // The button has no face of its own: the dialog's background shows around the text.
    fillRect(*canvas.image(), {0, 0, w, h}, colourRef(palette().color(QPalette::Window)));
    Rect area{0, 0, w, h};
    drawTextWithFont(canvas, area, text().toStdString(), kLinkColour, "MS Gothic",
                     static_cast<int>(std::lround(kLinkHeight * ratio)), 400, false, true);
    QPainter(this).drawImage(QPointF(0, 0), wrapImage(*canvas.image(), ratio));
}

} // namespace vekss
