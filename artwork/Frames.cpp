// SPDX-License-Identifier: GPL-3.0-or-later
#include "Frames.h"

#include "ArtText.h"
#include "Mascot.h"

#include <algorithm>
#include <cmath>

namespace vekss::artwork {

namespace {

// Paints the photo frames and a small corner label entirely in code. Each frame function fills a
// FrameArt: artwork around an open window for the photo, plus the box, capacity and colour for a
// comment. Some cut the window with clearShape, others leave that area unpainted. Drawing order
// matters, because later shapes cover earlier ones and a cut removes whatever was drawn there
// before. photoFrames gathers the results.
constexpr double kPi = 3.14159265358979;

// Half-open, like the boxes of ArtCanvas, so whole-number edges clear exactly the pixels from x0
// to x1 - 1.
auto rectInside(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// Uses the same corner test as ArtCanvas's rounded shapes, but with the right and bottom edges
// excluded. r must be at most half of either side.
auto roundRectInside(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) {
            return false;
        }
        const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return std::hypot(x - cx, y - cy) <= r;
    };
}

Colour woodAt(int x, int y, double hue) {
    // Bands repeat about every 14 pixels in y, and the slow waves in x make them waver like grain.
    // The boards run along x; a caller swaps the coordinates for upright ones.
    const double ring = std::sin(y * 0.45 + std::sin(x * 0.013) * 4 + std::sin(x * 0.05) * 0.8);
    const double t = 0.5 + 0.5 * ring;
    Colour light = mixColour(rgb(196, 140, 84), rgb(214, 166, 104), hue);
    Colour dark = mixColour(rgb(150, 98, 52), rgb(166, 112, 64), hue);
    // Squaring t widens the dark part of each band: the midpoint 0.5 mixes in only a quarter of
    // the light tone.
    return mixColour(dark, light, t * t);
}

void flower(ArtCanvas& c, double x, double y, double r, Colour petal) {
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart, the first pointing up because y grows downwards. They
        // reach 0.62 r + 0.48 r from the centre, so a flower of radius 10 is 11 pixels from middle
        // to tip. The centre goes on afterwards to hide where they meet.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        c.fillEllipse(x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62, r * 0.48, r * 0.48,
                      petal);
    }
    c.fillEllipse(x, y, r * 0.34, r * 0.34, rgb(250, 206, 70));
    c.fillEllipse(x - r * 0.08, y - r * 0.1, r * 0.12, r * 0.12, rgb(255, 236, 150));
}

void leaf(ArtCanvas& c, double x, double y, double length, double angle) {
    const double dx = std::cos(angle), dy = std::sin(angle);
    // A kite from the stem at (x, y) to the tip, with side points halfway along and a quarter of
    // the length off the axis. Length 16 at angle 0 gives the offsets (8, 4), (16, 0) and (8, -4).
    // The angle is in radians.
    c.fillPolygon(
        {{x, y},
         {x + dx * length * 0.5 - dy * length * 0.25, y + dy * length * 0.5 + dx * length * 0.25},
         {x + dx * length, y + dy * length},
         {x + dx * length * 0.5 + dy * length * 0.25, y + dy * length * 0.5 - dx * length * 0.25}},
        rgb(112, 176, 96));
}

void sparkle(ArtCanvas& c, double x, double y, double r, Colour colour) {
    // Long points at r alternate with inner ones at 0.22 r on both axes. The outline is concave,
    // which the even-odd fill handles.
    c.fillPolygon({{x, y - r},
                   {x + r * 0.22, y - r * 0.22},
                   {x + r, y},
                   {x + r * 0.22, y + r * 0.22},
                   {x, y + r},
                   {x - r * 0.22, y + r * 0.22},
                   {x - r, y},
                   {x - r * 0.22, y - r * 0.22}},
                  colour);
}

// A frame that takes a comment: its box, about how much fits, and the text colour.
void setCommentBox(FrameArt& f, int x, int y, int width, int height, int chars, int lines,
                   Colour text) {
    // Calling this is what lets a frame take a comment; filmFrame clears the flag and sets the
    // text colour itself instead.
    f.commentAllowed = true;
    f.boxX = x, f.boxY = y, f.boxWidth = width, f.boxHeight = height;
    f.commentChars = chars, f.commentLines = lines;
    f.text = text;
}

