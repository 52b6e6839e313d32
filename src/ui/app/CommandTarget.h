// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/CommandId.h"

#include <QString>

#include <functional>
#include <unordered_map>

namespace vekss {

// The enabled and checked state of a command, as its update rule computes it.
struct CommandState {
    bool enabled = false;
    bool checked = false;
    // Why a disabled command cannot be used, when the window does not show it: the status
    // prompt says it instead of what the command does.
    QString reason = {};
};

// A part of the program that handles commands: each command it knows is bound to a handler,
// an update rule, or both. The main window asks its targets in order (view, editing, frame,
// document, window, application); the first that knows a command handles it.
class CommandTarget {
public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<CommandState()>;

    virtual ~CommandTarget() = default;

    bool knowsCommand(CommandId id) const { return bindings_.count(id) != 0; }
    // Runs the handler; false when this target has none for id.
    bool runCommand(CommandId id) const;
    // The command's state: from its rule, enabled when there is only a handler. False when
    // this target does not know id.
    bool commandState(CommandId id, CommandState& state) const;

protected:
    void bindCommand(CommandId id, Handler handler, UpdateRule rule = {});

private:
    struct Binding {
        Handler handler;
        UpdateRule rule;
    };
    std::unordered_map<CommandId, Binding> bindings_;
};

} // namespace vekss
