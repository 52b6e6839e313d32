// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TextFont.h"
#include "image/DibCanvas.h"
#include "image/Rect.h"

#include <cstdint>
#include <string_view>

namespace vekss {

// Centres the text's measured block in rect, writes the centred block back into rect and
// draws the lines left-aligned within it. Colours are 0x00BBGGRR.
void drawTextCentered(DibCanvas& target, Rect& rect, std::string_view text, std::uint32_t colour,
                      const TextFont& font, bool transparent);

// The same with a font made for this one call; false, with nothing drawn and rect left as
// it was, when no font can be made.
bool drawTextWithFont(DibCanvas& target, Rect& rect, std::string_view text, std::uint32_t colour,
                      std::string_view faceName, int height, int weight, bool italic,
                      bool transparent);

} // namespace vekss
