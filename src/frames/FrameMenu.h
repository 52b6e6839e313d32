// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameEntry.h"

#include <string>
#include <vector>

namespace vekss {

class PhotoFrameState;

// One item of the frame menu's change-frame list.
struct FrameMenuItem {
    std::string name;
    int command = 0; // kFrameChoiceFirst + the frame's list position
    bool checked = false;
    bool enabled = true;
};

// What the frame menu shows: every frame of the list, the current one checked and disabled;
// whether the comment can be edited and whether the frame is fixed.
struct FrameMenu {
    std::vector<FrameMenuItem> frames;
    bool editCommentEnabled = false;
    bool fixChecked = false;
};

FrameMenu frameMenu(const std::vector<FrameEntry>& entries, const PhotoFrameState& state);

// The list position a frame-menu command chooses, -1 for any other command. Every frame of
// a list of count frames can be chosen, however long the list.
int frameMenuPosition(int command, std::size_t count);

} // namespace vekss
