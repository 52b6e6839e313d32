// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileArt.h"

#include "ArtText.h"
#include "KindIcons.h"
#include "profile/KindCatalogue.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vekss::artwork {

namespace {

// Draws the profile sheet's pictures in code and lists where they go. addCommonProfileCells and
// addDesignCells call one drawing function per cell, each returning a fresh ArtCanvas, and pass
// the result to the SpriteSheetBuilder, so the order of the add calls decides the cell numbers.
// designLayout writes the matching rectangles, in sheet coordinates, as a table. Nothing is kept
// between calls: drawing and table agree through the geometry constants below and some literal
// positions, so a size or place changed in one must be changed in the other.
constexpr double kPi = 3.14159265358979;

// Sheet geometry shared by the cells and the layout table.
constexpr int kSheetWidth = 360;
constexpr int kHeaderHeight = 96;
// A pitch of 40 holds a 36-pixel kind picture and a 4-pixel gap, where bodyCell draws its row
// lines.
constexpr int kRowPitch = 40;
constexpr int kBodyPad = 8;
// 96 + 8 = 104 on the sheet. Inside a body cell the same row starts at y 8, as that cell's origin
// already lies 96 down.
constexpr int kFirstRowY = kHeaderHeight + kBodyPad;
constexpr int kKindWidth = 112;
constexpr int kKindHeight = 36;
constexpr int kDigitWidth = 14;
constexpr int kDigitHeight = 22;
constexpr int kMarkSize = 16;
constexpr int kBadgeSize = 44;
constexpr std::array<int, 4> kBodyRows = {19, 13, 7, 5}; // body cells 1..4

// Padding counts above and below the rows: 19 rows give 19 * 40 + 16 = 776, 5 rows give 216.
// bodyCell and designLayout both ask here, which keeps the picture and its record equally high.
int bodyHeight(int rows) {
    return rows * kRowPitch + 2 * kBodyPad;
}

struct Style {
    Colour text; // names of the kinds
    Colour digits;
    Colour title;
    Colour accent;
};

// Design 0 gets dark inks for the light cloth; any other value gets the pale chalk colours for the
// dark board.
Style styleOf(int design) {
    if (design == 0) {
        return {rgb(92, 56, 36), rgb(150, 60, 50), rgb(120, 60, 40), rgb(200, 120, 110)};
    }
    return {rgb(246, 246, 236), rgb(252, 234, 130), rgb(250, 250, 240), rgb(170, 220, 250)};
}

// --- marks and badges -----------------------------------------------------------------

void heart(ArtCanvas& c, double cx, double cy, double r, Colour colour) {
    // The inside test is the heart curve (u² + v² - 1)³ = u²v³. The square around the centre is
    // scaled to 1.2 units each way, and v is negated because y grows downwards; without that the
    // heart would stand on its head. The 0.25 shifts the curve to sit in the square.
    c.fillShape(
        cx - r, cy - r, cx + r, cy + r,
        [=](double x, double y) {
            const double u = (x - cx) / r * 1.2, v = -(y - cy) / r * 1.2 + 0.25;
            const double a = u * u + v * v - 1;
            return a * a * a - u * u * v * v * v <= 0;
        },
        colour);
}

void star(ArtCanvas& c, double cx, double cy, double r, Colour colour) {
    std::vector<Point> points;
    // Ten corners 36 degrees apart alternate between the full radius and 0.45 of it. Starting at
    // -90 degrees puts the first tip straight up, at (cx, cy - r).
    for (int i = 0; i < 10; ++i) {
        const double a = i * kPi / 5 - kPi / 2;
        const double radius = i % 2 == 0 ? r : r * 0.45;
        points.push_back({cx + std::cos(a) * radius, cy + std::sin(a) * radius});
    }
    c.fillPolygon(points, colour);
}

ArtCanvas markCell(int symbol) {
    ArtCanvas c(kMarkSize, kMarkSize);
    const double m = kMarkSize / 2.0;
    switch (symbol) {
    case 0:
        heart(c, m, m + 0.5, 7, rgb(232, 70, 100));
        break;
    case 1:
        star(c, m, m + 0.5, 7.5, rgb(250, 190, 40));
        break;
    case 2: // music note
        c.fillEllipse(m - 2.5, m + 4, 3.4, 2.6, rgb(70, 120, 220));
        c.strokeLine(m + 0.6, m + 4, m + 0.6, m - 6, 1.8, rgb(70, 120, 220));
        c.strokeLine(m + 0.6, m - 6, m + 5, m - 3, 2, rgb(70, 120, 220));
        break;
    case 3: // four-leaf clover
        // Four small upright hearts on the diagonals, at 45, 135, 225 and 315 degrees, overlap
        // towards the middle to form the leaves.
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2 + kPi / 4;
            heart(c, m + std::cos(a) * 3.2, m + std::sin(a) * 3.2, 3.4, rgb(70, 170, 80));
        }
        break;
    // Symbol 4 ends here, as would any number outside 0 to 3.
    default: // crown
        c.fillPolygon({{m - 7, m + 5},
                       {m - 7, m - 3},
                       {m - 3.5, m + 1},
                       {m, m - 6},
                       {m + 3.5, m + 1},
                       {m + 7, m - 3},
                       {m + 7, m + 5}},
                      rgb(190, 120, 220));
        c.fillEllipse(m, m - 6, 1.4, 1.4, rgb(250, 210, 80));
        break;
    }
    return c;
}

