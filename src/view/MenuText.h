// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace vekss
