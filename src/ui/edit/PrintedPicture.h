// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/PrintPlacement.h"

#include <QImage>

class QPrinter;

namespace vekss {

// Sets the page orientation to the picture's and asks for colour.
void preparePrinter(QPrinter& printer, QSize picture);

// Prints the picture on one page, centred with its aspect kept: filling the printable area
// (in whole device pixels per picture pixel where that comes close), or no finer than 300 of
// its pixels per inch. Its pixels reach the printer unchanged (a PDF holds them losslessly).
// False when the printer could not start a page.
bool printPicture(QPrinter& printer, const QImage& picture,
                  PrintScale scale = PrintScale::NoEnlarge);

} // namespace vekss