// Badges 0 to 4 share the rosette and differ in metal and star size; 5 and 6 are the designs'
// special ones. The number must not be negative, since it indexes the metals directly.
ArtCanvas badgeCell(int badge) {
    ArtCanvas c(kBadgeSize, kBadgeSize);
    const double m = kBadgeSize / 2.0;
    const std::array<Colour, 5> metals = {rgb(200, 130, 80), rgb(200, 204, 214), rgb(240, 196, 60),
                                          rgb(160, 210, 236), rgb(250, 120, 160)};
    if (badge <= 4) {
        const Colour metal = metals[static_cast<std::size_t>(badge)];
        // Ribbons behind a rosette.
        c.fillPolygon(
            {{m - 10, m + 4}, {m - 16, m + 21}, {m - 10, m + 17}, {m - 5, m + 21}, {m - 2, m + 4}},
            rgb(80, 110, 200));
        c.fillPolygon(
            {{m + 10, m + 4}, {m + 16, m + 21}, {m + 10, m + 17}, {m + 5, m + 21}, {m + 2, m + 4}},
            rgb(220, 80, 90));
        // Twelve petals every 30 degrees, centred 11 pixels out with radius 5, reach 16 pixels.
        // The disc of radius 12 is drawn after them and covers their inner halves, leaving a
        // scalloped rim.
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            c.fillEllipse(m + std::cos(a) * 11, m - 3 + std::sin(a) * 11, 5, 5,
                          mixColour(metal, rgb(255, 255, 255), 0.3));
        }
        c.fillEllipse(m, m - 3, 12, 12, metal);
        c.strokeEllipse(m, m - 3, 12, 12, 1.2, mixColour(metal, rgb(0, 0, 0), 0.35));
        // The star grows with the rank, from radius 7 for badge 0 to 9 for badge 4, which leaves
        // room for the number on top.
        star(c, m, m - 3, 7 + badge * 0.5, rgb(255, 255, 250));
        if (badge == 4) {
            drawArtText(c, "99", m, m - 3, 9, rgb(200, 60, 100), true);
        }
        return c;
    }
    if (badge == 5) { // the blackboard's special badge: a chalk-drawn medal
        c.strokeEllipse(m, m, 18, 18, 2.4, rgb(250, 250, 240));
        c.strokeEllipse(m, m, 13, 13, 1.2, rgb(250, 230, 120));
        star(c, m, m, 10, rgb(250, 230, 120));
        return c;
    }
    // The cloth's special badge: an embroidered heart patch.
    c.fillEllipse(m, m, 19, 19, rgb(252, 236, 210));
    c.strokeEllipse(m, m, 19, 19, 2, rgb(200, 90, 100));
    // 24 dots at 15-degree steps, 15.5 pixels out, run as a seam just inside the rim of radius 19.
    for (int i = 0; i < 24; ++i) {
        const double a = i * kPi / 12;
        c.fillEllipse(m + std::cos(a) * 15.5, m + std::sin(a) * 15.5, 1, 1, rgb(200, 90, 100));
    }
    heart(c, m, m + 1, 10, rgb(236, 90, 120));
    return c;
}

// --- design cells --------------------------------------------------------------------

