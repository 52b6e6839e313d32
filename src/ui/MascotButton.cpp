// SPDX-License-Identifier: GPL-3.0-or-later
#include "MascotButton.h"

#include "AppController.h"
#include "archive/ResourceArchive.h"
#include "browser/MascotAnimation.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"

#include <QImage>
#include <QPainter>

namespace vekss {

namespace {

// Packs the colour with red in the lowest byte and blue in the third: red 0x11, green 0x22 and
// blue 0x33 give 0x332211.
std::uint32_t colourRef(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.blue()) << 16 |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.red());
}

} // namespace

MascotButton::MascotButton(MascotAnimation& mascot, QWidget* parent)
    : QPushButton(QStringLiteral("ピルモ"), parent), mascot_(mascot) {
    setAccessibleName(QStringLiteral("ピルモ"));
    // A push button in a dialog is auto-default, so Enter could otherwise press the mascot.
    setAutoDefault(false);
}

void MascotButton::attachArtwork() {
    if (const AppController* app = AppController::instance()) {
        mascot_.attach(app->commonArchive());
        return;
    }
    ResourceArchive archive;
    if (archive.open("Common.dlz")) {
        mascot_.attach(archive);
    }
}

void MascotButton::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    // Rebuilt after a size change; other repaints reuse the same canvas.
    if (canvas_.width() != w || canvas_.height() != h) {
        canvas_.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, w, h);
    }
    QPainter painter(this);
    if (!canvas_.hasPicture()) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    RasterImage& image = *canvas_.image();
    fillRect(image, {0, 0, w, h}, colourRef(palette().color(QPalette::Button)));
    // The anchor lies at half the width and three quarters of the height: (80, 60) on a 160 x 80
    // button.
    mascot_.drawAt(canvas_, w / 2, h - h / 4);
    // The QImage borrows the canvas memory without copying it, so the canvas must stay unchanged
    // until drawImage() is done. rowBytes() gives the distance between rows, which may include
    // padding.
    const QImage shown(image.pixels(), image.width(), image.height(), image.rowBytes(),
                       QImage::Format_BGR888);
    painter.drawImage(0, 0, shown);
}

} // namespace vekss