FrameArt woodFrame() {
    FrameArt f;
    f.name = "木のわく";
    ArtCanvas& c = f.picture;
    c.paintPixels(0, 0, kFrameWidth, kFrameHeight, [](int x, int y) {
        // Horizontal boards top and bottom, vertical boards at the sides.
        const bool side = (x < 26 || x >= kFrameWidth - 26) && y >= 20 && y < 212;
        // Swapping x and y turns the grain upright for the side boards, and the different hue sets
        // them off from the top and bottom ones.
        return side ? woodAt(y, x, 0.3) : woodAt(x, y, 0.7);
    });
    c.grain(0, 0, kFrameWidth, kFrameHeight, 6, 11);
    c.strokeRoundRect(3, 3, kFrameWidth - 3, kFrameHeight - 3, 6, 2, rgb(110, 70, 36));
    // The window has the same limits as the side boards above; change them together.
    c.clearShape(26, 20, kFrameWidth - 26, 212, rectInside(26, 20, kFrameWidth - 26, 212));
    // At width 4 this band covers 22 to 26 and 16 to 20, so it ends exactly at the window's edge.
    c.strokeRoundRect(22, 16, kFrameWidth - 22, 216, 3, 4, rgb(120, 78, 40));
    for (double x : {10.0, kFrameWidth - 10.0}) {
        for (double y : {10.0, kFrameHeight - 10.0}) {
            // A nail in each corner, with a small highlight shifted up and to the left.
            c.fillEllipse(x, y, 3.4, 3.4, rgb(96, 90, 84));
            c.fillEllipse(x - 0.8, y - 0.8, 1.4, 1.4, rgb(200, 196, 190));
        }
    }
    // A lighter plaque for the comment.
    c.fillRoundRect(70, 220, 410, 264, 8, rgb(238, 214, 170));
    c.strokeRoundRect(70, 220, 410, 264, 8, 2, rgb(140, 96, 52));
    // Inset by the outline's width of 2, so the plaque's straight borders keep their even colour.
    c.grain(72, 222, 408, 262, 3, 5);
    setCommentBox(f, 80, 224, 320, 36, 22, 2, rgb(72, 40, 18));
    return f;
}

FrameArt flowerFrame() {
    FrameArt f;
    f.name = "お花畑";
    ArtCanvas& c = f.picture;
    c.gradientRect(0, 0, kFrameWidth, kFrameHeight, rgb(255, 248, 232), rgb(252, 236, 240));
    // The window starts at 22 while the pink ring drawn next covers 18 to 21, leaving a thin line
    // of background between them.
    c.clearShape(22, 16, kFrameWidth - 22, 208, roundRectInside(22, 16, kFrameWidth - 22, 208, 26));
    c.strokeRoundRect(18, 12, kFrameWidth - 18, 212, 30, 3, rgb(240, 170, 190));
    const Colour petals[] = {rgb(246, 140, 170), rgb(255, 196, 90), rgb(150, 170, 240),
                             rgb(250, 250, 250), rgb(214, 150, 230)};
    int n = 0;
    auto bloom = [&](double x, double y, double r) {
        // The leaf reads n before the flower advances it, so both belong to the same bloom. Each
        // leaf turns 1.3 radians further and the petal colours repeat after five blooms.
        leaf(c, x, y, r * 1.6, 0.6 + n * 1.3);
        flower(c, x, y, r, petals[n++ % 5]);
    };
    for (double x = 14; x < kFrameWidth; x += 38) {
        // The radius varies from 9 to 11 with the position: x = 14 gives 11 and x = 52 gives 10.
        bloom(x, 12 + 4 * std::sin(x), 9 + (static_cast<int>(x) % 3));
    }
    for (double y = 50; y < 200; y += 40) {
        bloom(12, y, 8);
        // Set 18 lower than its partner on the left so that the two columns don't line up.
        bloom(kFrameWidth - 12, y + 18, 8);
    }
    for (double x = 24; x < kFrameWidth; x += 54) {
        // Leaves room for the comment panel from 96 to 384. The nearest blooms drawn are at 78 and
        // 402.
        if (x > 80 && x < 400) {
            continue;
        }
        bloom(x, 238 + 10 * std::sin(x * 0.7), 11);
    }
    c.fillRoundRect(96, 216, 384, 266, 14, rgb(255, 255, 255), 0.9);
    c.strokeRoundRect(96, 216, 384, 266, 14, 2, rgb(240, 170, 190));
    setCommentBox(f, 104, 222, 272, 38, 19, 2, rgb(150, 60, 96));
    return f;
}

