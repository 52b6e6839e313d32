// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextDrawing.h"

namespace vekss {

// Centres text by measuring it with the same font that then draws it, so the rect handed back is
// also the one the drawing starts from and is clipped to. The variant that takes a face name only
// adds a temporary font, which is gone when it returns.
void drawTextCentered(DibCanvas& target, Rect& rect, std::string_view text, std::uint32_t colour,
                      const TextFont& font, bool transparent) {
    int width = 0;
    int height = 0;
    font.measure(text, width, height);
    // Each half is taken separately, so odd sizes round the way the layout expects.
    const std::int32_t left = rect.left + (rect.width() >> 1) - (width >> 1);
    // A rect 24 high with text 13 high gives 12 - 6 = 6; halving the difference would give 5.
    const std::int32_t top = rect.top + (rect.height() >> 1) - (height >> 1);
    rect = {left, top, left + width, top + height};
    if (target.hasPicture()) {
        font.draw(*target.image(), rect, text, colour, transparent);
    }
}

bool drawTextWithFont(DibCanvas& target, Rect& rect, std::string_view text, std::uint32_t colour,
                      std::string_view faceName, int height, int weight, bool italic,
                      bool transparent) {
    const std::unique_ptr<TextFont> font = TextFont::create(faceName, height, weight, italic);
    if (font == nullptr) {
        return false;
    }
    drawTextCentered(target, rect, text, colour, *font, transparent);
    return true;
}

} // namespace vekss
