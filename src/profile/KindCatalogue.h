// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vekss {

enum class ProfileCategory : int {
    Animals = 0,
    Dogs = 1,
    Crops = 2,
    Custom = 3,
};

constexpr int kCatalogueCategories = 3;

// One kind the profile knows: its name, its artwork cells and the item codes it counts.
struct KindRecord {
    std::string_view name;
    std::uint16_t iconCell;
    std::uint16_t markBase;
    std::uint16_t labelCell;
    std::int16_t kindCode;
    std::array<std::int16_t, 2> excludedCodes; // 0 = unused
    int excludedCount;
};

// The catalogue table of category 0, 1 or 2; empty for any other.
std::span<const KindRecord> kindCatalogue(int category);

// Names of the profile categories, in radio-button order.
std::string_view categoryName(int category);

} // namespace vekss