FrameArt filmFrame() {
    FrameArt f;
    f.name = "フィルム";
    ArtCanvas& c = f.picture;
    const Colour strip = rgb(28, 26, 30);
    // The four strips surround the window and nothing is cut, so the photo shows only where the
    // canvas was transparent to begin with.
    c.fillRect(0, 0, kFrameWidth, 38, strip);
    c.fillRect(0, 234, kFrameWidth, kFrameHeight, strip);
    c.fillRect(0, 38, 12, 234, strip);
    c.fillRect(kFrameWidth - 12, 38, kFrameWidth, 234, strip);
    for (double x = 8; x < kFrameWidth; x += 24) {
        // The sprocket holes are painted in a light colour, not cleared, so the photo doesn't show
        // through them. Each is 13 wide at a spacing of 24, leaving 11 of film between.
        c.fillRoundRect(x, 9, x + 13, 27, 3, rgb(236, 232, 224));
        c.fillRoundRect(x, 245, x + 13, 263, 3, rgb(236, 232, 224));
    }
    c.fillRect(0, 30, kFrameWidth, 33, rgb(70, 62, 50));
    c.fillRect(0, 239, kFrameWidth, 242, rgb(70, 62, 50));
    drawArtText(c, "VEKSS 400", 420, 36, 10, rgb(246, 160, 60));
    drawArtText(c, "▶ 12A", 30, 226, 10, rgb(246, 160, 60));
    c.strokeRect(12, 38, kFrameWidth - 12, 234, 1, rgb(0, 0, 0));
    f.commentAllowed = false;
    f.text = rgb(246, 160, 60);
    return f;
}

FrameArt notebookFrame() {
    FrameArt f;
    f.name = "ノート";
    ArtCanvas& c = f.picture;
    c.paintPixels(0, 0, kFrameWidth, kFrameHeight, [](int x, int y) {
        Colour paper = rgb(252, 250, 240);
        // The first rule falls on row 48, since row 30 itself is excluded. The margin lines are
        // tested afterwards and so win where they cross a rule.
        if (y > 30 && (y - 30) % 18 == 0) {
            paper = rgb(170, 196, 230);
        }
        if (x == 50 || x == 52) {
            paper = rgb(236, 140, 140);
        }
        return paper;
    });
    c.grain(0, 0, kFrameWidth, kFrameHeight, 3, 17);
    // Spiral binding.
    for (double y = 14; y < kFrameHeight; y += 20) {
        c.fillEllipse(16, y, 5, 5, rgb(120, 118, 126));
        c.strokeLine(8, y - 3, 30, y + 2, 3, rgb(170, 170, 178));
    }
    // A photo taped onto the page, slightly tilted: its window is the photo.
    const double cx = 186, cy = 132, hw = 124, hh = 92, a = -0.035;
    // Takes an offset from the photo's centre in its own untilted axes. The angle of -0.035
    // radians is about 2 degrees and lifts the right side: the offset (124, 0) lands near (309.9,
    // 127.7).
    auto rotated = [&](double px, double py) {
        return Point{cx + px * std::cos(a) - py * std::sin(a),
                     cy + px * std::sin(a) + py * std::cos(a)};
    };
    std::vector<Point> border = {rotated(-hw - 6, -hh - 6), rotated(hw + 6, -hh - 6),
                                 rotated(hw + 6, hh + 6), rotated(-hw - 6, hh + 6)};
    // The border is 6 larger on every side than the window cut out next, which leaves a white rim.
    // Filling after the cut would close the window again.
    c.fillPolygon({border[0], border[1], border[2], border[3]}, rgb(250, 250, 250));
    const std::vector<Point> window = {rotated(-hw, -hh), rotated(hw, -hh), rotated(hw, hh),
                                       rotated(-hw, hh)};
    // clearShape visits only this upright box, so it has to contain the tilted corners. The tilt
    // moves them outwards by less than 5, within the margin of 10.
    c.clearShape(cx - hw - 10, cy - hh - 10, cx + hw + 10, cy + hh + 10, [&](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = 3; i < 4; j = i++) {
            // The same even-odd test as in fillPolygon, with j trailing i and starting at the last
            // corner.
            if ((window[i].y > y) != (window[j].y > y) &&
                x < (window[j].x - window[i].x) * (y - window[i].y) / (window[j].y - window[i].y) +
                        window[i].x) {
                in = !in;
            }
        }
        return in;
    });
    // Tape on two opposite corners. It goes on after the cut because it reaches slightly over the
    // photo, and the cut would have removed that part.
    for (const Point& corner : {border[0], border[2]}) {
        c.fillPolygon({{corner.x - 22, corner.y - 6},
                       {corner.x + 18, corner.y - 14},
                       {corner.x + 22, corner.y + 6},
                       {corner.x - 18, corner.y + 14}},
                      rgb(250, 236, 150), 0.85);
    }
    drawArtText(c, "きょうの一枚", 326, 18, 12, rgb(120, 120, 150));
    // The rim's right edge reaches about x = 319, so a box starting at 322 just clears it.
    setCommentBox(f, 322, 40, 146, 206, 10, 12, rgb(36, 52, 130));
    return f;
}

