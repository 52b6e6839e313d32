// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/RasterImage.h"
#include "image/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vekss {

// A font made the way the program asks for one: a face name, a height in pixels (positive:
// the cell height, ascent plus descent; negative: the character height), a weight (400
// regular, 700 bold) and italic. The face is found through fontconfig; "ＭＳ ゴシック"
// is IPAGothic. When the named face is not installed, any fixed-pitch font that covers
// Japanese stands in for it.
class TextFont {
public:
    // None when no usable font is installed.
    static std::unique_ptr<TextFont> create(std::string_view faceName, int height, int weight,
                                            bool italic);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // Size of the text's block: the widest line by the height of all lines. Lines break
    // only at the text's own "\n" or "\r\n".
    void measure(std::string_view text, int& width, int& height) const;
    // Draws the lines left-aligned from the top-left of rect, anti-aliased in colour
    // (0x00BBGGRR), clipped to rect. Unless transparent, each line's cell is first painted
    // white.
    void draw(RasterImage& target, const Rect& rect, std::string_view text, std::uint32_t colour,
              bool transparent) const;

    int cellHeight() const { return cellHeight_; }
    int ascent() const { return ascent_; }
    // The font file fontconfig chose.
    const std::string& file() const { return file_; }

private:
    struct Face;
    TextFont() = default;
    int advance(char32_t code) const;

    std::unique_ptr<Face> face_;
    std::string file_;
    int cellHeight_ = 0;
    int ascent_ = 0;
    bool bold_ = false;
    bool italic_ = false;
};

} // namespace vekss
