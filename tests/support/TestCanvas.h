// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/DibCanvas.h"
#include "png/PngImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace vekss::testing {

// A zeroed 8-bit RGB canvas of width x height over a PNG picture, as the writers are handed.
inline std::unique_ptr<DibCanvas> rgbCanvas(int width, int height) {
    auto canvas = std::make_unique<DibCanvas>();
    EXPECT_TRUE(canvas->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height));
    return canvas;
}

} // namespace vekss::testing
