// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameMenu.h"

#include "FrameMode.h"
#include "PhotoFrameState.h"

namespace vekss {

// Translates between the frame list and menu commands: frameMenu numbers the items consecutively
// from kFrameChoiceFirst, and frameMenuPosition subtracts that base again to find the chosen
// frame.
FrameMenu frameMenu(const std::vector<FrameEntry>& entries, const PhotoFrameState& state) {
    FrameMenu menu;
    menu.frames.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FrameMenuItem item;
        item.name = entries[i].name;
        item.command = kFrameChoiceFirst + static_cast<int>(i);
        // Does not depend on frame mode being on, so the last frame stays ticked after the mode is
        // left.
        item.checked = entries[i].index == state.frameIndex;
        item.enabled = !item.checked;
        menu.frames.push_back(std::move(item));
    }
    // With an index outside the list, the comment permission remembered in the state decides
    // instead.
    const bool known =
        state.frameIndex >= 0 && static_cast<std::size_t>(state.frameIndex) < entries.size();
    menu.editCommentEnabled =
        state.isOn() &&
        (known ? entries[static_cast<std::size_t>(state.frameIndex)].commentAllowed != 0
               : state.commentAllowed != 0);
    menu.fixChecked = state.isFixed();
    return menu;
}

int frameMenuPosition(int command, std::size_t count) {
    // The wider type keeps the subtraction from overflowing for any int command.
    const long long position = static_cast<long long>(command) - kFrameChoiceFirst;
    return position >= 0 && static_cast<unsigned long long>(position) < count
               ? static_cast<int>(position)
               : -1;
}

} // namespace vekss
