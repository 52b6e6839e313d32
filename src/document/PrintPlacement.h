// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vekss {

// Where a picture goes on a printed page, in the printer's device pixels, measured from the
// top-left corner of the page's printable area.
struct PagePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// How large a picture prints: as large as the page allows, or no finer than 300 ppi.
enum class PrintScale { FitPage, NoEnlarge };

// The picture prints in landscape when it is wider than tall; a square one in portrait.
bool printsLandscape(int pictureWidth, int pictureHeight);

// The largest size that fits the printable area with the picture's aspect kept, centred,
// but never larger than 300 picture pixels per inch at the printer's resolution (dpi): a
// small picture prints sharp at its natural size instead of as a page of blocks. Nothing
// (all zero) for an empty picture, an empty area or an unknown resolution.
PagePlacement placeOnPage(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight,
                          int dpi);
// The same by scale. FitPage: the largest size that fits the area with the aspect kept; a
// picture smaller than the area is enlarged by a whole number of device pixels per picture
// pixel, so that its edges stay sharp, when that gives at least 90 % of the exact fit; else,
// and for a larger picture, it takes the exact fit.
PagePlacement placeOnPage(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight,
                          int dpi, PrintScale scale);

} // namespace vekss
