// SPDX-License-Identifier: GPL-3.0-or-later
// The profile artwork as the build drew it: legible kind names, no artwork pixel that a
// written sheet would make transparent, pictures that show on their discs, and items clear of
// the body's border.
#include "ProfileArt.h"
#include "archive/ResourceArchive.h"
#include "capwriter/CaptureWriter.h"
#include "png/PngImage.h"
#include "profile/KindCatalogue.h"
#include "profile/ProfileSheet.h"
#include "support/BuiltArchives.h"
#include "support/TempFolder.h"
#include "text/TextFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

using namespace vekss;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb pixelAt(const RasterImage& image, int x, int y) {
    const std::uint8_t* p = image.pixels() + static_cast<std::size_t>(y) * image.rowBytes() +
                            static_cast<std::size_t>(x) * image.bytesPerPixel();
    return {p[2], p[1], p[0]};
}

int distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A design's sprite sheet as its archive gives it.
const ProfileDesignArt& designArt(int design) {
    static std::array<ProfileDesignArt, 2> art = {ProfileDesignArt::load(0),
                                                  ProfileDesignArt::load(1)};
    return art[static_cast<std::size_t>(design)];
}

SpriteCell designCell(int design, int index) {
    SpriteSheet& sprites = *designArt(design).sprites;
    sprites.selectCell(index);
    return *sprites.currentCell();
}

const RasterImage& designPicture(int design) {
    return *designArt(design).sprites->canvas()->image();
}

// The catalogue record of a kind by its name.
const KindRecord* kindNamed(const std::string& name) {
    for (int category = 0; category < 3; ++category) {
        for (const KindRecord& kind : kindCatalogue(category)) {
            if (name == kind.name) {
                return &kind;
            }
        }
    }
    return nullptr;
}

// The ink of one character drawn four times as large and reduced by area averaging: what a
// size-by-size glyph looks like when no stroke is lost.
std::vector<double> referenceInk(const std::string& glyph, int size) {
    constexpr int kScale = 4;
    const auto font = TextFont::create("ＭＳ ゴシック", size * kScale, 400, false);
    PngImage large;
    std::vector<double> ink(static_cast<std::size_t>(size) * size, 0.0);
    if (font == nullptr || !large.create(PixelFormat::Rgb, size * kScale, size * kScale, 8)) {
        return ink;
    }
    std::fill(large.pixels(), large.pixels() + large.bufferSize(), 0xFF);
    font->draw(large, Rect{0, 0, size * kScale, size * kScale}, glyph, 0, true);
    for (int y = 0; y < size * kScale; ++y) {
        for (int x = 0; x < size * kScale; ++x) {
            const int cell = y / kScale * size + x / kScale;
            ink[static_cast<std::size_t>(cell)] +=
                (255 - pixelAt(large, x, y).g) / 255.0 / (kScale * kScale);
        }
    }
    return ink;
}

// Every horizontal and vertical stroke of the reference shows in the drawn glyph: each row
// (and column) with at least a pixel and a half of reference ink has, within one pixel of it,
// at least half that ink. Returns the first row or column that lost its stroke, or "".
std::string lostStroke(const std::vector<double>& drawn, const std::vector<double>& reference,
                       int size) {
    for (const bool rows : {true, false}) {
        std::vector<double> want(static_cast<std::size_t>(size)), got(want.size());
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j) {
                const std::size_t at = rows ? static_cast<std::size_t>(i * size + j)
                                            : static_cast<std::size_t>(j * size + i);
                want[static_cast<std::size_t>(i)] += reference[at];
                got[static_cast<std::size_t>(i)] += drawn[at];
            }
        }
        for (int i = 0; i < size; ++i) {
            const double needed = want[static_cast<std::size_t>(i)];
            if (needed < 1.5) {
                continue;
            }
            double best = 0;
            for (int k = std::max(0, i - 1); k <= std::min(size - 1, i + 1); ++k) {
                best = std::max(best, got[static_cast<std::size_t>(k)]);
            }
            if (best < needed / 2) {
                return (rows ? "row " : "column ") + std::to_string(i);
            }
        }
    }
    return {};
}

