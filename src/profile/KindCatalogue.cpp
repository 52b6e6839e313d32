// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindCatalogue.h"

namespace vekss {

namespace {

// Holds the fixed tables of animals, dogs and crops, built at compile time, and looks them up by
// category number. Two small builders turn plain integers into records, one for entries with marks
// and a label, the other for crops with their excluded codes. The lookups hand out views of static
// data, which stay valid for the whole run, and give an empty view for an unknown category.
constexpr KindRecord animal(std::string_view name, int code, int icon, int marks, int label) {
    return {name,
            static_cast<std::uint16_t>(icon),
            static_cast<std::uint16_t>(marks),
            static_cast<std::uint16_t>(label),
            static_cast<std::int16_t>(code),
            {0, 0},
            0};
}

// Mark base and label stay 0. excludedCount is the number of non-zero codes, so a single code
// belongs in excludedA: 1230 alone gives {1230, 0} and a count of 1.
constexpr KindRecord crop(std::string_view name, int code, int icon, int excludedA = 0,
                          int excludedB = 0) {
    return {name,
            static_cast<std::uint16_t>(icon),
            0,
            0,
            static_cast<std::int16_t>(code),
            {static_cast<std::int16_t>(excludedA), static_cast<std::int16_t>(excludedB)},
            (excludedA != 0) + (excludedB != 0)};
}

// The array size follows from the entries. Here and in kDogs each entry has its own mark base, in
// steps of 5 from 0 to 155, but not in table order.
constexpr std::array kAnimals = {
    animal("マーモット", 30, 11, 0, 9),  animal("ウサギ", 31, 12, 5, 9),
    animal("ニワトリ", 32, 13, 75, 10),  animal("アヒル", 33, 14, 80, 10),
    animal("ガチョウ", 34, 15, 85, 10),  animal("ヤギ", 35, 16, 10, 9),
    animal("イノシシ", 36, 17, 15, 9),   animal("ヒツジ", 37, 18, 20, 9),
    animal("ラマ", 38, 19, 25, 9),       animal("ヤクウシ", 39, 20, 30, 9),
    animal("ロバ", 40, 21, 35, 9),       animal("アライグマ", 41, 22, 40, 9),
    animal("フェレット", 42, 23, 45, 9), animal("ヤマネコ", 43, 24, 50, 9),
    animal("ブタ", 44, 25, 55, 9),       animal("アルパカ", 45, 26, 60, 9),
    animal("ウシ", 46, 27, 65, 9),       animal("アンゴラウサギ", 48, 28, 70, 9),
    animal("カルガモ", 49, 29, 90, 10),
};

constexpr std::array kDogs = {
    animal("テリア", 60, 30, 95, 9),          animal("バゼー", 61, 31, 100, 9),
    animal("ダックスフント", 62, 32, 105, 9), animal("ウィペット", 63, 33, 110, 9),
    animal("レトリーバー", 64, 34, 115, 9),   animal("シバ", 65, 35, 120, 9),
    animal("マスティフ", 66, 36, 125, 9),     animal("コーギー", 67, 37, 130, 9),
    animal("シェルティ", 68, 38, 135, 9),     animal("シェパード", 69, 39, 140, 9),
    animal("ポインター", 70, 40, 145, 9),     animal("ポワトヴァン", 71, 41, 150, 9),
    animal("ネコ", 50, 42, 155, 9),
};

// Icon cells carry on from kDogs and rise with the position, while the item codes follow no order.
constexpr std::array kCrops = {
    crop("カブ", 101, 43),
    crop("ダイコン", 107, 44),
    crop("キャベツ", 106, 45),
    crop("ソバ", 123, 46, 1230),
    crop("ムギ", 124, 47, 1240),
    crop("トマト", 108, 48),
    crop("ブドウ", 109, 49, 1091, 1092),
    crop("ジャガイモ", 100, 50),
    crop("ベリー", 110, 51),
    crop("カボチャ", 111, 52),
    crop("ナス", 112, 53),
    crop("ニンジン", 113, 54),
    crop("マメ", 114, 55),
    crop("ナノハナ", 125, 56),
};

// Adding or removing an entry stops the build until the count here is changed too.
static_assert(kAnimals.size() == 19 && kDogs.size() == 13 && kCrops.size() == 14);

} // namespace

// Category 3, the custom selection, has a name but no table, so it comes back empty.
std::span<const KindRecord> kindCatalogue(int category) {
    switch (category) {
    case 0:
        return kAnimals;
    case 1:
        return kDogs;
    case 2:
        return kCrops;
    default:
        return {};
    }
}

std::string_view categoryName(int category) {
    static constexpr std::array<std::string_view, 4> kNames = {"動物", "犬", "作物",
                                                               "カスタム設定"};
    // Tested before the cast, which would turn -1 into a huge index.
    if (category < 0 || category > 3) {
        return {};
    }
    return kNames[static_cast<std::size_t>(category)];
}

} // namespace vekss
