// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SpriteSheet.h"
#include "image/DibCanvas.h"

#include <cstdint>
#include <vector>

namespace vekss {

class ResourceArchive;

// ピルモ, the browser's mascot: plays fixed sequences of sprite cells, one step per tick of
// the browser's timer, and draws the current cell anchored at its foot point.
class MascotAnimation {
public:
    static constexpr int kSequenceCount = 18;
    // The sequences the capture browser plays.
    static constexpr int kStanding = 0;
    static constexpr int kWalking = 8;
    static constexpr int kSearchEnded = 12;

    MascotAnimation() = default;
    MascotAnimation(const MascotAnimation&) = delete;
    MascotAnimation& operator=(const MascotAnimation&) = delete;

    // Loads the sheet from the archive's P_PILM picture and H_PILM cell table. False, with
    // the animation left unbound, when either entry is missing.
    bool attach(const ResourceArchive& archive);
    // The same from the two entries' bytes. A picture that does not decode still binds the
    // animation; it then draws nothing.
    bool attachData(const std::vector<std::uint8_t>& picture,
                    const std::vector<std::uint8_t>& cellTable);
    bool isAttached() const { return attached_; }

    // Plays sequence s from its first step; the picture changes at the next tick.
    void setSequence(int s);
    // One animation step. True when the current cell changed or was reselected, which is
    // when the button must be repainted; never true before attach.
    bool tick();
    // The current cell blitted with its anchor at (x, y), magenta skipped, clipped.
    void drawAt(DibCanvas& target, int x, int y) const;

    int sequence() const { return sequence_; }
    int frame() const { return frame_; }
    // The cell on screen, -1 before the first tick after attach.
    int currentCell() const { return sheet_.currentIndex(); }
    const SpriteSheet& sheet() const { return sheet_; }

private:
    SpriteSheet sheet_;
    bool attached_ = false;
    int sequence_ = kStanding;
    int frame_ = 0;
    int ticks_ = 0;
    bool dirty_ = true;
};

} // namespace vekss
