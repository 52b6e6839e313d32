// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace vekss::artwork {

namespace {

// Draws shapes into a row-major buffer of four bytes per pixel: red, green, blue, alpha. The fill
// and stroke methods hand fillShape a bounding box and an inside test; it counts the samples that
// hit and passes the share as alpha to blend, which composites over what is there. Painting,
// grain, clearing and mirroring go to the bytes directly. Later calls cover earlier ones, and
// toPicture converts the finished buffer without changing it.
constexpr int kSamples = 4;

// Depends on nothing but position and seed, so the same call always gives the same grain. The
// unsigned products are meant to wrap.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x27D4EB2Du ^ y * 0x165667B1u ^ seed * 0x9E3779B9u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

// Projects the point onto the line and clamps t to the segment, so points past an end are measured
// to that end. For (0,0)-(10,0) and the point (13,4), t is cut from 1.3 to 1 and the distance is
// 5. A segment of no length counts as a point.
double distanceToSegment(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Clamping finds the nearest point of the rectangle shrunk by r; a point is inside when it is at
// most r away. With r = 8 and a corner at (0,0), the point (1,1) is about 9.9 from (8,8) and falls
// outside. r must not exceed half of either side, or the clamp limits cross.
bool insideRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) {
        return false;
    }
    const double cx = std::clamp(x, x0 + r, x1 - r);
    const double cy = std::clamp(y, y0 + r, y1 - r);
    return std::hypot(x - cx, y - cy) <= r;
}

} // namespace

// t = 0 gives a and t = 1 gives b; 100 to 200 at 0.25 gives 125. A t outside 0..1 extrapolates,
// and rgb() narrows without clamping, so the colours need room for the overshoot.
Colour mixColour(Colour a, Colour b, double t) {
    auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    return rgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

// All bytes start at zero, so a new canvas is fully transparent. The factors are widened before
// multiplying so that the size isn't computed in int.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height),
      rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

// Source-over compositing with straight alpha. Pixels off the canvas are dropped here, which lets
// blendMask and drawCanvas pass positions without clipping them first.
void ArtCanvas::blend(int x, int y, Colour colour, double alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) {
        return;
    }
    std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    const double da = p[3] / 255.0;
    // With alpha above zero and at most 1, oa can't be zero, so the division below is sound. Over
    // a transparent pixel the source colour comes through undiluted; 255 at alpha 0.5 over opaque
    // black gives 128.
    const double oa = alpha + da * (1 - alpha);
    auto channel = [&](std::uint8_t dst, std::uint8_t src) {
        const double value = (src * alpha + dst * da * (1 - alpha)) / oa;
        // The limits are long because lround returns long and std::clamp needs one common type.
        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    p[0] = channel(p[0], colour.r);
    p[1] = channel(p[1], colour.g);
    p[2] = channel(p[2], colour.b);
    p[3] = static_cast<std::uint8_t>(std::clamp(std::lround(oa * 255), 0L, 255L));
}

void ArtCanvas::fillShape(double x0, double y0, double x1, double y1,
                          const std::function<bool(double, double)>& inside, Colour colour,
                          double alpha) {
    // The box is widened to whole pixels and cut to the canvas; the exact fractional edges are
    // applied to each sample below.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = x + (sx + 0.5) / kSamples;
                    const double py = y + (sy + 0.5) / kSamples;
                    // The samples of a pixel lie at 0.125, 0.375, 0.625 and 0.875. With x1 = 10.5,
                    // pixel 10 keeps two of its four columns, so 8 of 16 samples hit. The
                    // half-open test keeps a sample on a shared edge from counting for both
                    // neighbours.
                    if (px >= x0 && px < x1 && py >= y0 && py < y1 && inside(px, py)) {
                        ++hits;
                    }
                }
            }
            if (hits > 0) {
                // Blended once per pixel with the summed coverage; blending each sample would
                // compound the alpha. alpha comes first, so the division is done in floating
                // point.
                blend(x, y, colour, alpha * hits / (kSamples * kSamples));
            }
        }
    }
}

void ArtCanvas::fillRect(double x0, double y0, double x1, double y1, Colour colour, double alpha) {
    // The test can accept everything because fillShape already checks samples against the exact
    // box.
    fillShape(
        x0, y0, x1, y1, [](double, double) { return true; }, colour, alpha);
}

