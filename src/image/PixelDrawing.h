// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RasterImage.h"
#include "Rect.h"

#include <cstdint>

namespace vekss {

// The drawing layer on a picture's own memory. Every operation works on Rgb and Rgba
// pictures of 8 bits per channel, ignores anything else, and clips to both pictures for any
// rectangle and any offset, negative ones included. Colours have the key-colour layout
// 0x00BBGGRR; their top byte is ignored.

enum class RasterOp {
    Copy, // SRCCOPY
    And,  // SRCAND
    Or,   // SRCPAINT
};

// Paints the rectangle in one colour (alpha of an Rgba picture is left alone).
void fillRect(RasterImage& image, const Rect& rect, std::uint32_t colour);

// Paints a frame of the given thickness just inside the rectangle.
void frameRect(RasterImage& image, const Rect& rect, std::uint32_t colour, int thickness = 1);

// Copies a w x h area 1:1, combining it with the destination by op. Between Rgb and Rgba,
// the colour channels are combined and the alpha follows the plain blit (copied from an Rgba
// source, 0 from an Rgb one).
void copyRect(RasterImage& dst, int dx, int dy, const RasterImage& src, int sx, int sy, int w,
              int h, RasterOp op = RasterOp::Copy);

// Resamples the source rectangle to the destination rectangle by exact area average: each
// destination pixel is the coverage-weighted mean of the source area it covers, also when
// enlarging. A source rectangle reaching outside the source picture is cut to it and the
// destination rectangle shrinks in proportion. Results are within one level of the exact
// mean; a uniform area stays exactly uniform.
void stretchRect(RasterImage& dst, int dx, int dy, int dw, int dh, const RasterImage& src, int sx,
                 int sy, int sw, int sh);
// The area average uses AVX2 where the processor has it; true keeps it to the baseline passes
// (for tests, which compare both).
void useGenericAreaAverage(bool only);

// Blends a w x h area 1:1 over the destination as AlphaBlend does: with a constant alpha
// only, dst = src * a + dst * (1 - a); with per-pixel alpha the Rgba source is taken as
// premultiplied and dst = src * a + dst * (1 - srcAlpha * a), a = constantAlpha / 255.
void alphaBlend(RasterImage& dst, int dx, int dy, const RasterImage& src, int sx, int sy, int w,
                int h, std::uint8_t constantAlpha, bool perPixelAlpha);

// Blends one colour through an 8-bit coverage mask (one byte per pixel, pitch bytes per row)
// whose top-left lies at (x, y); only pixels inside clip are touched. Text uses it.
void blendCoverage(RasterImage& dst, int x, int y, const std::uint8_t* coverage, int width,
                   int height, int pitch, std::uint32_t colour, const Rect& clip);

} // namespace vekss
