// SPDX-License-Identifier: GPL-3.0-or-later
#include "MascotAnimation.h"

#include "archive/ResourceArchive.h"
#include "png/PngImage.h"

#include <array>
#include <memory>
#include <span>

namespace vekss {

namespace {

// Plays short cell animations from constant tables: each step names a cell of the sprite sheet and
// a tick count, and each sequence says whether it starts over. attach reads the two archive
// entries and attachData builds the sheet from them. setSequence only rewinds the counters; the
// next tick selects the cell and reports that a repaint is needed. drawAt then blits whichever
// cell tick selected last.
struct Step {
    int cell;
    // Ticks counted before the next tick moves on, so a step entered from another one stays for
    // duration + 1 ticks.
    int duration;
};

struct Sequence {
    // Borrows one of the constant arrays below. It must hold at least one step, since tick reads
    // the step at frame_ without a check for an empty list.
    std::span<const Step> steps;
    bool loops;
};

constexpr Step kStand[] = {{0, 1}};
constexpr Step kStandLeft[] = {{1, 1}};
constexpr Step kWaveRight[] = {{18, 4}, {14, 1}, {16, 1}, {14, 1},
                               {16, 1}, {14, 1}, {16, 1}, {18, 4}};
constexpr Step kWaveLeft[] = {{19, 4}, {15, 1}, {17, 1}, {15, 1},
                              {17, 1}, {15, 1}, {17, 1}, {19, 4}};
constexpr Step kWaveRightLong[] = {{18, 4}, {14, 1}, {16, 1}, {14, 1}, {16, 1}, {14, 1},
                                   {14, 1}, {16, 1}, {14, 1}, {16, 1}, {16, 1}, {18, 4}};
constexpr Step kWaveLeftLong[] = {{19, 4}, {15, 1}, {17, 1}, {15, 1}, {17, 1}, {15, 1},
                                  {17, 1}, {15, 1}, {17, 1}, {15, 1}, {17, 1}, {19, 4}};
constexpr Step kStrollRight[] = {{2, 4}, {4, 3}, {6, 4}, {8, 3}};
constexpr Step kStrollLeft[] = {{3, 4}, {5, 3}, {7, 4}, {9, 3}};
// Traced from setSequence: cell 2 is selected at tick 1, cell 4 at tick 4, cell 6 at tick 7, cell
// 8 at tick 10, and cell 2 again at tick 14.
constexpr Step kWalkRight[] = {{2, 3}, {4, 2}, {6, 2}, {8, 3}};
constexpr Step kWalkLeft[] = {{3, 3}, {5, 2}, {7, 2}, {9, 3}};
constexpr Step kRunRight[] = {{2, 1}, {4, 1}, {6, 1}, {8, 1}};
constexpr Step kRunLeft[] = {{3, 1}, {5, 1}, {7, 1}, {9, 1}};
// Does not loop, so cell 0 stays after the last step until another sequence is set.
constexpr Step kCheerRight[] = {{0, 3}, {10, 1}, {12, 6}, {10, 1}, {0, 35}};
constexpr Step kCheerLeft[] = {{1, 3}, {11, 1}, {13, 6}, {11, 1}, {1, 35}};
constexpr Step kAsleep[] = {{20, 1}};
constexpr Step kSurprised[] = {{21, 1}};

// Indexed by sequence number, so the order is fixed: kStanding is 0, kWalking 8 and kSearchEnded
// 12. A row put in between would shift what those constants play.
constexpr std::array<Sequence, MascotAnimation::kSequenceCount> kSequences = {{
    {kStand, false},
    {kStandLeft, false},
    {kWaveRight, false},
    {kWaveLeft, false},
    {kWaveRightLong, false},
    {kWaveLeftLong, false},
    {kStrollRight, true},
    {kStrollLeft, true},
    {kWalkRight, true},
    {kWalkLeft, true},
    {kRunRight, true},
    {kRunLeft, true},
    {kCheerRight, false},
    {kCheerLeft, false},
    {kAsleep, false},
    {kAsleep, false},
    {kSurprised, false},
    {kSurprised, false},
}};

bool validSequence(int s) {
    return s >= 0 && s < MascotAnimation::kSequenceCount;
}

} // namespace

bool MascotAnimation::attach(const ResourceArchive& archive) {
    std::vector<std::uint8_t> picture;
    std::vector<std::uint8_t> cells;
    std::uint32_t size = 0;
    // Each check comes before any member changes, so a failed attach leaves the earlier state as
    // it was.
    if (!archive.loadEntry("P_PILM", picture, size) || !archive.loadEntry("H_PILM", cells, size) ||
        !ResourceArchive::pictureWithinLimit(picture.data(), picture.size())) {
        return false;
    }
    return attachData(picture, cells);
}

bool MascotAnimation::attachData(const std::vector<std::uint8_t>& picture,
                                 const std::vector<std::uint8_t>& cellTable) {
    PngImage decoded;
    decoded.loadMemory(picture.data(), picture.size());
    auto canvas = std::make_unique<DibCanvas>();
    canvas->initFrom(std::make_unique<PngImage>(), &decoded);
    sheet_.setup(cellTable.data(), cellTable.size(), std::move(canvas));
    // A picture that did not decode may leave no image or an empty one, which has no key colour to
    // set.
    if (RasterImage* image = sheet_.canvas()->image(); image != nullptr && !image->isEmpty()) {
        image->setKeyColour(kMagentaKey);
    }
    // setSequence stores any number, so a bad one set earlier is replaced here; otherwise tick
    // would keep returning false.
    if (!validSequence(sequence_)) {
        sequence_ = kStanding;
    }
    attached_ = true;
    frame_ = 0;
    ticks_ = 0;
    // Makes the next tick select a cell from the new sheet even though no step has ended.
    dirty_ = true;
    return true;
}

void MascotAnimation::setSequence(int s) {
    sequence_ = s;
    frame_ = 0;
    ticks_ = 0;
    dirty_ = true;
}

bool MascotAnimation::tick() {
    if (!validSequence(sequence_)) {
        return false; // only attach repairs a bad sequence; until then nothing plays
    }
    const Sequence& sequence = kSequences[static_cast<std::size_t>(sequence_)];
    const int stepCount = static_cast<int>(sequence.steps.size());
    if (frame_ < 0 || frame_ >= stepCount) {
        frame_ = 0;
    }
    bool changed = false;
    // The count runs from 0 to duration, and the tick that finds it full moves on. At the last
    // step of a sequence that does not loop, the count restarts but frame_ stays, so no repaint is
    // asked for.
    if (ticks_ < sequence.steps[static_cast<std::size_t>(frame_)].duration) {
        ++ticks_;
    } else {
        ticks_ = 0;
        if (frame_ + 1 < stepCount) {
            ++frame_;
            changed = true;
        } else if (sequence.loops) {
            frame_ = 0;
            changed = true;
        }
    }
    if (!dirty_ && !changed) {
        return false;
    }
    sheet_.selectCell(sequence.steps[static_cast<std::size_t>(frame_)].cell);
    dirty_ = false;
    // Before attach there is nothing to repaint. The dirty_ cleared here is set again by
    // attachData.
    return attached_;
}

void MascotAnimation::drawAt(DibCanvas& target, int x, int y) const {
    if (attached_) {
        sheet_.blitCellAnchored(target, x, y);
    }
}

} // namespace vekss