Colour clothAt(int x, int y, Colour base) {
    // A soft gingham weave.
    const bool band = (x / 12) % 2 == 0, cross = (y / 12) % 2 == 0;
    // Stripes are 12 pixels wide and repeat every 24. Where a column and a row stripe cross, the
    // tint is mixed in twice, which gives the darker squares of the weave.
    Colour c = base;
    if (band) {
        c = mixColour(c, rgb(236, 170, 170), 0.18);
    }
    if (cross) {
        c = mixColour(c, rgb(236, 170, 170), 0.18);
    }
    return c;
}

Colour boardAt(int x, int y) {
    // The two waves add at most 0.25 each to 0.5 or take it away, so the factor stays between 0
    // and 1 and the colour between the two greens.
    const double smudge =
        0.5 + 0.25 * std::sin(x * 0.031 + y * 0.017) + 0.25 * std::sin(y * 0.05 - x * 0.01);
    return mixColour(rgb(34, 78, 58), rgb(44, 92, 70), smudge);
}

void stitches(ArtCanvas& c, double x0, double y0, double x1, double y1, Colour colour) {
    // Dashes of 5 pixels with gaps of 4. The test on x + 5 keeps a dash from running past the
    // corner.
    for (double x = x0; x + 5 < x1; x += 9) {
        c.strokeLine(x, y0, x + 5, y0, 1.3, colour);
        c.strokeLine(x, y1, x + 5, y1, 1.3, colour);
    }
    for (double y = y0; y + 5 < y1; y += 9) {
        c.strokeLine(x0, y, x0, y + 5, 1.3, colour);
        c.strokeLine(x1, y, x1, y + 5, 1.3, colour);
    }
}

ArtCanvas headerCell(int design) {
    ArtCanvas c(kSheetWidth, kHeaderHeight);
    if (design == 0) {
        // The shape is 20 pixels taller than the cell, so its lower rounded corners fall outside
        // and the header ends square, flush with the body below.
        c.fillRoundRect(0, 0, kSheetWidth, kHeaderHeight + 20, 14, rgb(250, 238, 226));
        c.paintPixels(4, 4, kSheetWidth - 4, kHeaderHeight,
                      [](int x, int y) { return clothAt(x, y, rgb(252, 242, 232)); });
        c.grain(0, 0, kSheetWidth, kHeaderHeight, 3, 3);
        // The lower seam would lie at y 106, outside the 96-pixel cell; only the top and side
        // seams show, and no seam crosses the join with the body.
        stitches(c, 9, 9, kSheetWidth - 9, kHeaderHeight + 10, rgb(200, 120, 110));
        // A brown ribbon for the (near-white) name.
        c.fillPolygon({{8, 54}, {300, 54}, {290, 70}, {300, 86}, {8, 86}}, rgb(120, 76, 52));
        c.strokeLine(12, 57, 292, 57, 1, rgb(180, 130, 96));
        c.strokeLine(12, 83, 292, 83, 1, rgb(180, 130, 96));
    } else {
        c.paintPixels(0, 0, kSheetWidth, kHeaderHeight, boardAt);
        c.fillRect(0, 0, kSheetWidth, 8, rgb(170, 120, 70));
        c.fillRect(0, 0, 8, kHeaderHeight, rgb(170, 120, 70));
        c.fillRect(kSheetWidth - 8, 0, kSheetWidth, kHeaderHeight, rgb(170, 120, 70));
        // Grain goes on before the label and tape, which therefore stay smooth.
        c.grain(0, 0, kSheetWidth, kHeaderHeight, 4, 9);
        // A paper label taped on the board for the (near-black) name.
        c.fillRect(14, 54, 298, 86, rgb(250, 248, 238));
        c.fillRect(6, 50, 30, 60, rgb(240, 230, 170), 0.85);
        c.fillRect(282, 80, 306, 90, rgb(240, 230, 170), 0.85);
        c.strokeLine(16, 50, 140, 48, 1.5, rgb(240, 240, 230), 0.4);
    }
    return c;
}

