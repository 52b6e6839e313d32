// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/DibCanvas.h"

#include <string>

namespace vekss {

// Writers of the export picture. Each writes through a temporary file that replaces path
// only when the whole file was written; on failure nothing is left behind, an older file at
// path is untouched, and error says "<path>: <reason>"; errorNumber, when given, receives
// the system's reason (errno, 0 when the system reported none). False when the canvas has
// no picture.

// PNG through the picture's own PNG writer.
bool savePng(const std::string& path, const DibCanvas& canvas, std::string& error,
             int* errorNumber = nullptr);
// The JPEG quality an export uses unless told otherwise, and its range.
constexpr int kDefaultJpegQuality = 100;
constexpr int kLowestJpegQuality = 1;

// Baseline JPEG at quality (clamped to 1 ... 100) without chroma subsampling.
bool saveJpeg(const std::string& path, const DibCanvas& canvas, std::string& error,
              int* errorNumber, int quality);
bool saveJpeg(const std::string& path, const DibCanvas& canvas, std::string& error,
              int* errorNumber = nullptr);
// Uncompressed 24-bit BMP: BITMAPFILEHEADER, BITMAPINFOHEADER, bottom-up rows.
bool saveBmp(const std::string& path, const DibCanvas& canvas, std::string& error,
             int* errorNumber = nullptr);

} // namespace vekss
