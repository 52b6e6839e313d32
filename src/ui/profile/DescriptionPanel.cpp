// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/DescriptionPanel.h"

#include "ui/support/CanvasBridge.h"

#include <QPainter>
#include <QPainterPath>

namespace vekss {

// Paints a text on a rounded panel and gives the same text to assistive tools, which cannot read
// painted text.
DescriptionPanel::DescriptionPanel(const QString& text, QWidget* parent)
    : QWidget(parent), text_(text) {
    setAccessibleDescription(text_);
    setMinimumHeight(48);
}

void DescriptionPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres, keeping it sharp and
    // inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath panel;
    panel.addRoundedRect(area, 10, 10);
    painter.fillPath(panel, fromColourRef(0x00CDEFF8));
    painter.setPen(QPen(fromColourRef(0x001E4968), 1));
    painter.drawPath(panel);
    QFont font(QStringLiteral("IPAGothic"));
    // A pixel size keeps the text independent of the screen's font DPI.
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(fromColourRef(0x00040404));
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace vekss