ArtCanvas bodyCell(int design, int rows) {
    const int height = bodyHeight(rows);
    ArtCanvas c(kSheetWidth, height);
    if (design == 0) {
        // Starting 20 pixels above the cell hides the upper rounded corners, the counterpart of
        // the header's hidden lower ones.
        c.fillRoundRect(0, -20, kSheetWidth, height, 14, rgb(250, 238, 226));
        // Adding the header height continues the weave where the header left off, in sheet
        // coordinates. A 4-pixel rim of the plain cloth stays visible at the sides and bottom.
        c.paintPixels(4, 0, kSheetWidth - 4, height - 4, [](int x, int y) {
            return clothAt(x, y + kHeaderHeight, rgb(253, 248, 240));
        });
        c.grain(0, 0, kSheetWidth, height, 3, 4);
        for (int r = 1; r < rows; ++r) {
            // Midway in the gap between two rows: for r = 1 this is y 46, with the picture above
            // ending at 44 and the next starting at 48.
            const double y = kBodyPad + r * kRowPitch - 2;
            for (double x = 16; x < kSheetWidth - 16; x += 8) {
                c.strokeLine(x, y, x + 4, y, 1, rgb(220, 170, 150));
            }
        }
        // The upper seam at y -10 is outside the cell on purpose, so the side seams run on from
        // the header.
        stitches(c, 9, -10, kSheetWidth - 9, height - 9, rgb(200, 120, 110));
    } else {
        c.paintPixels(0, 0, kSheetWidth, height,
                      [](int x, int y) { return boardAt(x, y + kHeaderHeight); });
        c.fillRect(0, 0, 8, height, rgb(170, 120, 70));
        c.fillRect(kSheetWidth - 8, 0, kSheetWidth, height, rgb(170, 120, 70));
        // The tray must stay below the last picture. With 5 rows the height is 216, the last
        // picture ends at 8 + 4 * 40 + 36 = 204 and the tray starts at 206.
        c.fillRect(0, height - 10, kSheetWidth, height, rgb(150, 104, 60));
        // A stick of chalk lying on the tray, below the last row's picture.
        c.fillRect(40, height - 8, 80, height - 4, rgb(250, 250, 246));
        c.grain(0, 0, kSheetWidth, height, 4, 10);
        for (int r = 1; r < rows; ++r) {
            const double y = kBodyPad + r * kRowPitch - 2;
            c.strokeLine(16, y, kSheetWidth - 16, y + 0.5, 1, rgb(240, 240, 230), 0.25);
        }
    }
    return c;
}

ArtCanvas titleCell(int design, const char* text) {
    ArtCanvas c(160, 36);
    const Style style = styleOf(design);
    if (design == 0) {
        c.fillRoundRect(0, 2, 150, 34, 10, rgb(250, 210, 200));
        stitches(c, 4, 6, 146, 30, rgb(200, 110, 100));
    } else {
        c.strokeLine(4, 32, 146, 31, 2, rgb(250, 230, 120), 0.8);
    }
    // Centred on x 75, the middle of the 150-pixel plate or underline, not of the 160-pixel cell.
    drawArtText(c, text, 75, 18, 20, style.title, true, 700);
    return c;
}

ArtCanvas labelCell(int design, bool bird) {
    ArtCanvas c(28, 28);
    const Style style = styleOf(design);
    c.fillEllipse(14, 14, 12, 12, design == 0 ? rgb(250, 226, 200) : rgb(60, 110, 86));
    if (bird) { // a feather
        c.fillEllipse(14, 13, 4.5, 9, style.accent);
        c.strokeLine(10, 22, 17, 5, 1.2, style.text);
    } else { // a paw
        c.fillEllipse(14, 17, 5, 4, style.accent);
        // Toes at x 8, 12, 16 and 20, the inner two raised by 2 pixels, so the arc is symmetrical
        // about x 14.
        for (int i = 0; i < 4; ++i) {
            c.fillEllipse(8 + i * 4, 10 + (i == 1 || i == 2 ? -2 : 0), 1.9, 2.2, style.accent);
        }
    }
    return c;
}

// The plate behind a kind's name: opaque, so that the text's anti-aliased edges blend onto
// it and no thin stroke is lost when the cell is cut to opaque and transparent pixels.
Colour labelPlate(int design) {
    return design == 0 ? rgb(255, 250, 238) : rgb(28, 66, 50);
}