FrameArt postcardFrame() {
    FrameArt f;
    f.name = "ポストカード";
    ArtCanvas& c = f.picture;
    c.fillRect(0, 0, kFrameWidth, kFrameHeight, rgb(250, 247, 238));
    c.grain(0, 0, kFrameWidth, kFrameHeight, 3, 23);
    c.strokeRect(6, 6, kFrameWidth - 6, kFrameHeight - 6, 1.5, rgb(200, 80, 70));
    c.strokeRect(10, 10, kFrameWidth - 10, kFrameHeight - 10, 1.5, rgb(60, 90, 170));
    c.clearShape(22, 22, 300, 250, rectInside(22, 22, 300, 250));
    // One pixel wider than the window on each side and one pixel thick, so the line surrounds the
    // opening without covering it.
    c.strokeRect(21, 21, 301, 251, 1, rgb(180, 170, 150));
    // The stamp and the postmark.
    c.fillRect(404, 22, 458, 86, rgb(255, 255, 255));
    c.strokeRect(404, 22, 458, 86, 2, rgb(230, 120, 130));
    c.fillRect(410, 28, 452, 80, rgb(180, 220, 240));
    drawMascotFace(c, 431, 56, 26);
    // The postmark is drawn over the finished stamp: its ring reaches x = 418.75, past the stamp's
    // left edge at 404, and the alpha of 0.8 lets the stamp show through.
    c.strokeEllipse(396, 70, 22, 22, 1.5, rgb(120, 120, 130), 0.8);
    for (int i = 0; i < 3; ++i) {
        c.strokeLine(350, 62 + i * 6, 380, 62 + i * 6, 1.2, rgb(120, 120, 130), 0.8);
    }
    drawArtText(c, "POST CARD", 320, 28, 12, rgb(60, 90, 170));
    // Counts up from the bottom and gives four writing lines, at 246, 212, 178 and 144; 110 fails
    // the test.
    for (double y = 246; y > 110; y -= 34) {
        c.strokeLine(316, y, 462, y, 1, rgb(190, 182, 166));
    }
    setCommentBox(f, 316, 104, 146, 140, 10, 8, rgb(44, 44, 60));
    return f;
}

