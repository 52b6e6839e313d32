// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFont.h"

#include "image/PixelDrawing.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace vekss {

namespace {

// FreeType's library object is shared; creating and freeing faces on it is serialised.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Made once, at the first call; a failed start is kept as null and not tried again. The caller
// holds libraryMutex() while it uses the result to open a face.
FT_Library library() {
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            made = nullptr;
        }
        return made;
    }();
    return shared;
}

// A configuration of our own, freed at exit, so that the process-wide one that a toolkit may
// share stays untouched.
FcConfig* fontConfig() {
    struct Owned {
        // Null when the configuration cannot be loaded. It then stays null for the whole run, and
        // findFontFile finds nothing.
        FcConfig* config = FcInitLoadConfigAndFonts();
        ~Owned() {
            if (config != nullptr) {
                FcConfigDestroy(config);
            }
        }
    };
    static Owned owned;
    return owned.config;
}

// The program names its Japanese face by its Windows name.
std::string familyFor(std::string_view faceName) {
    // An empty name means the Japanese face too, so the family compared in sameFamily is not
    // empty.
    if (faceName == "ＭＳ ゴシック" || faceName == "MS Gothic" || faceName.empty()) {
        return "IPAGothic";
    }
    return std::string(faceName);
}

// Samples one hiragana (あ), one katakana (ア) and one kanji (日) instead of checking whole ranges.
// The character set belongs to the pattern, so it is not freed here.
bool coversJapanese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || chars == nullptr) {
        return false;
    }
    return FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x30A2) &&
           FcCharSetHasChar(chars, 0x65E5);
}

// A font can carry several family names, for instance one per language, so they are tried by index
// until none is left.
bool sameFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
            return true;
        }
    }
    return false;
}

// fontconfig always answers with some font; accept it only when it is what was asked for.
bool matchFont(FcConfig* config, FcPattern* request, const std::string* family, std::string& file,
               int& index) {
    // The defaults that FcDefaultSubstitute would add are set here instead: it also records
    // the program's name in a buffer that fontconfig never frees.
    FcPatternAddInteger(request, FC_WEIGHT, FC_WEIGHT_REGULAR);
    // Weight and slant are fixed at regular and upright whatever the caller of create wants: bold
    // and italic are added to the glyphs later, when the face itself lacks them.
    FcPatternAddInteger(request, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(request, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(request, FC_SCALABLE, FcTrue);
    // The configuration's own rules have to be applied to the request before FcFontMatch compares
    // it with the fonts.
    FcConfigSubstitute(config, request, FcMatchPattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, request, &result);
    bool found = false;
    if (font != nullptr && result == FcResultMatch) {
        FcChar8* path = nullptr;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        // With a family the answer must bear that name. Without one, the fallback case, it must be
        // fixed-pitch and cover Japanese; a font that states no spacing keeps the FC_PROPORTIONAL
        // set above and is refused.
        const bool wanted = family != nullptr ? sameFamily(font, *family)
                                              : spacing >= FC_MONO && coversJapanese(font);
        if (wanted && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) {
            // The path points into the font pattern, so it is copied before the pattern is
            // destroyed below.
            file = reinterpret_cast<const char*>(path);
            index = 0;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            found = true;
        }
    }
    if (font != nullptr) {
        FcPatternDestroy(font);
    }
    return found;
}

// Asks for the named family first, then for a fixed-pitch Japanese font. The lock covers the
// shared configuration and ends with this function; create locks the same mutex again afterwards,
// which would deadlock if it were still held. The outputs are written only when a font is
// accepted.
bool findFontFile(std::string_view faceName, std::string& file, int& index) {
    std::lock_guard lock(libraryMutex());
    FcConfig* config = fontConfig();
    if (config == nullptr) {
        return false;
    }
    const std::string family = familyFor(faceName);
    FcPattern* named = FcPatternCreate();
    FcPatternAddString(named, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const bool found = matchFont(config, named, &family, file, index);
    FcPatternDestroy(named);
    if (found) {
        return true;
    }
    FcPattern* fallback = FcPatternCreate();
    FcPatternAddInteger(fallback, FC_SPACING, FC_MONO);
    FcPatternAddString(fallback, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    const bool foundFallback = matchFont(config, fallback, nullptr, file, index);
    FcPatternDestroy(fallback);
    return foundFallback;
}

// Next code point of UTF-8 text; malformed bytes read as U+FFFD one byte at a time.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's top bits give the sequence length. A stray continuation byte (10xxxxxx) or a
    // lead of 0xF8 and above gives 0 and is treated as malformed.
    int length = lead < 0x80         ? 1
                 : (lead >> 5) == 6  ? 2
                 : (lead >> 4) == 14 ? 3
                 : (lead >> 3) == 30 ? 4
                                     : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask keeps the lead's payload bits: 0x7F >> 3 = 0x0F for three bytes. E3 81 82 thus goes
    // 0x3, 0xC1, 0x3042 (あ).
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, since the byte that broke the sequence may itself begin a
            // valid character. Moving on by at least one byte also guarantees that the callers'
            // loops end.
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

// The text's lines without their "\n" or "\r\n".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            // The rest after the last newline is a line even when it is empty: empty text has one
            // line and "a\n" has two, and measure counts both.
            lines.push_back(text.substr(start));
            return lines;
        }
        std::size_t end = newline;
        // The test against start keeps an empty line from looking at the byte before it.
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        lines.push_back(text.substr(start, end - start));
        start = newline + 1;
    }
}

} // namespace

