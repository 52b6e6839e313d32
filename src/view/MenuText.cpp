// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuText.h"

namespace vekss {

// Splits menu texts at the first tab and prompts at the first newline. After the tab the last "(&"
// counts, and only when the text ends in ")": "Open\tCtrl+O(&O)" becomes "Open(&O)", while
// "Open\tCtrl+O" becomes "Open".
std::string menuLabel(std::string_view text) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) {
        return std::string(text);
    }
    std::string label(text.substr(0, tab));
    const std::string_view tail = text.substr(tab + 1);
    const std::size_t mnemonic = tail.rfind("(&");
    if (mnemonic != std::string_view::npos && tail.back() == ')') {
        label += tail.substr(mnemonic);
    }
    return label;
}

CommandPrompt splitPrompt(std::string_view prompt) {
    const std::size_t newline = prompt.find('\n');
    if (newline == std::string_view::npos) {
        return {std::string(prompt), {}};
    }
    // A second newline stays in the tool tip.
    return {std::string(prompt.substr(0, newline)), std::string(prompt.substr(newline + 1))};
}

} // namespace vekss
