#pragma once

#include "SpriteSheetBuilder.h"

#include <cstdint>
#include <vector>

namespace vekss::artwork {

// The profile sheet's common cells: 160 marks (five per animal and dog kind) and the seven
// badges 160-166.
void addCommonProfileCells(SpriteSheetBuilder& sheet);

// The 67 cells of a profile design (0 cloth, 1 blackboard) and its layout table.
void addDesignCells(SpriteSheetBuilder& sheet, int design);
std::vector<std::uint8_t> designLayout();

} // namespace vekss::artwork
