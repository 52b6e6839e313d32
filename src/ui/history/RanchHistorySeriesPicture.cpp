// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/RanchHistorySeriesPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace vekss {

namespace {

using Marker = HistorySeriesStyle::Marker;

// With turn 0 the first corner lies straight above centre and the rest follow clockwise, as y
// grows downwards: four corners give top, right, bottom, left. The polygon stays open; markerPath
// closes it.
QPolygonF regular(int corners, qreal radius, qreal turn, QPointF centre) {
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        const qreal angle = turn + 2 * std::numbers::pi * i / corners;
        polygon << centre + QPointF(std::sin(angle), -std::cos(angle)) * radius;
    }
    return polygon;
}

QPainterPath markerPath(Marker marker, QRectF box) {
    const QPointF c = box.center();
    const qreal r = box.width() / 2;
    QPainterPath path;
    switch (marker) {
    case Marker::Circle:
        path.addEllipse(c, r * 0.85, r * 0.85);
        break;
    case Marker::Square:
        path.addRect(QRectF(c - QPointF(r, r) * 0.75, c + QPointF(r, r) * 0.75));
        break;
    case Marker::Diamond:
        path.addPolygon(regular(4, r, 0, c));
        break;
    case Marker::TriangleUp:
        // With its tip at -r the triangle's base is only at r/2; moving it down spans -0.85r to
        // 0.65r, nearer the middle of the box.
        path.addPolygon(regular(3, r, 0, c + QPointF(0, r * 0.15)));
        break;
    case Marker::TriangleDown:
        path.addPolygon(regular(3, r, std::numbers::pi, c - QPointF(0, r * 0.15)));
        break;
    case Marker::Plus:
    case Marker::Cross: {
        // A thick cross made of two bars; turned by 45° for the diagonal one.
        const qreal w = r * 0.36;
        QPainterPath bars;
        bars.addRect(QRectF(-r, -w, 2 * r, 2 * w));
        bars.addRect(QRectF(-w, -r, 2 * w, 2 * r));
        // Merges the bars into one outline. As two rectangles, the default odd-even fill would
        // leave a hole where they overlap, and the pen would draw their inner edges.
        bars = bars.simplified();
        QTransform place;
        place.translate(c.x(), c.y());
        if (marker == Marker::Cross) {
            // Points are turned first and moved afterwards, so the cross turns about its own
            // centre.
            place.rotate(45);
        }
        path = place.map(bars);
        break;
    }
    case Marker::Star: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const qreal angle = std::numbers::pi * i / 5;
            // Even points use the outer radius and odd ones the inner, 36° apart, starting with a
            // tip at the top.
            const qreal radius = i % 2 == 0 ? r : r * 0.45;
            star << c + QPointF(std::sin(angle), -std::cos(angle)) * radius;
        }
        path.addPolygon(star);
        break;
    }
    }
    // Polygons are added open, so without this the outline would miss its last side.
    path.closeSubpath();
    return path;
}

} // namespace

QPen seriesPen(const HistorySeriesStyle& style) {
    QPen pen(QColor::fromRgb(style.rgb));
    pen.setWidthF(2);
    switch (style.dash) {
    case HistorySeriesStyle::Dash::Solid:
        pen.setStyle(Qt::SolidLine);
        break;
    case HistorySeriesStyle::Dash::Dashes:
        pen.setStyle(Qt::DashLine);
        break;
    case HistorySeriesStyle::Dash::Dots:
        pen.setStyle(Qt::DotLine);
        break;
    case HistorySeriesStyle::Dash::DashDots:
        pen.setStyle(Qt::DashDotLine);
        break;
    }
    return pen;
}

QImage seriesMarker(const HistorySeriesStyle& style, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal outline = std::max(1.0, size / 10.0);
    // Half of the pen's width falls outside the path, and the inset keeps it inside the image:
    // size 20 gives an outline of 2 and a box 16 wide.
    const QRectF box = QRectF(image.rect()).adjusted(outline, outline, -outline, -outline);
    painter.setPen(QPen(Qt::white, outline));
    painter.setBrush(QColor::fromRgb(style.rgb));
    painter.drawPath(markerPath(style.marker, box));
    return image;
}

QIcon seriesIcon(const HistorySeriesStyle* style, QSize size, qreal devicePixelRatio) {
    // Allocated in device pixels but drawn in logical ones: 32 by 16 at ratio 2 makes 64 by 32
    // pixels, with the line at y 8 and a 32-pixel marker fitted into a 16-wide square from x 8.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    if (style != nullptr) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal middle = size.height() / 2.0;
        painter.setPen(seriesPen(*style));
        painter.drawLine(QPointF(0, middle), QPointF(size.width(), middle));
        const int marker = size.height();
        painter.drawImage(QRectF((size.width() - marker) / 2.0, 0, marker, marker),
                          seriesMarker(*style, static_cast<int>(marker * devicePixelRatio)));
    }
    return QIcon(pixmap);
}

} // namespace vekss
