// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mascot.h"

#include <cmath>

namespace vekss::artwork {

namespace {

// Draws the mascot in 22 poses, plus a separate round face for use at any size. mascotCells fills
// in a Pose for each drawing, drawPose renders it into a fresh canvas, and the left-facing cells
// are mirrored copies of finished ones. The parts are placed relative to a fixed foot point, so
// the figure stays on the same ground from cell to cell. Drawing runs from back to front, with the
// feet and arms before the body and the face after it.
enum class Eyes { Open, Happy, Closed, Wide };

// The defaults describe a quiet standing figure, so a pose sets only what differs. Lengths are in
// pixels.
struct Pose {
    double bounce = 0;                    // body lifted by this many pixels
    double squash = 0;                    // 0: round; positive: wider and lower
    double leftFoot = 0, rightFoot = 0;   // forward offset of each foot
    double leftLift = 0, rightLift = 0;   // how far each foot is off the ground
    double leftArm = 0.6, rightArm = 0.6; // arm angle from hanging down, radians
    Eyes eyes = Eyes::Open;
    bool mouthOpen = false;
    bool sleepMark = false;
    bool surpriseMark = false;
    double lookAhead = 2.5; // eyes shifted towards the walking direction
};

const Colour kOutline = rgb(92, 58, 62);
const Colour kTop = rgb(246, 150, 168);
const Colour kBottom = rgb(255, 244, 226);
const Colour kCheek = rgb(255, 120, 140);
const Colour kLeaf = rgb(104, 186, 92);
const Colour kFoot = rgb(214, 112, 126);

void drawEye(ArtCanvas& c, double x, double y, Eyes eyes) {
    switch (eyes) {
    case Eyes::Open:
        c.fillEllipse(x, y, 2.6, 3.4, kOutline);
        c.fillEllipse(x + 0.9, y - 1.2, 0.9, 0.9, rgb(255, 255, 255));
        break;
    case Eyes::Wide:
        c.fillEllipse(x, y, 3.6, 4.2, rgb(255, 255, 255));
        c.strokeEllipse(x, y, 3.6, 4.2, 1.2, kOutline);
        c.fillEllipse(x, y + 0.5, 1.6, 1.8, kOutline);
        break;
    case Eyes::Happy:
        c.strokeLine(x - 3, y + 1, x, y - 2, 1.6, kOutline);
        c.strokeLine(x, y - 2, x + 3, y + 1, 1.6, kOutline);
        break;
    case Eyes::Closed:
        c.strokeLine(x - 3, y, x + 3, y, 1.6, kOutline);
        break;
    }
}

// Renders one pose. bounce moves the body, arms and face but not the feet, which rise only through
// their own lift values.
ArtCanvas drawPose(const Pose& p) {
    ArtCanvas c(kMascotCellSize, kMascotCellSize);
    const double cx = kMascotFootX;
    const double rx = 15 + p.squash * 3;
    const double ry = 17 - p.squash * 3;
    // Subtracting ry keeps the body's lower edge 5 pixels above the foot point however much it is
    // squashed. With squash 1.2 the radii become 18.6 and 13.4, and only the top drops.
    const double cy = kMascotFootY - 5 - ry - p.bounce;

    // Feet first, so the body overlaps them.
    for (int side = 0; side < 2; ++side) {
        const double offset = side == 0 ? p.leftFoot : p.rightFoot;
        const double lift = side == 0 ? p.leftLift : p.rightLift;
        const double fx = cx + (side == 0 ? -7 : 7) + offset;
        const double fy = kMascotFootY - 2.5 - lift;
        c.fillEllipse(fx, fy, 5.5, 3.2, kOutline);
        c.fillEllipse(fx, fy - 0.3, 4.4, 2.2, kFoot);
    }
    // Arms: short stubs swinging from the body's sides.
    for (int side = 0; side < 2; ++side) {
        const double angle = side == 0 ? p.leftArm : p.rightArm;
        const double sx = cx + (side == 0 ? -rx + 2 : rx - 2);
        const double sy = cy + 2;
        const double dir = side == 0 ? -1 : 1;
        // At angle 0 the arm hangs straight down, near 1.57 it points sideways, and beyond that it
        // rises: at 2.6 the hand is about 7.7 pixels above the shoulder. dir makes both arms swing
        // outwards.
        const double ex = sx + dir * 9 * std::sin(angle);
        const double ey = sy + 9 * std::cos(angle);
        // The wide dark stroke under a narrower pink one leaves an outline. The arm starts 2
        // pixels inside the body, which later covers the shoulder.
        c.strokeLine(sx, sy, ex, ey, 6.5, kOutline);
        c.strokeLine(sx, sy, ex, ey, 4.2, kTop);
    }
    // The capsule body: outline, pink cap, cream lower half.
    c.fillEllipse(cx, cy, rx + 1.6, ry + 1.6, kOutline);
    c.fillEllipse(cx, cy, rx, ry, kBottom);
    // The test accepts the whole ellipse, but the box ends at cy - 1, so only the upper half turns
    // pink.
    c.fillShape(
        cx - rx, cy - ry, cx + rx, cy - 1,
        [&](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0;
        },
        kTop);
    c.strokeLine(cx - rx + 1, cy - 1, cx + rx - 1, cy - 1, 1.2, rgb(230, 120, 140));
    c.fillEllipse(cx - 6, cy - ry * 0.55, 4, 2.5, rgb(255, 210, 220), 0.8); // shine
    // Sprout on top.
    const double top = cy - ry - 1;
    c.strokeLine(cx, top + 2, cx + 1, top - 5, 1.8, rgb(70, 130, 60));
    c.fillEllipse(cx - 3.5, top - 6, 4.5, 2.6, kLeaf);
    c.fillEllipse(cx + 4.5, top - 7, 4.5, 2.6, kLeaf);
    // Face on the cream half.
    const double ex = cx + p.lookAhead;
    const double ey = cy + 3;
    drawEye(c, ex - 6, ey, p.eyes);
    drawEye(c, ex + 6, ey, p.eyes);
    c.fillEllipse(ex - 10.5, ey + 5, 3, 1.8, kCheek, 0.7);
    c.fillEllipse(ex + 10.5, ey + 5, 3, 1.8, kCheek, 0.7);
    if (p.mouthOpen) {
        c.fillEllipse(ex, ey + 6, 2.6, 2.4, kOutline);
        c.fillEllipse(ex, ey + 7, 1.6, 1.2, rgb(240, 110, 120));
    } else {
        c.strokeLine(ex - 2.2, ey + 5, ex, ey + 6.5, 1.2, kOutline);
        c.strokeLine(ex, ey + 6.5, ex + 2.2, ey + 5, 1.2, kOutline);
    }
    if (p.sleepMark) {
        for (int i = 0; i < 2; ++i) {
            // Two letters Z of three strokes each, the second 6 pixels further right, 7 higher and
            // smaller, with a half size of 2.4 instead of 3.
            const double zx = cx + 16 + i * 6, zy = cy - ry - 2 - i * 7, s = 3.0 - i * 0.6;
            c.strokeLine(zx - s, zy - s, zx + s, zy - s, 1.3, rgb(90, 110, 200));
            c.strokeLine(zx + s, zy - s, zx - s, zy + s, 1.3, rgb(90, 110, 200));
            c.strokeLine(zx - s, zy + s, zx + s, zy + s, 1.3, rgb(90, 110, 200));
        }
    }
    if (p.surpriseMark) {
        // Placed from the body's current radii, so the mark keeps its distance when the pose
        // changes shape.
        const double mx = cx + rx + 6, my = cy - ry;
        c.strokeLine(mx, my - 6, mx, my + 2, 2.4, rgb(230, 80, 60));
        c.fillEllipse(mx, my + 6, 1.4, 1.4, rgb(230, 80, 60));
    }
    return c;
}

} // namespace

// Returns the cells in index order, which callers must keep. Cells 0 to 19 are pairs, right-facing
// then left-facing; 20 and 21 have no mirrored partner.
std::vector<ArtCanvas> mascotCells() {
    // Odd entries below 20 stay at their defaults and are never drawn.
    std::vector<Pose> right(22);
    // 0: standing.
    right[0] = Pose{};
    // 2, 4, 6, 8: a walk cycle with a small bounce.
    const double stride[4][4] = {{4, -4, 0, 2.5}, {0, 0, 1.5, 0}, {-4, 4, 2.5, 0}, {0, 0, 0, 1.5}};
    for (int f = 0; f < 4; ++f) {
        Pose p;
        p.leftFoot = stride[f][0];
        p.rightFoot = stride[f][1];
        p.leftLift = stride[f][2];
        p.rightLift = stride[f][3];
        p.bounce = (f % 2 == 1) ? 1.5 : 0;
        // The arms trade angles between the two long steps: 1.1 and 0.3 in the first, 0.3 and 1.1
        // in the third, and 0.7 for both in between.
        p.leftArm = 0.6 + (f == 0 ? 0.5 : f == 2 ? -0.3 : 0.1);
        p.rightArm = 0.6 + (f == 2 ? 0.5 : f == 0 ? -0.3 : 0.1);
        p.lookAhead = 3.5;
        right[2 + 2 * static_cast<std::size_t>(f)] = p;
    }
    // 10: crouching before the jump; 12: the happy jump.
    right[10].squash = 1.2;
    right[10].eyes = Eyes::Happy;
    right[10].leftArm = right[10].rightArm = 1.2;
    right[12].bounce = 4;
    // A negative squash stretches the body, here to radii of 14.4 and 17.6.
    right[12].squash = -0.2;
    right[12].eyes = Eyes::Happy;
    right[12].mouthOpen = true;
    right[12].leftArm = right[12].rightArm = 2.6;
    right[12].leftLift = right[12].rightLift = 1;
    // 14, 16: waving with one arm; 18: ready, looking at the viewer.
    right[14].rightArm = 2.4;
    right[14].mouthOpen = true;
    right[16].rightArm = 2.9;
    right[16].mouthOpen = true;
    right[16].eyes = Eyes::Happy;
    right[18].lookAhead = 0;
    right[18].leftArm = right[18].rightArm = 0.3;
    // 20: asleep; 21: surprised.
    right[20].eyes = Eyes::Closed;
    right[20].squash = 0.6;
    right[20].sleepMark = true;
    right[20].lookAhead = 0;
    right[21].eyes = Eyes::Wide;
    right[21].mouthOpen = true;
    right[21].surpriseMark = true;
    right[21].bounce = 2;
    right[21].leftArm = right[21].rightArm = 2.0;
    right[21].lookAhead = 0;

    std::vector<ArtCanvas> cells;
    for (int i = 0; i < 22; ++i) {
        if (i >= 20 || i % 2 == 0) {
            cells.push_back(drawPose(right[static_cast<std::size_t>(i)]));
        } else {
            // Odd cells face the other way: the even cell before, mirrored about the foot.
            cells.push_back(cells.back().mirrored());
        }
    }
    return cells;
}

// size is the diameter of the face without its outline, which adds 1 pixel all round. With size 40
// the eyes lie 7 pixels either side of the centre and 4 below it.
void drawMascotFace(ArtCanvas& c, double cx, double cy, double size) {
    const double r = size / 2;
    c.fillEllipse(cx, cy, r + 1, r + 1, kOutline);
    c.fillEllipse(cx, cy, r, r, kBottom);
    // The box stops a tenth of the radius above the centre, cutting the circle down to a pink cap
    // that leaves the eyes on the cream part.
    c.fillShape(
        cx - r, cy - r, cx + r, cy - r * 0.1,
        [&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; }, kTop);
    c.fillEllipse(cx - r * 0.35, cy + r * 0.2, r * 0.12, r * 0.16, kOutline);
    c.fillEllipse(cx + r * 0.35, cy + r * 0.2, r * 0.12, r * 0.16, kOutline);
    c.fillEllipse(cx - r * 0.62, cy + r * 0.45, r * 0.16, r * 0.1, kCheek, 0.7);
    c.fillEllipse(cx + r * 0.62, cy + r * 0.45, r * 0.16, r * 0.1, kCheek, 0.7);
}

} // namespace vekss::artwork