// Owns the FreeType face. The destructor takes libraryMutex(), so a Face that holds one must not
// be destroyed by code that has the mutex locked.
struct TextFont::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face != nullptr) {
            std::lock_guard lock(libraryMutex());
            FT_Done_Face(face);
        }
    }
};

// Defaulted here because unique_ptr needs the complete Face to delete it, and the header only
// declares that type.
TextFont::~TextFont() = default;

std::unique_ptr<TextFont> TextFont::create(std::string_view faceName, int height, int weight,
                                           bool italic) {
    std::string file;
    int index = 0;
    if (!findFontFile(faceName, file, index)) {
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique.
    std::unique_ptr<TextFont> font(new TextFont);
    font->face_ = std::make_unique<Face>();
    {
        std::lock_guard lock(libraryMutex());
        if (library() == nullptr ||
            FT_New_Face(library(), file.c_str(), index, &font->face_->face) != 0) {
            // Left null, so that the destructor does not free a face that was never opened.
            font->face_->face = nullptr;
            return nullptr;
        }
    }
    FT_Face face = font->face_->face;
    // The em size is a divisor further down, and a bitmap-only face could not be set to a free
    // size.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        return nullptr;
    }
    // The cell is the Windows ascent plus descent, as the platform's fonts measure it.
    double ascentUnits = face->ascender;
    // FreeType gives the descender as a negative number below the baseline; here it is a positive
    // depth.
    double descentUnits = -face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    const double cellUnits = std::max(1.0, ascentUnits + descentUnits);
    double emPixels = 0;
    if (height > 0) {
        // With 2000 units per em and a cell of 2400 units, a height of 24 gives an em of 24 * 2000
        // / 2400 = 20 pixels. In the other branch -20 sets that em directly and the cell comes out
        // as 24; a height of 0 means an em of 12.
        emPixels = height * face->units_per_EM / cellUnits;
        font->cellHeight_ = height;
    } else {
        emPixels = height < 0 ? -static_cast<double>(height) : 12.0;
        font->cellHeight_ =
            static_cast<int>(std::lround(emPixels * cellUnits / face->units_per_EM));
    }
    emPixels = std::clamp(emPixels, 1.0, 4096.0);
    font->cellHeight_ = std::clamp(font->cellHeight_, 1, 8192);
    // Comes after the clamp, so that the baseline fits the em size that is really set.
    font->ascent_ = static_cast<int>(std::lround(emPixels * ascentUnits / face->units_per_EM));
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel, so the em is multiplied by 64.
    // The width of 0 means the same as the height.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72) !=
        0) {
        return nullptr;
    }
    font->file_ = file;
    // Emboldening is kept for faces that are not bold already, which would otherwise be thickened
    // twice. The italic flag below works the same way.
    font->bold_ = weight >= 600 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    font->italic_ = italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    return font;
}

