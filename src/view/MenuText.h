// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/WorkingImage.h"

#include <string>
#include <string_view>

namespace vekss {

// A menu item's text as the menu shows it: the label with its mnemonic. Texts are written
// "label\tshortcut(&X)"; the shortcut column is drawn from the real key binding, so only the
// mnemonic after the tab is kept and moved onto the label.
std::string menuLabel(std::string_view text);

// A command prompt "status text\ntool tip" split into its two halves; without "\n" the whole
// text is the status text and there is no tool tip.
struct CommandPrompt {
    std::string statusText;
    std::string toolTip;
};
CommandPrompt splitPrompt(std::string_view prompt);

// The name of an edit as undo and redo show it ("トリミング", "50% に縮小"); empty for none.
std::string editStepName(const EditStep& step);
// label with the edit's name added before its mnemonic: "アンドゥ(&U)" becomes
// "アンドゥ (トリミング)(&U)"; the label alone when there is no edit.
std::string withEditStep(std::string_view label, const EditStep& step);

} // namespace vekss