FrameArt stampFrame() {
    FrameArt f;
    f.name = "切手";
    ArtCanvas& c = f.picture;
    // Perforated edge: the paper stops at a row of round bites.
    c.fillShape(
        0, 0, kFrameWidth, kFrameHeight,
        [](double x, double y) {
            // The outer 8 pixels stay empty on every side; the paper begins at m.
            const double m = 8;
            if (x < m || y < m || x > kFrameWidth - m || y > kFrameHeight - m) {
                return false;
            }
            auto bite = [](double t, double period) {
                // Gives the distance from the middle of the 16-pixel cell that holds t: 8 gives 0
                // and 0 gives 8.
                const double phase = std::fmod(t, period) - period / 2;
                return std::fabs(phase);
            };
            const double r = 5.5;
            // At a given depth into the paper, a half circle of radius 5.5 is as wide as its half
            // chord: 5.5 at the edge and 4.4 at depth 3.3. That leaves teeth 5 wide between bites.
            // max keeps rounding from handing sqrt a negative value. The other three edges repeat
            // this with the depth measured from their own side.
            if (y < m + r && bite(x, 16) < std::sqrt(std::max(0.0, r * r - (y - m) * (y - m))))
                return false;
            if (y > kFrameHeight - m - r &&
                bite(x, 16) < std::sqrt(std::max(0.0, r * r - (kFrameHeight - m - y) *
                                                                  (kFrameHeight - m - y))))
                return false;
            if (x < m + r && bite(y, 16) < std::sqrt(std::max(0.0, r * r - (x - m) * (x - m))))
                return false;
            if (x > kFrameWidth - m - r &&
                bite(y, 16) <
                    std::sqrt(std::max(0.0, r * r - (kFrameWidth - m - x) * (kFrameWidth - m - x))))
                return false;
            return true;
        },
        rgb(252, 250, 244));
    c.fillRect(26, 22, kFrameWidth - 26, 250, rgb(96, 160, 120));
    // Cutting inside the green panel leaves a border of 12 at the sides and 10 at the top, and a
    // deep strip below for the caption.
    c.clearShape(38, 32, kFrameWidth - 38, 206, rectInside(38, 32, kFrameWidth - 38, 206));
    c.fillRoundRect(38, 212, kFrameWidth - 38, 244, 4, rgb(244, 240, 226));
    drawArtText(c, "ピルモ郵便", 44, 8 + 10, 12, rgb(60, 110, 80));
    drawArtText(c, "80", 410, 220, 20, rgb(200, 70, 60));
    // The box ends at x = 402, short of the "80" drawn at 410.
    setCommentBox(f, 46, 214, 356, 28, 24, 1, rgb(40, 90, 60));
    return f;
}

FrameArt nightFrame() {
    FrameArt f;
    f.name = "夜空";
    ArtCanvas& c = f.picture;
    c.gradientRect(0, 0, kFrameWidth, kFrameHeight, rgb(14, 22, 60), rgb(40, 40, 96));
    c.grain(0, 0, kFrameWidth, kFrameHeight, 2, 31);
    const double cx = 240, cy = 116, rx = 196, ry = 100;
    c.clearShape(cx - rx, cy - ry, cx + rx, cy + ry, [=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    });
    // Radius + 2 at width 3 covers from 0.5 to 3.5 outside the opening, so the ring hides the hard
    // cut without narrowing the window.
    c.strokeEllipse(cx, cy, rx + 2, ry + 2, 3, rgb(250, 226, 140));
    std::uint32_t seed = 7;
    for (int i = 0; i < 90; ++i) {
        // A congruential generator with a fixed start gives the same sky on every run. The low
        // bits of such a generator repeat quickly, so they are shifted out before the modulo.
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % kFrameWidth;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % kFrameHeight;
        const double u = (x - cx) / (rx + 6), v = (y - cy) / (ry + 6);
        // Drops stars over the window, its ring with a little margin, or the comment area. Both
        // coordinates are already drawn by then, so changing these limits doesn't move the stars
        // that remain.
        if (u * u + v * v <= 1 || (y > 222 && x > 70 && x < 410)) {
            continue;
        }
        // Every ninth candidate, starting with 0, becomes a sparkle; the others are dots with a
        // radius of 1, or 1.6 for odd i.
        if (i % 9 == 0) {
            sparkle(c, x, y, 5, rgb(255, 244, 180));
        } else {
            c.fillEllipse(x, y, 1 + i % 2 * 0.6, 1 + i % 2 * 0.6, rgb(240, 240, 255), 0.9);
        }
    }
    // A crescent moon in the corner.
    c.fillEllipse(444, 34, 20, 20, rgb(252, 236, 160));
    // The crescent comes from painting over part of the disc in a dark blue close to the sky.
    // Clearing it would open a hole to the photo.
    c.fillEllipse(452, 28, 17, 17, rgb(22, 30, 70));
    setCommentBox(f, 80, 228, 320, 36, 22, 2, rgb(250, 240, 200));
    return f;
}

