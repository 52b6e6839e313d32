// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtText.h"

#include "image/DibCanvas.h"
#include "png/PngImage.h"
#include "text/TextFont.h"

#include <algorithm>

namespace vekss::artwork {

namespace {

// Draws text by rendering it black on white in a scratch picture, turning darkness into a coverage
// mask, and blending the wanted colour through that mask. measureArtText sets up the font the same
// way, so callers can lay out a block before drawing it.
constexpr char kFace[] = "ＭＳ ゴシック";

} // namespace

void measureArtText(const std::string& text, int pixelHeight, int& width, int& height, int weight) {
    // Cleared first, so a font that can't be created yields a size of 0 x 0.
    width = height = 0;
    if (auto font = TextFont::create(kFace, pixelHeight, weight, false)) {
        font->measure(text, width, height);
    }
}

int drawArtText(ArtCanvas& canvas, const std::string& text, double x, double y, int pixelHeight,
                Colour colour, bool centred, int weight) {
    const auto font = TextFont::create(kFace, pixelHeight, weight, false);
    if (font == nullptr) {
        return 0;
    }
    int width = 0, height = 0;
    font->measure(text, width, height);
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // Black text on white gives the coverage of every pixel.
    PngImage scratch;
    if (!scratch.create(PixelFormat::Rgb, width, height, 8)) {
        return 0;
    }
    std::fill(scratch.pixels(), scratch.pixels() + scratch.bufferSize(), 0xFF);
    font->draw(scratch, Rect{0, 0, width, height}, text, 0x00000000, true);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* p =
            scratch.pixels() + static_cast<std::size_t>(row) * scratch.rowBytes();
        for (int col = 0; col < width; ++col) {
            // Untouched white gives 0 and full black 255; a grey of 200 gives 55.
            mask[static_cast<std::size_t>(row) * width + col] =
                static_cast<std::uint8_t>(255 - p[col * 3 + 1]);
        }
    }
    // Centring a block 31 wide on x = 100 gives 84.5, which the cast cuts to 84.
    const int left = static_cast<int>(centred ? x - width / 2.0 : x);
    const int top = static_cast<int>(centred ? y - height / 2.0 : y);
    canvas.blendMask(left, top, mask, width, height, colour);
    return width;
}

} // namespace vekss::artwork
