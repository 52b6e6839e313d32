// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/MascotButton.h"

#include "archive/ResourceArchive.h"
#include "browser/MascotAnimation.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "res/Strings.h"
#include "ui/support/CanvasBridge.h"

#include <QImage>
#include <QPainter>

namespace vekss {

// Paints an animated figure on a push button through an off-screen canvas. Each paint fills the
// canvas with the face colour, draws the mascot's current state over it and copies the result to
// the widget. The animation is shared by reference and must outlive the button.
MascotButton::MascotButton(MascotAnimation& mascot, QWidget* parent)
    : QPushButton(loadText(StringId::MascotName), parent), mascot_(mascot) {
    setAccessibleName(loadText(StringId::MascotName));
    setAutoDefault(false);
}

void MascotButton::attachArtwork(const ResourceArchive& common) {
    mascot_.attach(common);
}

void MascotButton::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    // The canvas is kept between paints and made anew only when the button's size changes.
    if (canvas_.width() != w || canvas_.height() != h) {
        canvas_.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, w, h);
    }
    QPainter painter(this);
    // Without a picture to draw into, only the plain face is shown.
    if (!canvas_.hasPicture()) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    RasterImage& image = *canvas_.image();
    fillRect(image, {0, 0, w, h}, colourRef(palette().color(QPalette::Button)));
    // Centred across; at height 50 the integer division gives 50 - 12 = 38.
    mascot_.drawAt(canvas_, w / 2, h - h / 4);
    painter.drawImage(0, 0, wrapImage(image));
}

} // namespace vekss
