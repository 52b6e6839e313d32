// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomSelectionModel.h"

#include "ProfileSheet.h"

#include "text/TextFormat.h"

#include <algorithm>

namespace vekss {

// Backs a list of tick boxes with the entries of a ProfileSheet, which it only refers to and which
// must outlive it. The ticks are the kLiveSelected flags in the sheet's counters; all that is kept
// here is canTick_, whether one more tick fits below kLimit. begin() opens the edit and sets
// canTick_ from the saved selection, each later change goes to the sheet and is followed by a
// recount, and commit() or cancel() ends the edit.
CustomSelectionModel::CustomSelectionModel(ProfileSheet& sheet) : sheet_(sheet) {}

void CustomSelectionModel::begin() {
    sheet_.beginCustomEdit();
    // 19 saved kinds leave no room, so unticked boxes start greyed; 18 leave room for one.
    canTick_ = sheet_.savedSelectedCount() < kLimit;
}

std::vector<CustomSelectionModel::Row> CustomSelectionModel::rows() const {
    std::vector<Row> rows;
    rows.reserve(sheet_.entries().size());
    for (const ProfileEntry& entry : sheet_.entries()) {
        const KindCounter& counter = *entry.counter;
        rows.push_back({std::string(counter.kind->name), counter.count,
                        (counter.flags & KindCounter::kLiveSelected) != 0});
    }
    return rows;
}

int CustomSelectionModel::rowCount() const {
    return static_cast<int>(sheet_.entries().size());
}

bool CustomSelectionModel::isTicked(int row) const {
    // A row outside the list counts as unticked, so boxPicture() can pass it on without a check of
    // its own.
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    const ProfileEntry& entry = sheet_.entries()[static_cast<std::size_t>(row)];
    return (entry.counter->flags & KindCounter::kLiveSelected) != 0;
}

CustomSelectionModel::BoxPicture CustomSelectionModel::boxPicture(int row) const {
    if (isTicked(row)) {
        return BoxPicture::Ticked;
    }
    // The limit greys only unticked boxes: a ticked one must stay clickable, or a full selection
    // could not be changed.
    return canTick_ ? BoxPicture::Unticked : BoxPicture::Greyed;
}

std::optional<bool> CustomSelectionModel::tickAfterClick(bool ticked, bool canTick) {
    if (ticked) {
        return false;
    }
    if (canTick) {
        return true;
    }
    return std::nullopt;
}

int CustomSelectionModel::limit() const {
    // 7 kinds give a limit of 7 and 30 give 19, so selectAllEnabled() turns false once everything
    // that can be ticked is.
    return std::min(rowCount(), kLimit);
}

std::string CustomSelectionModel::countText() const {
    return formatText("%1/%2", spacePadded(sheet_.liveSelectedCount(), 2), spacePadded(limit(), 2));
}

bool CustomSelectionModel::selectAllEnabled() const {
    return sheet_.liveSelectedCount() < limit();
}

bool CustomSelectionModel::clearEnabled() const {
    return sheet_.liveSelectedCount() > 0;
}

bool CustomSelectionModel::updateCanTick() {
    const bool canTick = sheet_.liveSelectedCount() < kLimit;
    // Going from 18 to 19 ticks reports a change, because all unticked boxes turn grey; going from
    // 5 to 6 does not.
    const bool changed = canTick != canTick_;
    canTick_ = canTick;
    return changed;
}

bool CustomSelectionModel::setTicked(int row, bool ticked) {
    if (row >= 0 && row < rowCount() && ticked && !isTicked(row) && !canTick_) {
        // The list refuses such a tick; one that slips through is not taken either.
        return false;
    }
    sheet_.setEntrySelected(row, ticked);
    return updateCanTick();
}

std::vector<int> CustomSelectionModel::selectAll() {
    std::vector<int> ticked;
    // Counted on locally, since the flags change only after the loop: with 17 ticked, two more
    // rows are collected.
    int selected = sheet_.liveSelectedCount();
    for (int row = 0; row < rowCount() && selected < kLimit; ++row) {
        if (!isTicked(row)) {
            ticked.push_back(row);
            ++selected;
        }
    }
    sheet_.setEntriesSelected(ticked, true);
    updateCanTick();
    return ticked;
}

std::vector<int> CustomSelectionModel::clearAll() {
    std::vector<int> unticked;
    for (int row = 0; row < rowCount(); ++row) {
        if (isTicked(row)) {
            unticked.push_back(row);
        }
    }
    sheet_.setEntriesSelected(unticked, false);
    updateCanTick();
    return unticked;
}

void CustomSelectionModel::commit() {
    sheet_.commitCustomEdit();
}

void CustomSelectionModel::cancel() {
    sheet_.cancelCustomEdit();
    // Live ticks are dropped, so the saved count decides again, as in begin().
    canTick_ = sheet_.savedSelectedCount() < kLimit;
}

} // namespace vekss
