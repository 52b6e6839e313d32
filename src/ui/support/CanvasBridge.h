// SPDX-License-Identifier: GPL-3.0-or-later
// Where the toolkit-free drawing code meets Qt: colours, raster images as QImages, the
// program's texts, and the wait cursor.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>

namespace vekss {

class DibCanvas;
class RasterImage;

// A colour as the drawing code takes it: 0x00BBGGRR.
std::uint32_t colourRef(const QColor& colour);
QColor fromColourRef(std::uint32_t colour);

// The image's own memory seen as a QImage, without a copy: blue-green-red bytes in rows of
// the image's stride. Valid while the image lives unchanged; ratio is the image's pixels per
// logical pixel. Null for an image that is not 8-bit colour.
QImage wrapImage(const RasterImage& image, qreal ratio = 1.0);

// A canvas's pixels as an image of their own (a copy: the canvas may go away); a null image
// for an empty canvas or one that is not 8-bit colour.
QImage imageOfCanvas(const DibCanvas& canvas);

// The program's text with that string id.
QString loadText(int id);

// The wait cursor for as long as the object lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace vekss
