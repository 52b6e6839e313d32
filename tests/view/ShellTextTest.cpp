// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/Strings.h"
#include "view/ExportFilter.h"
#include "view/MenuText.h"

#include <gtest/gtest.h>

using namespace vekss;

// The shortcut after the tab is dropped, while a mnemonic such as (&H) is kept and joined to the
// label: "目次\tF1(&H)" gives "目次(&H)". Text without a tab passes unchanged, and "x\tCtrl+Q" leaves
// "x" because it has no mnemonic to move.
TEST(MenuText, MnemonicMovesOntoTheLabel) {
    const std::pair<const char*, const char*> cases[] = {
        {"開く...\tCtrl+O(&O)", "開く...(&O)"},
        {"使用する...\t(&U)", "使用する...(&U)"},
        {"1920x1200\t(&D)", "1920x1200(&D)"},
        {"ツール バー(&T)", "ツール バー(&T)"},
        {"目次\tF1(&H)", "目次(&H)"},
        {"25%", "25%"},
        {"x\tCtrl+Q", "x"},
    };
    for (const auto& [text, label] : cases) {
        EXPECT_EQ(menuLabel(text), label) << text;
    }
}

// The step's name goes in brackets before the mnemonic, or at the end when the label has none.
// Reduce shows its percentage, Trim shows no number, and an empty step leaves the label as it was.
TEST(MenuText, UndoAndRedoNameTheirStep) {
    using Kind = EditStep::Kind;
    const struct {
        const char* label;
        EditStep step;
        const char* shown;
    } cases[] = {
        {"アンドゥ(&U)", {Kind::Trim, 0}, "アンドゥ (トリミング)(&U)"},
        {"リドゥ(&R)", {Kind::Reduce, 50}, "リドゥ (50% に縮小)(&R)"},
        {"リドゥ", {Kind::Reduce, 7}, "リドゥ (7% に縮小)"},
        {"アンドゥ(&U)", {}, "アンドゥ(&U)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withEditStep(c.label, c.step), c.shown) << c.label;
    }
}

TEST(MenuText, PromptSplitsAtTheFirstNewline) {
    const CommandPrompt both = splitPrompt(loadString(CommandId::Open));
    EXPECT_EQ(both.statusText, "既存のファイルを開く");
    EXPECT_EQ(both.toolTip, "開く");
    // Without a newline the whole string becomes the status text and the tool tip stays empty.
    const CommandPrompt only = splitPrompt(loadString(CommandId::Zoom25));
    EXPECT_EQ(only.statusText, "画像を 25% に縮小表示");
    EXPECT_EQ(only.toolTip, "");
}

TEST(ExportFilter, FourTypesWithTheirDefaultExtensions) {
    const auto filters = parseFileTypeFilters(loadString(StringId::ExportFilter));
    // Ends the test on a wrong count, because filters[3] and extensions[i] below rely on exactly
    // four entries.
    ASSERT_EQ(filters.size(), 4u);
    EXPECT_EQ(filters[0].name, "PNG ファイル (*.png)");
    EXPECT_EQ(filters[3].pattern, "*.*");
    const char* extensions[] = {"png", "jpg", "bmp", ""};
    for (std::size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(defaultExtension(filters[i].pattern), extensions[i]) << filters[i].pattern;
    }
    EXPECT_EQ(defaultExtension("**..jpeg"), "jpeg");
    EXPECT_TRUE(parseFileTypeFilters("").empty());
    EXPECT_EQ(parseFileTypeFilters("A|*.a|B").size(), 1u); // a name without pattern is dropped
}
