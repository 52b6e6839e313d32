// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/CanvasBridge.h"
#include "image/DibCanvas.h"
#include "image/RasterImage.h"
#include "res/Strings.h"
#include "ui/support/ToQString.h"

#include <QApplication>

namespace vekss {

// Carries colours, pixels and text between Qt and the toolkit-free drawing code. Red goes in the
// low byte and alpha is dropped, so red 0x11, green 0x22, blue 0x33 becomes 0x332211, and the
// reverse conversion masks the same bytes out.
std::uint32_t colourRef(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.blue()) << 16 |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.red());
}

QColor fromColourRef(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                  static_cast<int>(colour >> 16 & 0xFF));
}

QImage wrapImage(const RasterImage& image, qreal ratio) {
    if (image.isEmpty() || image.format() != PixelFormat::Rgb || image.bitsPerChannel() != 8) {
        return {};
    }
    // The stride is passed because rows may be longer than width times three bytes.
    QImage wrapped(image.pixels(), image.width(), image.height(), image.rowBytes(),
                   QImage::Format_BGR888);
    // Changes only the logical size: 728 pixels at ratio 2 cover 364 logical ones.
    wrapped.setDevicePixelRatio(ratio);
    return wrapped;
}

QImage imageOfCanvas(const DibCanvas& canvas) {
    const RasterImage* image = canvas.image();
    // The change of format is what gives the result its own pixels.
    return image != nullptr ? wrapImage(*image).convertToFormat(QImage::Format_RGB32) : QImage();
}

QString loadText(int id) {
    return toQString(loadString(id));
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace vekss
