// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindIcons.h"

#include <array>
#include <cmath>

namespace vekss::artwork {

namespace {

// Paints small pictures of animals, dogs and crops on a caller's canvas, built from ellipses,
// lines and polygons. drawKindIcon picks the route: an animal or dog index selects a Look row,
// which drawAnimal turns into a head, while drawCrop has a separate drawing for each crop index.
// Distances are fractions of a radius r derived from the requested size, so a picture scales as a
// whole, apart from line widths given as fixed numbers. Later shapes cover earlier ones, so the
// order of the calls is part of each drawing. Nothing is kept between calls but the constant
// tables.
enum class Ears { Round, Long, Pointed, Floppy, Tiny, None };
// A Look holds a single extra, so two features cannot be combined in one row. Birds react only to
// Comb and Mask, and Comb has no effect on the other animals.
enum class Extra { None, Horns, Tusks, Snout, Mask, Wool, Spots, Beard, Comb, Whiskers, Saddle };

// Rows are filled by position, so a field inserted in the middle shifts the meaning of the values
// after it. For birds, ears and inner are ignored, because drawAnimal returns before it reaches
// drawEars; beak is read for birds alone.
struct Look {
    Colour fur;
    Colour inner;
    Ears ears;
    Extra extra = Extra::None;
    Colour extraColour = rgb(0, 0, 0);
    bool bird = false;
    Colour beak = rgb(250, 170, 60);
};

const Colour kInk = rgb(60, 40, 36);

// The position in the table is the index passed to drawKindIcon, so reordering rows changes which
// picture a kind gets. The array size is fixed at 19: an extra row fails to compile, but a missing
// one silently leaves a default Look at the end.
const std::array<Look, 19> kAnimals = {{
    {rgb(176, 124, 78), rgb(230, 180, 140), Ears::Round},                                // marmot
    {rgb(248, 246, 240), rgb(250, 180, 190), Ears::Long},                                // rabbit
    {rgb(250, 250, 246), rgb(0, 0, 0), Ears::None, Extra::Comb, rgb(230, 60, 60), true}, // chicken
    {rgb(252, 252, 250), rgb(0, 0, 0), Ears::None, Extra::None, rgb(0, 0, 0), true,
     rgb(250, 150, 40)}, // duck
    {rgb(222, 222, 226), rgb(0, 0, 0), Ears::None, Extra::None, rgb(0, 0, 0), true,
     rgb(240, 120, 50)}, // goose
    {rgb(244, 242, 232), rgb(230, 200, 190), Ears::Floppy, Extra::Horns,
     rgb(200, 180, 140)},                                                                   // goat
    {rgb(110, 78, 54), rgb(150, 110, 80), Ears::Pointed, Extra::Tusks, rgb(250, 248, 236)}, // boar
    {rgb(70, 60, 60), rgb(120, 100, 100), Ears::Floppy, Extra::Wool, rgb(250, 248, 238)},   // sheep
    {rgb(226, 204, 164), rgb(200, 170, 130), Ears::Long},                                   // llama
    {rgb(90, 66, 50), rgb(130, 100, 80), Ears::Floppy, Extra::Horns, rgb(236, 226, 200)},   // yak
    {rgb(150, 150, 156), rgb(200, 190, 190), Ears::Long},                             // donkey
    {rgb(160, 160, 164), rgb(80, 80, 84), Ears::Round, Extra::Mask, rgb(50, 48, 52)}, // raccoon
    {rgb(240, 226, 196), rgb(200, 170, 140), Ears::Round, Extra::Mask, rgb(150, 110, 80)}, // ferret
    {rgb(210, 170, 110), rgb(240, 200, 170), Ears::Pointed, Extra::Whiskers,
     rgb(120, 80, 40)},                                                                     // lynx
    {rgb(250, 180, 190), rgb(240, 140, 160), Ears::Tiny, Extra::Snout, rgb(240, 140, 160)}, // pig
    {rgb(246, 236, 214), rgb(220, 200, 170), Ears::Long, Extra::Wool, rgb(252, 248, 236)}, // alpaca
    {rgb(250, 250, 250), rgb(240, 180, 180), Ears::Floppy, Extra::Spots, rgb(40, 40, 44)}, // cow
    {rgb(252, 252, 252), rgb(250, 190, 200), Ears::Long, Extra::Wool, rgb(255, 255, 255)}, // angora
    {rgb(150, 120, 90), rgb(0, 0, 0), Ears::None, Extra::Mask, rgb(70, 60, 50), true,
     rgb(60, 60, 60)}, // spot-billed duck
}};

// Indexed like kAnimals, with its own numbering from 0. The last row, index 12, is a cat and goes
// through the same drawing code as the dogs.
const std::array<Look, 13> kDogs = {{
    {rgb(246, 244, 236), rgb(220, 200, 190), Ears::Tiny, Extra::Beard,
     rgb(230, 226, 214)}, // terrier
    {rgb(226, 190, 130), rgb(140, 96, 60), Ears::Floppy, Extra::Saddle,
     rgb(250, 246, 236)},                                  // basset
    {rgb(176, 96, 50), rgb(130, 70, 36), Ears::Floppy},    // dachshund
    {rgb(190, 190, 196), rgb(230, 220, 220), Ears::Tiny},  // whippet
    {rgb(236, 196, 120), rgb(210, 160, 90), Ears::Floppy}, // retriever
    {rgb(224, 150, 80), rgb(250, 240, 226), Ears::Pointed, Extra::Saddle,
     rgb(252, 248, 240)},                                                               // shiba
    {rgb(216, 180, 130), rgb(120, 96, 80), Ears::Floppy, Extra::Mask, rgb(70, 56, 50)}, // mastiff
    {rgb(232, 150, 70), rgb(250, 230, 210), Ears::Pointed, Extra::Saddle,
     rgb(252, 250, 246)}, // corgi
    {rgb(190, 120, 60), rgb(250, 240, 226), Ears::Tiny, Extra::Saddle,
     rgb(252, 250, 246)},                                                              // sheltie
    {rgb(200, 150, 90), rgb(60, 50, 46), Ears::Pointed, Extra::Mask, rgb(70, 56, 46)}, // shepherd
    {rgb(250, 248, 244), rgb(140, 80, 50), Ears::Floppy, Extra::Spots, rgb(140, 80, 50)}, // pointer
    {rgb(246, 240, 230), rgb(60, 50, 44), Ears::Floppy, Extra::Saddle,
     rgb(200, 140, 80)}, // poitevin
    {rgb(160, 160, 170), rgb(240, 180, 190), Ears::Pointed, Extra::Whiskers,
     rgb(90, 90, 100)}, // cat
}};

// Draws both ears around a head centred at (cx, cy) with radius r. It has to run before the head
// is filled, since the ears reach inside the head's outline and rely on being partly covered.
void drawEars(ArtCanvas& c, const Look& look, double cx, double cy, double r) {
    for (int side = -1; side <= 1; side += 2) {
        // side is -1 for the left ear and 1 for the right, which mirrors the offset: with r = 50
        // the ears are centred 31 pixels either side of cx.
        const double x = cx + side * r * 0.62;
        switch (look.ears) {
        case Ears::Round:
            c.fillEllipse(x, cy - r * 0.78, r * 0.3, r * 0.3, look.fur);
            c.fillEllipse(x, cy - r * 0.78, r * 0.16, r * 0.16, look.inner);
            break;
        case Ears::Long:
            // The weighted mean pulls the ear towards the middle, from 0.62 r to 0.372 r off
            // centre, so long ears stand close together.
            c.fillEllipse(x * 0.6 + cx * 0.4, cy - r * 1.15, r * 0.22, r * 0.62, look.fur);
            c.fillEllipse(x * 0.6 + cx * 0.4, cy - r * 1.1, r * 0.1, r * 0.45, look.inner);
            break;
        case Ears::Pointed:
            // Multiplying the x offsets by side turns the triangle round for the other ear, so the
            // tip leans outwards on both sides. The smaller inner triangle follows the same
            // pattern.
            c.fillPolygon({{x - side * r * 0.38, cy - r * 0.6},
                           {x + side * r * 0.2, cy - r * 1.25},
                           {x + side * r * 0.38, cy - r * 0.35}},
                          look.fur);
            c.fillPolygon({{x - side * r * 0.2, cy - r * 0.62},
                           {x + side * r * 0.14, cy - r * 1.05},
                           {x + side * r * 0.24, cy - r * 0.5}},
                          look.inner);
            break;
        case Ears::Floppy:
            // Spans 0.68 r to 1.16 r from the centre, so the head later hides the inner part and a
            // hanging strip shows at the side. Only the inner colour is used, which lets the ear
            // differ from the fur.
            c.fillEllipse(cx + side * r * 0.92, cy - r * 0.05, r * 0.24, r * 0.5, look.inner);
            break;
        case Ears::Tiny:
            c.fillPolygon({{x - r * 0.2, cy - r * 0.7},
                           {x + side * r * 0.15, cy - r * 1.02},
                           {x + r * 0.25, cy - r * 0.66}},
                          look.inner);
            break;
        case Ears::None:
            break;
        }
    }
}

// Builds a head from back to front: horns, ears and wool behind it, then the head itself, then
// markings, eyes, nose and the remaining extras. Moving a step changes what is hidden.
void drawAnimal(ArtCanvas& c, const Look& look, double cx, double cy, double size) {
    const double r = size * 0.36;
    // Shifts the head down to leave more room above for ears and horns. At size 100, r is 36 and
    // the shift about 6.5 pixels.
    cy += r * 0.18;
    // Birds take a complete path of their own and return early, so they get no ears, nose or pink
    // cheeks.
    if (look.bird) {
        c.fillEllipse(cx, cy, r * 1.05, r, look.fur);
        c.strokeEllipse(cx, cy, r * 1.05, r, 1.2, kInk, 0.6);
        if (look.extra == Extra::Comb) {
            // Three overlapping lobes centred on the top edge of the body, at -0.25 r, 0 and 0.25
            // r.
            for (int i = -1; i <= 1; ++i) {
                c.fillEllipse(cx + i * r * 0.25, cy - r * 1.0, r * 0.18, r * 0.24,
                              look.extraColour);
            }
        }
        if (look.extra == Extra::Mask) {
            // A bar across the face at eye height. The eyes come afterwards and are taller than
            // the bar, so they stay visible above and below it.
            c.fillRect(cx - r * 0.9, cy - r * 0.2, cx + r * 0.9, cy - r * 0.08, look.extraColour,
                       0.7);
        }
        c.fillEllipse(cx - r * 0.38, cy - r * 0.15, r * 0.12, r * 0.14, kInk);
        c.fillEllipse(cx + r * 0.38, cy - r * 0.15, r * 0.12, r * 0.14, kInk);
        c.fillEllipse(cx, cy + r * 0.25, r * 0.36, r * 0.2, look.beak);
        c.strokeLine(cx - r * 0.3, cy + r * 0.25, cx + r * 0.3, cy + r * 0.25, 0.8, kInk, 0.5);
        return;
    }
    // The horns start at 0.7 r above the centre, inside the head, so the head covers their roots
    // and they seem to grow from behind it.
    if (look.extra == Extra::Horns) {
        for (int side = -1; side <= 1; side += 2) {
            c.strokeLine(cx + side * r * 0.35, cy - r * 0.7, cx + side * r * 0.8, cy - r * 1.2,
                         r * 0.2, look.extraColour);
        }
    }
    drawEars(c, look, cx, cy, r);
    if (look.extra == Extra::Wool) {
        for (int i = 0; i < 7; ++i) {
            // The angles run from 1.05 to 1.95 times pi in steps of 27 degrees. With y growing
            // downwards the sine is negative there, so the seven tufts form an arc over the top of
            // the head.
            const double a = 3.14159 * (1.05 + i * 0.15);
            c.fillEllipse(cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85, r * 0.34,
                          r * 0.34, look.extraColour);
        }
    }
    c.fillEllipse(cx, cy, r, r * 0.92, look.fur);
    c.strokeEllipse(cx, cy, r, r * 0.92, 1.2, kInk, 0.55);
    if (look.extra == Extra::Wool) {
        // The second half of the wool: the tufts lie behind the head, and this fringe must come
        // after the fill to lie across the forehead.
        c.fillEllipse(cx, cy - r * 0.72, r * 0.6, r * 0.3, look.extraColour);
    }
    // The patches share their centres with the eyes and are larger, so each eye ends up ringed by
    // the mask colour.
    if (look.extra == Extra::Mask) {
        c.fillEllipse(cx - r * 0.38, cy - r * 0.08, r * 0.3, r * 0.22, look.extraColour);
        c.fillEllipse(cx + r * 0.38, cy - r * 0.08, r * 0.3, r * 0.22, look.extraColour);
    }
    if (look.extra == Extra::Spots) {
        c.fillEllipse(cx + r * 0.45, cy - r * 0.45, r * 0.3, r * 0.24, look.extraColour);
        c.fillEllipse(cx - r * 0.55, cy + r * 0.25, r * 0.2, r * 0.18, look.extraColour);
    }
    if (look.extra == Extra::Saddle) {
        // Colours the lower face as a muzzle, from 0.1 r above the centre to 0.8 r below. It is
        // painted before the nose and mouth so that they show on it.
        c.fillEllipse(cx, cy + r * 0.35, r * 0.55, r * 0.45, look.extraColour);
    }
    // Dark eyes would be lost on a dark mask, so masked heads get nearly white ones. Masked birds
    // keep dark eyes because they never reach this line.
    const Colour eye = look.extra == Extra::Mask ? rgb(250, 250, 250) : kInk;
    c.fillEllipse(cx - r * 0.38, cy - r * 0.08, r * 0.11, r * 0.13, eye);
    c.fillEllipse(cx + r * 0.38, cy - r * 0.08, r * 0.11, r * 0.13, eye);
    // A snout with two nostrils replaces the usual nose and the two strokes of the mouth.
    if (look.extra == Extra::Snout) {
        c.fillEllipse(cx, cy + r * 0.32, r * 0.34, r * 0.24, look.extraColour);
        c.fillEllipse(cx - r * 0.12, cy + r * 0.32, r * 0.06, r * 0.09, kInk);
        c.fillEllipse(cx + r * 0.12, cy + r * 0.32, r * 0.06, r * 0.09, kInk);
    } else {
        c.fillEllipse(cx, cy + r * 0.24, r * 0.13, r * 0.09, kInk);
        c.strokeLine(cx, cy + r * 0.3, cx - r * 0.14, cy + r * 0.45, 1, kInk, 0.7);
        c.strokeLine(cx, cy + r * 0.3, cx + r * 0.14, cy + r * 0.45, 1, kInk, 0.7);
    }
    if (look.extra == Extra::Tusks) {
        // The base is at 0.4 r below the centre and the point at 0.1 r below, so the tusk points
        // upwards. The second polygon mirrors it.
        c.fillPolygon({{cx - r * 0.3, cy + r * 0.4},
                       {cx - r * 0.22, cy + r * 0.4},
                       {cx - r * 0.34, cy + r * 0.1}},
                      look.extraColour);
        c.fillPolygon({{cx + r * 0.3, cy + r * 0.4},
                       {cx + r * 0.22, cy + r * 0.4},
                       {cx + r * 0.34, cy + r * 0.1}},
                      look.extraColour);
    }
    if (look.extra == Extra::Beard) {
        // Reaches 0.95 r below the centre, slightly past the chin at 0.92 r.
        c.fillEllipse(cx, cy + r * 0.7, r * 0.3, r * 0.25, look.extraColour);
    }
    if (look.extra == Extra::Whiskers) {
        for (int side = -1; side <= 1; side += 2) {
            for (int i = -1; i <= 1; ++i) {
                // Three whiskers a side fan out from one point: their ends lie 0.10 r, 0.22 r and
                // 0.34 r below the centre, just beyond the edge of the head.
                c.strokeLine(cx + side * r * 0.3, cy + r * 0.3, cx + side * r * 1.05,
                             cy + r * (0.22 + i * 0.12), 0.8, look.extraColour, 0.8);
            }
        }
    }
    c.fillEllipse(cx - r * 0.62, cy + r * 0.3, r * 0.14, r * 0.08, rgb(250, 140, 150), 0.5);
    c.fillEllipse(cx + r * 0.62, cy + r * 0.3, r * 0.14, r * 0.08, rgb(250, 140, 150), 0.5);
}

// Draws three upright leaves whose lower ends dip 0.07 r below top. Callers draw the root
// afterwards, which covers the join.
void drawLeaves(ArtCanvas& c, double cx, double top, double r, Colour green) {
    for (int i = -1; i <= 1; ++i) {
        c.fillEllipse(cx + i * r * 0.35, top - r * 0.35, r * 0.16, r * 0.42, green);
    }
}

// Draws one crop per index. The numbering is fixed by the cases, and an index without a case,
// negative ones included, gets the rape blossoms.
void drawCrop(ArtCanvas& c, int index, double cx, double cy, double size) {
    const double r = size * 0.34;
    const Colour green = rgb(90, 170, 80);
    switch (index) {
    case 0: // turnip
        drawLeaves(c, cx, cy - r * 0.5, r, green);
        c.fillEllipse(cx, cy + r * 0.2, r * 0.8, r * 0.7, rgb(248, 246, 250));
        // A purple shoulder near the top of the white root, narrower than the root so it stays
        // within its sides.
        c.fillEllipse(cx, cy - r * 0.25, r * 0.6, r * 0.25, rgb(200, 150, 220), 0.8);
        c.strokeLine(cx, cy + r * 0.85, cx, cy + r * 1.15, 1.2, rgb(200, 200, 200));
        break;
    case 1: // radish
        drawLeaves(c, cx, cy - r * 0.7, r, green);
        c.fillEllipse(cx, cy + r * 0.25, r * 0.34, r * 0.95, rgb(250, 250, 246));
        c.strokeEllipse(cx, cy + r * 0.25, r * 0.34, r * 0.95, 0.8, rgb(180, 180, 170));
        break;
    case 2: // cabbage
        c.fillEllipse(cx, cy, r * 0.95, r * 0.85, rgb(150, 206, 110));
        c.fillEllipse(cx, cy - r * 0.05, r * 0.6, r * 0.55, rgb(196, 232, 150));
        c.strokeLine(cx, cy - r * 0.5, cx, cy + r * 0.6, 1.2, rgb(120, 180, 90));
        break;
    case 3: // buckwheat: clusters of white flowers, each rimmed in pink, on a red stem
        c.strokeLine(cx, cy + r, cx, cy - r * 0.3, 1.8, rgb(190, 90, 80));
        c.fillEllipse(cx - r * 0.45, cy + r * 0.45, r * 0.36, r * 0.2, green);
        c.fillEllipse(cx + r * 0.45, cy + r * 0.2, r * 0.36, r * 0.2, green);
        for (int i = 0; i < 6; ++i) {
            // i % 3 gives the column and i / 3 the row, so the six flowers form two rows of three.
            // Flower 4 is in the middle column of the upper row, at 0.75 r above the centre.
            const double fx = cx + (i % 3 - 1) * r * 0.4;
            const int flowerRow = i / 3;
            const double fy = cy - r * (0.35 + flowerRow * 0.4);
            c.fillEllipse(fx, fy, r * 0.24, r * 0.24, rgb(252, 250, 250));
            c.strokeEllipse(fx, fy, r * 0.24, r * 0.24, 1, rgb(214, 120, 140));
            c.fillEllipse(fx, fy, r * 0.07, r * 0.07, rgb(230, 170, 60));
        }
        break;
    case 4: // wheat
        c.strokeLine(cx, cy + r, cx, cy - r * 0.8, 1.6, rgb(200, 160, 60));
        for (int i = 0; i < 4; ++i) {
            // Grains go down both sides of the stalk in steps of 0.35 r. The right-hand ones sit
            // 0.15 r lower than the left, so the ear looks staggered.
            c.fillEllipse(cx - r * 0.2, cy - r * (0.7 - i * 0.35), r * 0.18, r * 0.28,
                          rgb(234, 190, 80));
            c.fillEllipse(cx + r * 0.2, cy - r * (0.55 - i * 0.35), r * 0.18, r * 0.28,
                          rgb(234, 190, 80));
        }
        break;
    case 5: // tomato
        c.fillEllipse(cx, cy + r * 0.1, r * 0.9, r * 0.8, rgb(230, 60, 50));
        c.fillEllipse(cx - r * 0.35, cy - r * 0.2, r * 0.2, r * 0.14, rgb(255, 150, 140));
        // The leafy cap must follow the fruit, because its lower points lie over the tomato's top.
        c.fillPolygon({{cx - r * 0.4, cy - r * 0.6},
                       {cx, cy - r * 0.45},
                       {cx + r * 0.4, cy - r * 0.6},
                       {cx + r * 0.1, cy - r * 0.75},
                       {cx, cy - r * 1.0},
                       {cx - r * 0.1, cy - r * 0.75}},
                      green);
        break;
    case 6: // grapes
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i <= 3 - row; ++i) {
                // Rows hold 4, 3, 2 and 1 grapes. Dividing by 2.0 keeps the half steps that centre
                // the even rows: row 0 runs from -1.5 to 1.5, row 1 from -1 to 1.
                c.fillEllipse(cx + (i - (3 - row) / 2.0) * r * 0.42, cy - r * 0.45 + row * r * 0.38,
                              r * 0.22, r * 0.22, rgb(130, 70, 170));
            }
        }
        c.fillEllipse(cx + r * 0.3, cy - r * 0.8, r * 0.3, r * 0.16, green);
        break;
    case 7: // potato
        c.fillEllipse(cx, cy + r * 0.1, r * 0.95, r * 0.7, rgb(200, 160, 100));
        for (int i = 0; i < 3; ++i) {
            // i % 2 is 1 only for the middle spot, which puts it 0.2 r lower than its neighbours.
            c.fillEllipse(cx - r * 0.4 + i * r * 0.4, cy + (i % 2) * r * 0.2, r * 0.06, r * 0.06,
                          rgb(140, 100, 60));
        }
        break;
    case 8: // berries
        for (int i = 0; i < 5; ++i) {
            // A step of 1.26 radians is about a fifth of a turn, so five berries close the ring.
            // Neighbours are about 0.5 r apart and 0.3 r in radius, so they overlap into a
            // cluster.
            c.fillEllipse(cx + std::cos(i * 1.26) * r * 0.42,
                          cy + std::sin(i * 1.26) * r * 0.42 + r * 0.1, r * 0.3, r * 0.3,
                          rgb(200, 40, 80));
        }
        c.fillEllipse(cx, cy - r * 0.6, r * 0.3, r * 0.14, green);
        break;
    case 9: // pumpkin
        for (int i = -1; i <= 1; ++i) {
            // Three lobes, each half as wide as r to either side, merge into one body reaching
            // 0.92 r from the centre.
            c.fillEllipse(cx + i * r * 0.42, cy + r * 0.1, r * 0.5, r * 0.7, rgb(240, 150, 40));
        }
        c.strokeLine(cx, cy - r * 0.6, cx + r * 0.15, cy - r * 0.95, 2.2, rgb(110, 140, 60));
        break;
    case 10: // eggplant
        c.fillEllipse(cx + r * 0.1, cy + r * 0.15, r * 0.55, r * 0.85, rgb(110, 60, 140));
        // Drawn over the top end of the fruit to form its cap.
        c.fillEllipse(cx, cy - r * 0.65, r * 0.4, r * 0.2, rgb(80, 120, 70));
        break;
    case 11: // carrot
        drawLeaves(c, cx, cy - r * 0.6, r, green);
        c.fillPolygon(
            {{cx - r * 0.4, cy - r * 0.6}, {cx + r * 0.4, cy - r * 0.6}, {cx, cy + r * 1.1}},
            rgb(245, 140, 40));
        break;
    case 12: // beans
        c.fillEllipse(cx, cy, r * 1.0, r * 0.36, rgb(120, 190, 80));
        for (int i = -1; i <= 1; ++i) {
            c.fillEllipse(cx + i * r * 0.5, cy, r * 0.2, r * 0.2, rgb(170, 220, 120));
        }
        break;
    default: // rape blossoms
        c.strokeLine(cx, cy + r, cx, cy - r * 0.4, 1.6, green);
        for (int i = 0; i < 5; ++i) {
            // The same five-step ring as the berries, flattened vertically and raised so that it
            // hides the top of the stem.
            c.fillEllipse(cx + std::cos(i * 1.26) * r * 0.4,
                          cy - r * 0.45 + std::sin(i * 1.26) * r * 0.35, r * 0.22, r * 0.22,
                          rgb(250, 220, 40));
        }
        break;
    }
}

} // namespace

// An animal or dog index outside its table falls through to drawCrop. As such an index is negative
// or at least 13, it lands on the default drawing there: category 1 with index 13 shows rape
// blossoms. Categories other than 0 and 1 are all treated as crops.
void drawKindIcon(ArtCanvas& c, int category, int index, double cx, double cy, double size) {
    if (category == 0 && index >= 0 && index < static_cast<int>(kAnimals.size())) {
        drawAnimal(c, kAnimals[static_cast<std::size_t>(index)], cx, cy, size);
    } else if (category == 1 && index >= 0 && index < static_cast<int>(kDogs.size())) {
        drawAnimal(c, kDogs[static_cast<std::size_t>(index)], cx, cy, size);
    } else {
        drawCrop(c, index, cx, cy, size);
    }
}

} // namespace vekss::artwork
