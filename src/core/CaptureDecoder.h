// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureRecord.h"
#include "image/RasterImage.h"

namespace vekss {

// Every caller scans the top-left 256 x 256 positions.
constexpr int kCaptureScanLimit = 256;

// Reads the hidden stream of an 8-bit Rgb picture into record; true when the picture is a
// capture. An empty or non-Rgb picture gives false and leaves the record untouched.
bool decodeCapture(CaptureRecord& record, const RasterImage& image, int columnLimit, int rowLimit);

// Clears the lowest bit of the colour bytes of the first rowBytes pixels, so that a copy of
// the picture no longer starts a stream.
void clearHiddenBits(RasterImage& image);

// Reads "(%d/%d)" at the start of text the way sscanf does; true when both numbers are there.
bool parsePartNumbers(const char* text, int& index, int& count);

} // namespace vekss