// Index must be a valid position in the category's catalogue. The name's place comes from
// kindLabel, so the plate and the glyphs drawn here follow the same cells.
ArtCanvas kindCell(int design, int category, int index) {
    ArtCanvas c(kKindWidth, kKindHeight);
    const Style style = styleOf(design);
    c.fillEllipse(18, 18, 16, 16, design == 0 ? rgb(238, 246, 226) : rgb(56, 104, 80), 0.9);
    drawKindIcon(c, category, index, 18, 18, 32);
    const auto name = std::string(kindCatalogue(category)[static_cast<std::size_t>(index)].name);
    const KindLabel label = kindLabel(name);
    // The box starts inside out, so that the first glyph sets all four sides. An empty name leaves
    // right below left and gets no plate.
    int left = kKindWidth, top = kKindHeight, right = 0, bottom = 0;
    for (const KindLabelGlyph& glyph : label.glyphs) {
        left = std::min(left, glyph.x);
        top = std::min(top, glyph.y);
        right = std::max(right, glyph.x + label.pixelHeight);
        bottom = std::max(bottom, glyph.y + label.pixelHeight);
    }
    if (right > left) {
        // Two pixels of margin round the text. A six-character line spans x 37 to 109, its plate
        // 35 to 111, just inside the 112-pixel cell.
        c.fillRoundRect(left - 2, top - 2, right + 2, bottom + 2, 4, labelPlate(design));
        c.strokeRoundRect(left - 1.5, top - 1.5, right + 1.5, bottom + 1.5, 3.5, 1,
                          design == 0 ? rgb(226, 184, 160) : rgb(240, 240, 230),
                          design == 0 ? 1.0 : 0.35);
    }
    for (const KindLabelGlyph& glyph : label.glyphs) {
        drawArtText(c, glyph.text, glyph.x, glyph.y, label.pixelHeight, style.text);
    }
    return c;
}

ArtCanvas digitCell(int design, int digit) {
    ArtCanvas c(kDigitWidth, kDigitHeight);
    drawArtText(c, std::to_string(digit), kDigitWidth / 2.0, kDigitHeight / 2.0, 20,
                styleOf(design).digits, true, 700);
    return c;
}

} // namespace

// Splits the name into characters and gives each a 12-pixel square cell, without drawing. Lines
// hold six characters at most for names of up to 12; a longer name would run past the cell's right
// edge.
KindLabel kindLabel(const std::string& name) {
    constexpr int kSize = 12; // the size of the player's name on the sheet
    constexpr int kLineGap = 1;
    constexpr int kMaxOneLine = 6; // what fits beside the picture at kSize
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte tells the length of a UTF-8 character, so the name must be valid UTF-8. At
        // the end of the string substr shortens the piece rather than reading on.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.push_back(name.substr(i, length));
        i += length;
    }
    const std::size_t count = characters.size();
    // Two lines, the first the longer: "アンゴラ" over "ウサギ".
    const std::size_t firstLine = count > kMaxOneLine ? (count + 1) / 2 : count;
    const int lines = count > firstLine ? 2 : 1;
    const int blockHeight = lines * kSize + (lines - 1) * kLineGap;
    // One line of 12 starts at y 12; two lines make a block of 25 and start at (36 - 25) / 2 = 5,
    // with the second at 18.
    const int top = (kKindHeight - blockHeight) / 2;
    KindLabel label;
    label.pixelHeight = kSize;
    for (std::size_t i = 0; i < count; ++i) {
        const bool second = i >= firstLine;
        const int column = static_cast<int>(second ? i - firstLine : i);
        // Text begins at x 37, clear of the picture's circle, which ends at 34. The third
        // character of a line sits at 37 + 2 * 12 = 61.
        label.glyphs.push_back(
            {characters[i], 37 + column * kSize, top + (second ? kSize + kLineGap : 0)});
    }
    return label;
}

void addCommonProfileCells(SpriteSheetBuilder& sheet) {
    // Every kind gets its own copy of the same five marks, so on an empty sheet a mark's number is
    // kind * 5 + symbol: kind 3, symbol 2 is cell 17.
    for (int kind = 0; kind < 32; ++kind) {
        for (int symbol = 0; symbol < 5; ++symbol) {
            sheet.add(markCell(symbol));
        }
    }
    for (int badge = 0; badge < 7; ++badge) {
        // The anchor is the middle of the badge, to match the layout's badge record, which gives a
        // centre point and not a corner.
        sheet.add(badgeCell(badge), kBadgeSize / 2, kBadgeSize / 2);
    }
}

