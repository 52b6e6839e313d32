// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QPrinter;

namespace vekss {

// Sets the page orientation to the picture's and asks for colour.
void preparePrinter(QPrinter& printer, QSize picture);

// Prints the picture on one page: centred, as large as the printable area allows with its
// aspect kept, but no finer than 300 of its pixels per inch. Its pixels reach the printer
// unchanged (a PDF holds them losslessly). False when the printer could not start a page.
bool printPicture(QPrinter& printer, const QImage& picture);

} // namespace vekss
