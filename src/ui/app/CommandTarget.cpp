// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/CommandTarget.h"

#include <utility>

namespace vekss {

// Looks up what bindCommand stored for a command: with only a rule it is known but cannot be run,
// with only a handler it counts as enabled and unchecked, and binding it again replaces both
// parts.
bool CommandTarget::runCommand(CommandId id) const {
    const auto it = bindings_.find(id);
    if (it == bindings_.end() || !it->second.handler) {
        return false;
    }
    it->second.handler();
    return true;
}

bool CommandTarget::commandState(CommandId id, CommandState& state) const {
    const auto it = bindings_.find(id);
    if (it == bindings_.end()) {
        return false;
    }
    state = it->second.rule ? it->second.rule() : CommandState{true, false};
    return true;
}

void CommandTarget::bindCommand(CommandId id, Handler handler, UpdateRule rule) {
    bindings_[id] = {std::move(handler), std::move(rule)};
}

} // namespace vekss