// The order is fixed: header, four bodies, four titles, paw, feather, kinds by category, digits.
// Counted from the first of them, kinds start at 11 and the digits follow the last kind, so a kind
// added to the catalogue moves the digits.
void addDesignCells(SpriteSheetBuilder& sheet, int design) {
    sheet.add(headerCell(design));
    for (int rows : kBodyRows) {
        sheet.add(bodyCell(design, rows));
    }
    for (const char* title : {"動物", "犬", "作物", "カスタム"}) {
        sheet.add(titleCell(design, title));
    }
    sheet.add(labelCell(design, false));
    sheet.add(labelCell(design, true));
    for (int category = 0; category < 3; ++category) {
        for (std::size_t i = 0; i < kindCatalogue(category).size(); ++i) {
            sheet.add(kindCell(design, category, static_cast<int>(i)));
        }
    }
    for (int digit = 0; digit <= 9; ++digit) {
        sheet.add(digitCell(design, digit));
    }
}

std::vector<std::uint8_t> designLayout() {
    // 37 records of (x, y, width, height); records the sheet does not read follow the same
    // grid so that the table stays consistent.
    std::array<std::array<int, 4>, 37> r{};
    r[0] = {0, 0, kSheetWidth, kHeaderHeight};
    // All four bodies start at the same place under the header; the records differ only in height.
    for (int b = 1; b <= 4; ++b) {
        r[static_cast<std::size_t>(b)] = {0, kHeaderHeight, kSheetWidth,
                                          bodyHeight(kBodyRows[static_cast<std::size_t>(b - 1)])};
    }
    r[5] = {14, 56, 282, 28}; // name text, on the ribbon / label
    r[6] = {16, 10, 160, 36}; // category title
    r[7] = {14, kFirstRowY, kKindWidth, kKindHeight};
    r[8] = {14, kFirstRowY, kKindWidth, kKindHeight};
    // Digits are 22 high in a 36-pixel row, so 7 pixels down centres them, at y 111.
    const int digitY = kFirstRowY + (kKindHeight - kDigitHeight) / 2;
    r[9] = {186, digitY, kDigitWidth, kDigitHeight};  // tens, one column
    r[10] = {200, digitY, kDigitWidth, kDigitHeight}; // units, one column
    r[11] = {222, kFirstRowY + 4, 28, 28};            // label
    for (int j = 0; j < 5; ++j) {
        // Marks of 16 pixels every 18: the first starts at x 254, the last ends at 326 + 16 = 342,
        // inside the border at 348.
        r[12 + static_cast<std::size_t>(j)] = {254 + j * 18, kFirstRowY + 10, kMarkSize, kMarkSize};
    }
    // Records 17 to 26 are the kinds of rows 1 to 10 in the left column, from y 144 to y 504.
    for (int row = 1; row <= 10; ++row) {
        r[16 + static_cast<std::size_t>(row)] = {14, kFirstRowY + row * kRowPitch, kKindWidth,
                                                 kKindHeight};
    }
    r[27] = {330, 48, kBadgeSize, kBadgeSize}; // badge point (the badge's centre)
    r[28] = {14, kFirstRowY, kKindWidth, kKindHeight};
    r[29] = {146 - kDigitWidth, digitY, kDigitWidth, kDigitHeight}; // hundreds, two columns
    r[30] = {146, digitY, kDigitWidth, kDigitHeight};               // tens, two columns
    r[31] = {160, digitY, kDigitWidth, kDigitHeight};               // units, two columns
    // The right column's counts end well inside the body's border.
    constexpr int kRightColumnX = 180;
    // The left column's units end at x 174, so the right column starts 6 pixels on. Its last digit
    // ends at 180 + 146 + 14 = 340, 8 pixels clear of the border inset.
    r[32] = {kRightColumnX, kFirstRowY, kKindWidth, kKindHeight};
    r[33] = {kRightColumnX + 132, digitY, kDigitWidth, kDigitHeight};
    r[34] = {kRightColumnX + 146, digitY, kDigitWidth, kDigitHeight};
    r[35] = {kRightColumnX, kFirstRowY + kRowPitch, kKindWidth, kKindHeight};
    r[36] = {14, kFirstRowY + kRowPitch, kKindWidth, kKindHeight};
    std::vector<std::uint8_t> table;
    // Written in index order, 12 bytes each, so record n starts at byte 12 * n and the table is
    // 444 bytes long.
    for (const auto& record : r) {
        appendCell(table, record[0], record[1], record[2], record[3]);
    }
    return table;
}

} // namespace vekss::artwork
