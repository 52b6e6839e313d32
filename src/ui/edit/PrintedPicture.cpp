// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/PrintedPicture.h"

#include "document/PrintPlacement.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace vekss {

// Puts one picture on one page. preparePrinter() belongs first, because printPicture() places the
// picture by the printer's page size and resolution, and the orientation decides which side is the
// width.
void preparePrinter(QPrinter& printer, QSize picture) {
    printer.setPageOrientation(printsLandscape(picture.width(), picture.height())
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setColorMode(QPrinter::Color);
}

bool printPicture(QPrinter& printer, const QImage& picture, PrintScale scale) {
    const PagePlacement place = placeOnPage(picture.width(), picture.height(), printer.width(),
                                            printer.height(), printer.resolution(), scale);
    QPainter painter;
    // The width is tested first, so a picture without a place on the page starts no print job.
    if (place.width <= 0 || !painter.begin(&printer)) {
        return false;
    }
    // Without this hint a PDF would hold the photo as a JPEG of it.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRect(place.x, place.y, place.width, place.height), picture);
    // Ending the painter finishes the page.
    return painter.end();
}

} // namespace vekss
