// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/Strings.h"
#include "text/TextFormat.h"

#include <gtest/gtest.h>

namespace vekss {

TEST(Strings, FindsEachTextByItsNumberAndNothingForOthers) {
    struct Case {
        int id;
        std::string_view text;
    };
    const Case cases[] = {
        {StringId::SearchingFolder, "フォルダ検索中"}, // the lowest number
        {StringId::DocumentType,
         "ピルモツール\n新規ピルモ牧場\nスクリーンショット\n取り込みファイル "
         "(*.png)\n.png\n\n"},
        {commandNumber(CommandId::Open), "既存のファイルを開く\n開く"},
        {StringId::MenuFile, "ファイル(&F)"}, // the first of the window's own
        {StringId::FolderMissingMark, "（見つかりません）"},
        {0, ""},
        {StringId::DocumentType + 1000, ""},
        {999999, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loadString(c.id), c.text) << c.id;
    }
}

TEST(Strings, MenuTextsAreKeyedByTheCommand) {
    EXPECT_EQ(commandMenuText(CommandId::Zoom25), "25%\t(&1)"); // the lowest command
    EXPECT_EQ(commandMenuText(CommandId::Open), "開く...\tCtrl+O(&O)");
    EXPECT_EQ(commandMenuText(CommandId::StatusBar), "ステータス バー(&S)"); // the highest
    // Offered only by the tool bar or a key.
    EXPECT_EQ(commandMenuText(CommandId::Export), "");
    EXPECT_EQ(commandMenuText(CommandId::ContextHelp), "");
    EXPECT_EQ(commandMenuText(CommandId::None), "");
}

TEST(Strings, WindowTextsTakeTheirArguments) {
    EXPECT_EQ(formatText(loadString(StringId::Copied), 400, 272), "コピーしました: 400 × 272");
    EXPECT_EQ(formatText(loadString(StringId::ControlInGroup), "白", "背景色の指定"),
              "白 (背景色の指定)");
}

} // namespace vekss
