// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureThumbnail.h"

#include "CaptureComposer.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace vekss {

bool ThumbnailPicture::copyFrom(const RasterImage& image) {
    bgr.clear();
    width = 0;
    height = 0;
    stride = 0;
    if (image.isEmpty() || image.format() != PixelFormat::Rgb || image.bitsPerChannel() != 8) {
        return false;
    }
    const auto rowSize =
        static_cast<std::size_t>(rowBytes(PixelFormat::Rgb, 8, image.width(), true));
    bgr.resize(rowSize * static_cast<std::size_t>(image.height()));
    std::memcpy(bgr.data(), image.pixels(), bgr.size());
    width = image.width();
    height = image.height();
    stride = static_cast<int>(rowSize);
    return true;
}

void fitThumbnail(int width, int height, int boxWidth, int boxHeight, int& fittedWidth,
                  int& fittedHeight) {
    fittedWidth = 0;
    fittedHeight = 0;
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) {
        return;
    }
    const double scale = std::min(
        {1.0, static_cast<double>(boxWidth) / width, static_cast<double>(boxHeight) / height});
    fittedWidth = std::clamp(static_cast<int>(std::lround(width * scale)), 1, boxWidth);
    fittedHeight = std::clamp(static_cast<int>(std::lround(height * scale)), 1, boxHeight);
}

bool makeCaptureThumbnail(const std::vector<CaptureListEntry>& entries, int group, int boxWidth,
                          int boxHeight, ThumbnailPicture& thumbnail) {
    thumbnail = ThumbnailPicture();
    DibCanvas composed;
    if (!composeGroup(entries, group, composed) || !composed.hasPicture()) {
        return false;
    }
    int width = 0;
    int height = 0;
    fitThumbnail(composed.width(), composed.height(), boxWidth, boxHeight, width, height);
    DibCanvas scaled;
    if (width <= 0 ||
        !scaled.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height)) {
        return false;
    }
    stretchRect(*scaled.image(), 0, 0, width, height, *composed.image(), 0, 0, composed.width(),
                composed.height());
    return thumbnail.copyFrom(*scaled.image());
}

} // namespace vekss