TEST(ProfileArtwork, KindNamesKeepEveryStroke) {
    const char* names[] = {"フェレット",   "ブドウ",      "マスティフ",     "ヤギ",
                           "アルパカ",     "ネコ",        "アンゴラウサギ", "ダックスフント",
                           "ポワトヴァン", "レトリーバー"};
    for (int design = 0; design < 2; ++design) {
        ASSERT_NE(designArt(design).sprites, nullptr);
        const RasterImage& picture = designPicture(design);
        for (const char* name : names) {
            const KindRecord* kind = kindNamed(name);
            ASSERT_NE(kind, nullptr) << name;
            const SpriteCell cell = designCell(design, kind->iconCell);
            const artwork::KindLabel label = artwork::kindLabel(name);
            const int size = label.pixelHeight;
            ASSERT_GE(size, 12) << name; // no name is shrunk below the sheet's text size
            // The label's background is its most common colour, the text its farthest one.
            std::map<Rgb, int> colours;
            for (const auto& glyph : label.glyphs) {
                ASSERT_LE(glyph.x + size, cell.width) << name;
                for (int y = 0; y < size; ++y) {
                    for (int x = 0; x < size; ++x) {
                        ++colours[pixelAt(picture, cell.x + glyph.x + x, cell.y + glyph.y + y)];
                    }
                }
            }
            const Rgb background =
                std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                })->first;
            Rgb text = background;
            for (const auto& [colour, count] : colours) {
                text = distance(colour, background) > distance(text, background) ? colour : text;
            }
            const double span = distance(text, background);
            ASSERT_GT(span, 200) << name << " has no contrast";
            for (const auto& glyph : label.glyphs) {
                std::vector<double> drawn(static_cast<std::size_t>(size) * size);
                for (int y = 0; y < size; ++y) {
                    for (int x = 0; x < size; ++x) {
                        const Rgb p = pixelAt(picture, cell.x + glyph.x + x, cell.y + glyph.y + y);
                        // How far the pixel lies from the background towards the text.
                        const double along =
                            ((p.r - background.r) * (text.r - background.r) +
                             (p.g - background.g) * (text.g - background.g) +
                             (p.b - background.b) * (text.b - background.b)) /
                            static_cast<double>((text.r - background.r) * (text.r - background.r) +
                                                (text.g - background.g) * (text.g - background.g) +
                                                (text.b - background.b) * (text.b - background.b));
                        const int at = y * size + x;
                        drawn[static_cast<std::size_t>(at)] = std::clamp(along, 0.0, 1.0);
                    }
                }
                EXPECT_EQ(lostStroke(drawn, referenceInk(glyph.text, size), size), "")
                    << "design " << design << ", " << name << ": " << glyph.text;
            }
        }
    }
}

TEST(ProfileArtwork, BuckwheatBlossomsShowOnTheirDisc) {
    const KindRecord* buckwheat = kindNamed("ソバ");
    ASSERT_NE(buckwheat, nullptr);
    for (int design = 0; design < 2; ++design) {
        const SpriteCell cell = designCell(design, buckwheat->iconCell);
        const RasterImage& picture = designPicture(design);
        // The disc is the most common colour of the picture's circle; blossoms are the light
        // pixels that stand out from it.
        std::map<Rgb, int> colours;
        std::vector<Rgb> circle;
        for (int y = 4; y < 32; ++y) {
            for (int x = 4; x < 32; ++x) {
                if ((x - 18) * (x - 18) + (y - 18) * (y - 18) <= 14 * 14) {
                    circle.push_back(pixelAt(picture, cell.x + x, cell.y + y));
                    ++colours[circle.back()];
                }
            }
        }
        const Rgb disc =
            std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        const auto blossoms = std::count_if(circle.begin(), circle.end(), [&](const Rgb& p) {
            return std::min({p.r, p.g, p.b}) >= 230 && distance(p, disc) > 24;
        });
        EXPECT_GE(blossoms, 20) << "design " << design;
    }
}

// A ranch with every kind of the catalogue (kind k of a category having 1 + 7k mod 23 items,
// so that every digit shows, and every mark), the custom selection the first 19 kinds, and
// the given badge.
std::unique_ptr<RanchData> fullRanch(std::uint16_t badgeValue, bool badgeFlag) {
    vekss::testing::RanchInfo info;
    info.name = "ハナコ";
    info.nickname = "ハナ";
    info.badgeValue = badgeValue;
    info.flags = badgeFlag ? 0x10 : 0;
    for (int category = 0; category < 3; ++category) {
        const auto table = kindCatalogue(category);
        for (std::size_t k = 0; k < table.size(); ++k) {
            for (std::size_t n = 0; n < 1 + 7 * k % 23; ++n) {
                info.items.push_back({static_cast<std::int16_t>(table[k].kindCode * 10 + 3),
                                      static_cast<std::uint8_t>(n % 5)});
            }
        }
    }
    const auto payload = vekss::testing::buildRanchPayload(info);
    auto ranch = std::make_unique<RanchData>();
    ranch->parse(payload.data(), payload.size());
    int selected = 0;
    for (int category = 0; category < 3; ++category) {
        for (int k = 0; k < ranch->kindCount(category) && selected < 19; ++k, ++selected) {
            ranch->setLiveSelected(category, k, true);
        }
    }
    ranch->commitLiveSelection();
    return ranch;
}