void ArtCanvas::fillRoundRect(double x0, double y0, double x1, double y1, double radius,
                              Colour colour, double alpha) {
    fillShape(
        x0, y0, x1, y1,
        [=](double x, double y) { return insideRoundRect(x, y, x0, y0, x1, y1, radius); }, colour,
        alpha);
}

void ArtCanvas::fillEllipse(double cx, double cy, double rx, double ry, Colour colour,
                            double alpha) {
    // A zero radius makes the box empty, so the division by rx or ry is never reached.
    fillShape(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0;
        },
        colour, alpha);
}

void ArtCanvas::fillPolygon(const std::vector<Point>& points, Colour colour, double alpha) {
    // Fewer than three points enclose no area, and an empty list has no points[0] to start the
    // bounds from.
    if (points.size() < 3) {
        return;
    }
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    fillShape(
        x0, y0, x1, y1,
        [&points](double x, double y) {
            bool in = false;
            // Even-odd rule: each edge crossed to the right of the sample flips the result, so
            // concave outlines work and doubly covered areas become holes. Comparing the ends with
            // > counts a shared vertex once and skips horizontal edges, which would divide by
            // zero.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                    in = !in;
                }
            }
            return in;
        },
        colour, alpha);
}

void ArtCanvas::strokeLine(double x0, double y0, double x1, double y1, double width, Colour colour,
                           double alpha) {
    // Everything within r of the segment is filled, so the ends are round and the box has to grow
    // by r on each side.
    const double r = width / 2;
    fillShape(
        std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
        [=](double x, double y) { return distanceToSegment(x, y, x0, y0, x1, y1) <= r; }, colour,
        alpha);
}

void ArtCanvas::strokeEllipse(double cx, double cy, double rx, double ry, double width,
                              Colour colour, double alpha) {
    const double h = width / 2;
    fillShape(
        cx - rx - h, cy - ry - h, cx + rx + h, cy + ry + h,
        [=](double x, double y) {
            // The stroke straddles the outline: radius 22 and width 1.5 fill from 21.25 to 22.75.
            // The inner radii are held at 0.1 or more so that thick strokes don't divide by zero
            // or a negative number.
            const double uo = (x - cx) / (rx + h), vo = (y - cy) / (ry + h);
            const double ui = (x - cx) / std::max(0.1, rx - h),
                         vi = (y - cy) / std::max(0.1, ry - h);
            return uo * uo + vo * vo <= 1.0 && ui * ui + vi * vi >= 1.0;
        },
        colour, alpha);
}

void ArtCanvas::strokeRoundRect(double x0, double y0, double x1, double y1, double radius,
                                double width, Colour colour, double alpha) {
    // Unlike strokeEllipse, the stroke lies wholly inside the rectangle. The inner radius shrinks
    // with it, from 6 to 4 at width 2, which keeps the band even round the corners. If the inner
    // rectangle vanishes, the whole shape is filled.
    fillShape(
        x0, y0, x1, y1,
        [=](double x, double y) {
            return insideRoundRect(x, y, x0, y0, x1, y1, radius) &&
                   !insideRoundRect(x, y, x0 + width, y0 + width, x1 - width, y1 - width,
                                    std::max(0.0, radius - width));
        },
        colour, alpha);
}

void ArtCanvas::gradientRect(double x0, double y0, double x1, double y1, Colour top,
                             Colour bottom) {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height_, static_cast<int>(y1));
         ++y) {
        // Dividing by the height less one lets the last row reach the bottom colour: over rows 0
        // to 9, row 9 gives 9 / 9. The lower limit of 1 covers a single row.
        const Colour c = mixColour(top, bottom, (y - y0) / std::max(1.0, y1 - y0 - 1));
        fillRect(x0, y, x1, y + 1, c);
    }
}

void ArtCanvas::paintPixels(int x0, int y0, int x1, int y1,
                            const std::function<Colour(int, int)>& fn) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
            // fn receives canvas coordinates, not offsets from (x0, y0). The old pixel is
            // replaced, not blended.
            const Colour c = fn(x, y);
            std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
}