FrameArt fenceFrame() {
    FrameArt f;
    f.name = "牧場の柵";
    ArtCanvas& c = f.picture;
    // Grass along the bottom, the fence in front of the photo.
    c.paintPixels(0, 236, kFrameWidth, kFrameHeight, [](int x, int y) {
        // The sine makes the boundary between the greens ragged. It can push t up to 0.1 past
        // either end, which these colours can take without leaving 0..255.
        return mixColour(rgb(112, 176, 80), rgb(78, 140, 60),
                         (y - 236) / 36.0 + 0.1 * std::sin(x * 0.9));
    });
    for (double x = 2; x < kFrameWidth; x += 5) {
        // Blades root at 240, inside the grass, and end between 220 and 232, so the top of the
        // lawn isn't a straight line.
        c.strokeLine(x, 240, x + 2 * std::sin(x), 226 + 6 * std::sin(x * 1.7), 1.5,
                     rgb(96, 160, 70));
    }
    for (double y : {168.0, 204.0}) {
        c.fillShape(
            0, y, kFrameWidth, y + 14, [](double, double) { return true; }, rgb(176, 124, 70));
        // A darker line along the lower edge of the rail gives it depth.
        c.strokeLine(0, y + 13, kFrameWidth, y + 13, 1.5, rgb(120, 80, 44));
    }
    for (double x = 20; x < kFrameWidth; x += 92) {
        // Drawn after the rails so that the posts stand in front of them. The tip rises 8 above
        // the shoulders at 156.
        c.fillPolygon({{x, 156}, {x + 9, 148}, {x + 18, 156}, {x + 18, 250}, {x, 250}},
                      rgb(160, 110, 62));
        c.strokeLine(x + 4, 160, x + 4, 246, 1.2, rgb(190, 140, 86));
    }
    // A sign board in the middle for the comment.
    c.fillRect(236, 196, 246, 260, rgb(130, 86, 46));
    // Covers the upper part of the board's own post, which stays visible from 244 to 260.
    c.fillRoundRect(120, 182, 362, 244, 6, rgb(232, 200, 150));
    c.strokeRoundRect(120, 182, 362, 244, 6, 3, rgb(130, 86, 46));
    c.grain(124, 186, 358, 240, 4, 41);
    setCommentBox(f, 128, 188, 226, 50, 16, 3, rgb(84, 48, 20));
    return f;
}

} // namespace

std::vector<FrameArt> photoFrames() {
    std::vector<FrameArt> frames;
    // Each function returns a complete frame of its own, so they share no state; this order is the
    // order of the result.
    frames.push_back(woodFrame());
    frames.push_back(flowerFrame());
    frames.push_back(filmFrame());
    frames.push_back(notebookFrame());
    frames.push_back(postcardFrame());
    frames.push_back(stampFrame());
    frames.push_back(nightFrame());
    frames.push_back(fenceFrame());
    return frames;
}

ArtCanvas cornerMark() {
    int textWidth = 0, textHeight = 0;
    measureArtText("ピルモツール", 11, textWidth, textHeight);
    // The text starts at 21, after the face, and 9 remain at its right, equal to the corner
    // radius: a text 66 wide gives a label of 96. Without a font the text width is 0 and a
    // 30-pixel label with just the face is left.
    const int width = textWidth + 30, height = 20;
    ArtCanvas c(width, height);
    c.fillRoundRect(0, 0, width, height, 9, rgb(255, 255, 255), 0.92);
    c.strokeRoundRect(0, 0, width, height, 9, 1.2, rgb(230, 130, 150));
    drawMascotFace(c, 11, 10, 13);
    // Only the height is centred, from the measured block: a text 12 high starts at y = 4.
    drawArtText(c, "ピルモツール", 21, (height - textHeight) / 2.0, 11, rgb(120, 70, 80));
    return c;
}

} // namespace vekss::artwork
