#include "Strings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vekss {

namespace {

using Entry = std::pair<int, std::string_view>;

// Sorted by number.
constexpr std::array kStrings = {
    Entry{-1, "フォルダ検索中"},
    Entry{128, "ピルモツール\n新規ピルモ牧場\nスクリーンショット\n取り込みファイル (*.png)\n.png\n\n"},
    Entry{129, "プレビュー"},
    Entry{130, "タンポポ"},
    Entry{131, "ブドウ"},
    Entry{132, "ドングリ"},
    Entry{133, "草ナシ"},
    Entry{134, "%d年%s月%d日%s\n20%02d年%d月%d 撮影\n◆%s"},
    Entry{135, "タイトル画面\n◆「%s」"},
    Entry{136, "警告"},
    Entry{137, "%1% の縮小を行います。\nよろしいですか？"},
    Entry{138, "選択範囲の左上から%1のサイズに切り取りますか？"},
    Entry{139, "現在の選択範囲の左上から%1のサイズには切り取れません。\n切り取る開始位置を調整して切り取りますが、よろしいですか？"},
    Entry{140, "選択範囲が設定されておりません。\n画像の左上から%1のサイズに切り取りますか？"},
    Entry{144, "柵に囲われたピルモ"},
    Entry{145, "タイトル画面「%1」"},
    Entry{146, "%d年%s月%d日%s"},
    Entry{147, "PNG ファイル (*.png)|*.png|JPG ファイル (*.jpg)|*.jpg|BMP ファイル (*.bmp)|*.bmp|すべてのファイル (*.*)|*.*||"},
    Entry{148, "ここにコメントいれてね。\r\n文字が多い場合は字が切れちゃうかもよ。"},
    Entry{149, "\"%s\"\n保存に失敗しちゃったよ。\nどうしよう・・・。"},
    Entry{151, "_Profile.png"},
    Entry{156, "%1 の値を設定してください"},
    Entry{157, "出力する場所とファイル名を指定してください"},
    Entry{158, "秘密"},
    Entry{163, "SPACE"},
    Entry{32772, "撮影データがありません"},
};

static_assert(std::is_sorted(kStrings.begin(), kStrings.end(),
                             [](const Entry& a, const Entry& b) { return a.first < b.first; }));

} // namespace

std::string_view loadString(int id) {
    const auto it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                                     [](const Entry& e, int value) { return e.first < value; });
    if (it == kStrings.end() || it->first != id) {
        return {};
    }
    return it->second;
}

} // namespace vekss
