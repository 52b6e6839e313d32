// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/ColourSample.h"

#include "ui/support/CanvasBridge.h"

#include <QPainter>

namespace vekss {

// Fills a fixed patch of 32 x 20 with one colour, white until setColour gives another.
ColourSample::ColourSample(QWidget* parent) : QWidget(parent) {
    setFixedSize(32, 20);
}

void ColourSample::setColour(std::uint32_t colour) {
    if (colour != colour_) {
        colour_ = colour;
        update();
    }
}

void ColourSample::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Red is the low byte: 0x000000FF paints red.
    painter.fillRect(rect(), fromColourRef(colour_));
}

} // namespace vekss