TEST(ProfileArtwork, OnlyTheBackgroundTurnsTransparent) {
    vekss::testing::TempFolder dir;
    struct Badge {
        std::uint16_t value;
        bool flag;
    };
    // Every badge cell: 160 to 164 by value, 165 and 166 by the flag under either design.
    const Badge badges[] = {{0, false}, {30, false}, {60, false}, {80, false}, {120, true}};
    for (int design = 0; design < 2; ++design) {
        for (int category = 0; category < 4; ++category) {
            for (const Badge& badge : badges) {
                if (badge.value != 0 && category != 0) {
                    continue; // the badges once, on the animals
                }
                auto ranch = fullRanch(badge.value, badge.flag);
                ranch->setDesign(design);
                ranch->setCategory(category);
                ProfileSheet sheet;
                ASSERT_TRUE(sheet.build(&vekss::testing::builtCommonArchive(), ranch.get()))
                    << sheet.missingArtwork();
                const std::string white = dir.file("white.png"), black = dir.file("black.png");
                ASSERT_TRUE(sheet.writePicture(white, 0x00FFFFFF).ok());
                ASSERT_TRUE(sheet.writePicture(black, 0x00000000).ok());
                PngImage onWhite, onBlack;
                ASSERT_EQ(onWhite.loadFile(white), ImageResult::Ok);
                ASSERT_EQ(onBlack.loadFile(black), ImageResult::Ok);
                int holes = 0;
                for (int y = 0; y < onWhite.height(); ++y) {
                    for (int x = 0; x < onWhite.width(); ++x) {
                        const bool clearOnWhite = pixelAt(onWhite, x, y) == Rgb{255, 255, 255};
                        const bool clearOnBlack = pixelAt(onBlack, x, y) == Rgb{0, 0, 0};
                        holes += clearOnWhite != clearOnBlack;
                    }
                }
                EXPECT_EQ(holes, 0) << "design " << design << ", category " << category
                                    << ", badge " << badge.value;
            }
        }
    }
}

TEST(ProfileArtwork, TwoColumnsKeepClearOfTheBorder) {
    // Fourteen crops in two columns against the same seven rows of
    // crops in one column (the custom selection): the body panel is the same, so every
    // pixel that differs belongs to the right column's items.
    for (int design = 0; design < 2; ++design) {
        auto ranch = fullRanch(0, false);
        ranch->setDesign(design);
        for (int k = 0; k < 19; ++k) {
            ranch->setLiveSelected(0, k, false);
        }
        for (int k = 0; k < 7; ++k) {
            ranch->setLiveSelected(2, k, true);
        }
        ranch->commitLiveSelection();
        ranch->setCategory(2);
        ProfileSheet twoColumns;
        ASSERT_TRUE(twoColumns.build(&vekss::testing::builtCommonArchive(), ranch.get()));
        ASSERT_EQ(twoColumns.columns(), 2);
        ASSERT_EQ(twoColumns.rows(), 7);
        PngImage crops;
        const RasterImage& drawn = *twoColumns.sheet().image();
        ASSERT_TRUE(crops.create(drawn.format(), drawn.width(), drawn.height(), 8));
        crops.blitAll(drawn, 0, 0, false);
        twoColumns.setCategory(3);
        ASSERT_EQ(twoColumns.rows(), 7);
        const RasterImage& custom = *twoColumns.sheet().image();
        ASSERT_EQ(custom.height(), crops.height());
        const std::vector<std::uint8_t>& layout = designArt(design).layout;
        ASSERT_GE(layout.size(), 12u);
        const int headerHeight = layout[6] | layout[7] << 8; // only the body is compared
        int right = 0;
        for (int y = std::max(0, headerHeight); y < crops.height(); ++y) {
            for (int x = crops.width() / 2; x < crops.width(); ++x) {
                if (!(pixelAt(crops, x, y) == pixelAt(custom, x, y))) {
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_GT(right, crops.width() / 2) << "the right column is drawn";
        // A gap of at least four pixels between the counts and the border.
        EXPECT_LT(right, crops.width() - artwork::kBodyBorderInset - 4) << "design " << design;
    }
}

// The blackboard's tray and its chalk stay below the last row: no light pixel of the body
// panel itself lies where the last row's picture goes, or within two pixels under it.
TEST(ProfileArtwork, ChalkKeepsClearOfTheLastRow) {
    const RasterImage& picture = designPicture(1);
    constexpr int kRowsOfCell[] = {19, 13, 7, 5}; // body cells 1 … 4
    for (int cell = 1; cell <= 4; ++cell) {
        const SpriteCell body = designCell(1, cell);
        const int rows = kRowsOfCell[cell - 1];
        ASSERT_EQ(body.height, rows * 40 + 16) << cell;
        const int top = body.y + 8 + (rows - 1) * 40; // the last row's picture
        int light = 0;
        for (int y = top; y < top + 36 + 2; ++y) {
            for (int x = body.x + 14; x < body.x + 14 + 112; ++x) {
                const Rgb p = pixelAt(picture, x, y);
                light += std::min({p.r, p.g, p.b}) >= 235 ? 1 : 0;
            }
        }
        EXPECT_EQ(light, 0) << "body cell " << cell;
    }
}

} // namespace
