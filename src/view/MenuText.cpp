// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuText.h"

#include "res/Strings.h"
#include "text/TextFormat.h"

namespace vekss {

// Builds the texts that menus, the status line and tool tips show from combined resource strings.
// Two helpers cut a string at its tab or newline, and withEditStep puts the name from editStepName
// into a label. The mnemonic is the last "(&" up to a closing parenthesis at the very end.
// "Open\tCtrl+O(&O)" thus becomes "Open(&O)".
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

// Only the first newline splits; later ones stay in the tool tip.
CommandPrompt splitPrompt(std::string_view prompt) {
    const std::size_t newline = prompt.find('\n');
    if (newline == std::string_view::npos) {
        return {std::string(prompt), {}};
    }
    return {std::string(prompt.substr(0, newline)), std::string(prompt.substr(newline + 1))};
}

std::string editStepName(const EditStep& step) {
    switch (step.kind) {
    case EditStep::Kind::Trim:
        return std::string(loadString(StringId::EditStepTrim));
    case EditStep::Kind::Reduce:
        return formatText(loadString(StringId::EditStepReduce), step.percent);
    // Open has no name, and the empty result makes withEditStep return the label unchanged.
    case EditStep::Kind::Open:
        break;
    }
    return {};
}

std::string withEditStep(std::string_view label, const EditStep& step) {
    const std::string name = editStepName(step);
    if (name.empty()) {
        return std::string(label);
    }
    const std::size_t mnemonic = label.rfind("(&");
    // The search result is tested first, which also guards back() against an empty label.
    const bool hasMnemonic = mnemonic != std::string_view::npos && label.back() == ')';
    const std::string_view head = hasMnemonic ? label.substr(0, mnemonic) : label;
    std::string out(head);
    out += " (" + name + ")";
    if (hasMnemonic) {
        out += label.substr(mnemonic);
    }
    return out;
}

} // namespace vekss
