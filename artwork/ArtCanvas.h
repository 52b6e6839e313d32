// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "png/PngImage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vekss::artwork {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
};

constexpr Colour rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b)};
}

Colour mixColour(Colour a, Colour b, double t);

struct Point {
    double x, y;
};

// Anti-aliased drawing on a straight-alpha RGBA picture, for the artwork generator. Shapes
// are sampled 4 x 4 per pixel. toPicture() turns it into the archives' form: an Rgb picture
// where every pixel less than half covered is the transparent magenta, so that edges never
// blend into the key colour.
class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Shape given by an inside test, clipped to [x0, x1) x [y0, y1).
    void fillShape(double x0, double y0, double x1, double y1,
                   const std::function<bool(double, double)>& inside, Colour colour,
                   double alpha = 1.0);
    void fillRect(double x0, double y0, double x1, double y1, Colour colour, double alpha = 1.0);
    void fillRoundRect(double x0, double y0, double x1, double y1, double radius, Colour colour,
                       double alpha = 1.0);
    void fillEllipse(double cx, double cy, double rx, double ry, Colour colour, double alpha = 1.0);
    void fillPolygon(const std::vector<Point>& points, Colour colour, double alpha = 1.0);
    void strokeLine(double x0, double y0, double x1, double y1, double width, Colour colour,
                    double alpha = 1.0);
    void strokeRect(double x0, double y0, double x1, double y1, double width, Colour colour,
                    double alpha = 1.0) {
        strokeRoundRect(x0, y0, x1, y1, 0, width, colour, alpha);
    }
    void strokeEllipse(double cx, double cy, double rx, double ry, double width, Colour colour,
                       double alpha = 1.0);
    void strokeRoundRect(double x0, double y0, double x1, double y1, double radius, double width,
                         Colour colour, double alpha = 1.0);
    // A vertical gradient over a rectangle, fully opaque.
    void gradientRect(double x0, double y0, double x1, double y1, Colour top, Colour bottom);
    // Paints every pixel of the rectangle opaquely with the colour fn gives for it.
    void paintPixels(int x0, int y0, int x1, int y1, const std::function<Colour(int, int)>& fn);
    // Small random variation of existing pixels (paper, wood, cloth).
    void grain(int x0, int y0, int x1, int y1, int amplitude, std::uint32_t seed);
    // Removes coverage: the area becomes transparent (a window in a frame).
    void clearShape(double x0, double y0, double x1, double y1,
                    const std::function<bool(double, double)>& inside);
    // Blends colour through a coverage mask (0..255, row-major, maskWidth wide) at (x, y).
    void blendMask(int x, int y, const std::vector<std::uint8_t>& mask, int maskWidth,
                   int maskHeight, Colour colour);
    // Copies another canvas's pixels over this one at (x, y), with alpha.
    void drawCanvas(const ArtCanvas& source, int x, int y);
    // The same canvas mirrored left to right.
    ArtCanvas mirrored() const;

    // Writes the picture into image (created Rgb at this size) with magenta where the
    // coverage is below half; opaque pixels that happen to be magenta are nudged. With
    // offWhiteAndBlack, pure white and pure black are nudged too: a written profile sheet
    // marks its white or black background transparent, and its artwork must not go with it.
    bool toPicture(RasterImage& image, bool offWhiteAndBlack = false) const;

private:
    void blend(int x, int y, Colour colour, double alpha);

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace vekss::artwork