void ArtCanvas::grain(int x0, int y0, int x1, int y1, int amplitude, std::uint32_t seed) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
            std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
            if (p[3] == 0) {
                continue;
            }
            // An amplitude of 6 takes the hash modulo 13 and subtracts 6, giving -6 to 6. It must
            // not be negative. One delta serves all three channels, so brightness varies rather
            // than tint.
            const int delta = static_cast<int>(hash(static_cast<std::uint32_t>(x),
                                                    static_cast<std::uint32_t>(y), seed) %
                                               static_cast<std::uint32_t>(2 * amplitude + 1)) -
                              amplitude;
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<std::uint8_t>(std::clamp(p[c] + delta, 0, 255));
            }
        }
    }
}

void ArtCanvas::clearShape(double x0, double y0, double x1, double y1,
                           const std::function<bool(double, double)>& inside) {
    for (int y = std::max(0, static_cast<int>(std::floor(y0)));
         y < std::min(height_, static_cast<int>(std::ceil(y1))); ++y) {
        for (int x = std::max(0, static_cast<int>(std::floor(x0)));
             x < std::min(width_, static_cast<int>(std::ceil(x1))); ++x) {
            // One test at the pixel centre decides the whole pixel, so the cut has hard edges; a
            // stroke drawn along it afterwards gives a smooth border.
            if (inside(x + 0.5, y + 0.5)) {
                std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
                p[0] = p[1] = p[2] = p[3] = 0;
            }
        }
    }
}

void ArtCanvas::blendMask(int x, int y, const std::vector<std::uint8_t>& mask, int maskWidth,
                          int maskHeight, Colour colour) {
    for (int my = 0; my < maskHeight; ++my) {
        for (int mx = 0; mx < maskWidth; ++mx) {
            // mask has to hold at least maskWidth * maskHeight bytes; nothing here checks it.
            const std::uint8_t coverage = mask[static_cast<std::size_t>(my) * maskWidth + mx];
            if (coverage > 0) {
                blend(x + mx, y + my, colour, coverage / 255.0);
            }
        }
    }
}

void ArtCanvas::drawCanvas(const ArtCanvas& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        for (int sx = 0; sx < source.width_; ++sx) {
            const std::uint8_t* p =
                source.rgba_.data() + (static_cast<std::size_t>(sy) * source.width_ + sx) * 4;
            if (p[3] > 0) {
                // Both canvases hold straight alpha, so the source colour goes to blend as it is,
                // without being divided by its alpha.
                blend(x + sx, y + sy, rgb(p[0], p[1], p[2]), p[3] / 255.0);
            }
        }
    }
}

ArtCanvas ArtCanvas::mirrored() const {
    ArtCanvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
            // Column x lands in width - 1 - x, so in a canvas 10 wide column 0 moves to 9. The
            // four bytes move together.
            std::uint8_t* q =
                out.rgba_.data() + (static_cast<std::size_t>(y) * width_ + (width_ - 1 - x)) * 4;
            std::copy(p, p + 4, q);
        }
    }
    return out;
}

bool ArtCanvas::toPicture(RasterImage& image, bool offWhiteAndBlack) const {
    if (!image.create(PixelFormat::Rgb, width_, height_, 8)) {
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        // Rows are addressed through rowBytes() rather than width * 3, so row padding does no
        // harm.
        std::uint8_t* row = image.pixels() + static_cast<std::size_t>(y) * image.rowBytes();
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
            std::uint8_t* q = row + x * 3;
            // Alpha 127 becomes the key colour, while 128 keeps its colour at full strength, since
            // the picture has no alpha to carry the rest.
            if (p[3] < 128) {
                q[0] = 0xFF, q[1] = 0x00, q[2] = 0xFF;
                continue;
            }
            // The picture's bytes run blue, green, red, the reverse of the canvas.
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
            if (q[0] == 0xFF && q[1] == 0x00 && q[2] == 0xFF) {
                q[0] = 0xFE; // keep artwork from turning transparent
            }
            if (!offWhiteAndBlack) {
                continue;
            }
            if (q[0] == 0xFF && q[1] == 0xFF && q[2] == 0xFF) {
                q[0] = q[1] = q[2] = 0xFE;
            } else if (q[0] == 0 && q[1] == 0 && q[2] == 0) {
                q[0] = q[1] = q[2] = 0x01;
            }
        }
    }
    return true;
}

} // namespace vekss::artwork
