// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/DibCanvas.h"
#include "image/Failure.h"

#include <string>
#include <string_view>

namespace vekss {

// Writers of the export picture. Each writes through a temporary file that replaces path
// only when the whole file was written; on failure nothing is left behind and an older file at
// path is untouched. A failure carries the system's reason (errno, 0 when the system reported
// none), "<path>: <reason>" as its detail and saveFailedMessage (path) as its message; a
// canvas without a picture is a NoPicture failure.

// PNG through the picture's own PNG writer.
Failure savePng(const std::string& path, const DibCanvas& canvas);
// The JPEG quality an export uses unless told otherwise, and its range.
constexpr int kDefaultJpegQuality = 100;
constexpr int kLowestJpegQuality = 1;

// Baseline JPEG at quality (clamped to 1 ... 100) without chroma subsampling.
Failure saveJpeg(const std::string& path, const DibCanvas& canvas, int quality);
Failure saveJpeg(const std::string& path, const DibCanvas& canvas);
// Uncompressed 24-bit BMP: BITMAPFILEHEADER, BITMAPINFOHEADER, bottom-up rows.
Failure saveBmp(const std::string& path, const DibCanvas& canvas);

// What the user is told when a picture could not be saved as name: the save-failed text with
// name, then why in Japanese (for a refused name, that its extension is not one of ours; for
// any other failure, the system's reason, or the encoder's own failure when it gave none).
std::string saveFailedMessage(std::string_view name, const Failure& failure);

} // namespace vekss