// Gives the pen step in whole pixels, or 0 for a character that cannot be loaded. The load flags,
// emboldening and rounding must stay the same as in draw, or measured and drawn widths drift
// apart. Though const, it overwrites the face's single glyph slot, so it must not be called
// between loading and rendering a glyph, nor from two threads on one font.
int TextFont::advance(char32_t code) const {
    FT_Face face = face_->face;
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        return 0;
    }
    if (bold_) {
        FT_GlyphSlot_Embolden(face->glyph);
    }
    // Rounds 26.6 fixed point to the nearest pixel: 600 (9.375) gives 9 and 608 (9.5) gives 10.
    return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

void TextFont::measure(std::string_view text, int& width, int& height) const {
    width = 0;
    const std::vector<std::string_view> lines = splitLines(text);
    for (std::string_view line : lines) {
        int lineWidth = 0;
        for (std::size_t at = 0; at < line.size();) {
            lineWidth += advance(nextCodePoint(line, at));
        }
        width = std::max(width, lineWidth);
    }
    height = static_cast<int>(lines.size()) * cellHeight_;
}

void TextFont::draw(RasterImage& target, const Rect& rect, std::string_view text,
                    std::uint32_t colour, bool transparent) const {
    FT_Face face = face_->face;
    // Positions are kept in 64 bits, so that long text does not overflow them as they add up.
    std::int64_t top = rect.top;
    for (std::string_view line : splitLines(text)) {
        const std::int64_t baseline = top + ascent_;
        std::int64_t pen = rect.left;
        if (!transparent) {
            int lineWidth = 0;
            for (std::size_t at = 0; at < line.size();) {
                lineWidth += advance(nextCodePoint(line, at));
            }
            const Rect cell{
                rect.left, static_cast<std::int32_t>(top),
                static_cast<std::int32_t>(
                    std::min<std::int64_t>(std::int64_t{rect.left} + lineWidth, rect.right)),
                static_cast<std::int32_t>(std::min<std::int64_t>(top + cellHeight_, rect.bottom))};
            // Each cell is painted just before its own glyphs, so it covers whatever the line
            // above let hang into it.
            fillRect(target, cell, 0x00FFFFFFu);
        }
        for (std::size_t at = 0; at < line.size();) {
            const char32_t code = nextCodePoint(line, at);
            if (FT_Load_Char(face, code, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
                // The pen stays where it is, matching the 0 that advance returns here.
                continue;
            }
            FT_GlyphSlot slot = face->glyph;
            if (bold_) {
                FT_GlyphSlot_Embolden(slot);
            }
            if (italic_) {
                FT_GlyphSlot_Oblique(slot);
            }
            // A blank glyph such as a space has no bitmap rows to blend, but the pen still moves
            // on below.
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
                slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && slot->bitmap.pitch > 0) {
                // bitmap_top counts upwards from the baseline while the image's rows run
                // downwards, hence the subtraction.
                blendCoverage(target, static_cast<int>(pen + slot->bitmap_left),
                              static_cast<int>(baseline - slot->bitmap_top), slot->bitmap.buffer,
                              static_cast<int>(slot->bitmap.width),
                              static_cast<int>(slot->bitmap.rows), slot->bitmap.pitch, colour,
                              rect);
            }
            pen += (slot->advance.x + 32) >> 6;
        }
        top += cellHeight_;
    }
}

} // namespace vekss
