// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/RasterImage.h"

#include <vector>

namespace vekss {

// Largest picture the reader accepts: per side, and in bytes of decoded pixels. Larger
// declarations are refused before anything is allocated.
constexpr int kMaxPngSide = 16384;
constexpr std::int64_t kMaxPngPixelBytes = std::int64_t{256} << 20;
// Files above this size are not read into memory at all.
constexpr std::int64_t kMaxPngFileBytes = std::int64_t{512} << 20;

// A raster image read from and written to PNG: reading through a quick path for the usual
// RGB and RGBA files and libpng for everything else, writing through PngWriter.
class PngImage : public RasterImage {
public:
    ImageResult loadFile(const std::string& path) override;
    ImageResult loadMemory(const std::uint8_t* bytes, std::size_t size) override;
    ImageResult loadStream(std::FILE* file) override;
    ImageResult saveStream(std::FILE* file) const override;
    std::size_t keptBytes() const override;
    void dropKeptBuffers() override;

private:
    // The file's bytes, kept between loads with the pixel buffer (keepBufferForReuse).
    std::vector<std::uint8_t> fileBuffer_;
};

} // namespace vekss
