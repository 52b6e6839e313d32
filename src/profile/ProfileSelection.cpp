// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileSelection.h"

#include "RanchData.h"

#include <algorithm>

namespace vekss {

// Decides which entries a category shows and runs the edit of the custom selection. The marks
// themselves live in the ranch's counters, reached through the entries; this class keeps the list,
// the counts and whether an edit is running. begin, setSelected and then commit or cancel form one
// edit, and reset ends it by dropping the live state.
void ProfileSelection::reset(RanchData* ranch) {
    ranch_ = ranch;
    entries_.clear();
    counts_ = {0, 0, 0, 0};
    live_ = false;
    if (ranch != nullptr) {
        buildProfileEntries(*ranch, entries_, counts_);
    }
}

int ProfileSelection::count(int category) const {
    // Out-of-range categories are clamped: -2 reads category 0 and 7 reads the custom count.
    return counts_[static_cast<std::size_t>(std::clamp(category, 0, 3))];
}

bool ProfileSelection::shows(const ProfileEntry& entry, int category) const {
    if (category == static_cast<int>(ProfileCategory::Custom)) {
        // During an edit the sheet follows the unsaved marks, so changes can be previewed.
        const std::uint16_t bit = live_ ? KindCounter::kLiveSelected : KindCounter::kSavedSelected;
        return (entry.counter->flags & bit) != 0;
    }
    return entry.category == category;
}

void ProfileSelection::setSelected(const std::vector<int>& sortedPositions, bool on) {
    if (ranch_ == nullptr) {
        return;
    }
    for (const int position : sortedPositions) {
        if (position >= 0 && position < static_cast<int>(entries_.size())) {
            const ProfileEntry& entry = entries_[static_cast<std::size_t>(position)];
            ranch_->setLiveSelected(entry.category, entry.kindIndex, on);
        }
    }
    // Recounted from the flags rather than stepped, so a repeated position or an entry already
    // marked is not counted twice.
    counts_[3] = liveSelectedCount();
}

int ProfileSelection::liveSelectedCount() const {
    int count = 0;
    for (const ProfileEntry& entry : entries_) {
        count += (entry.counter->flags & KindCounter::kLiveSelected) != 0;
    }
    return count;
}

int ProfileSelection::savedSelectedCount() const {
    int count = 0;
    for (const ProfileEntry& entry : entries_) {
        count += (entry.counter->flags & KindCounter::kSavedSelected) != 0;
    }
    return count;
}

void ProfileSelection::begin() {
    if (ranch_ == nullptr) {
        return;
    }
    live_ = true;
    // The live marks now equal the saved ones, so the custom count needs no update.
    ranch_->restoreLiveSelection();
}

void ProfileSelection::commit() {
    if (ranch_ == nullptr) {
        return;
    }
    live_ = false;
    // The custom count already follows the live marks through setSelected, so it stays right once
    // they are saved.
    ranch_->commitLiveSelection();
}

void ProfileSelection::cancel() {
    if (ranch_ == nullptr) {
        return;
    }
    live_ = false;
    // Puts back the count that setSelected changed. The abandoned live marks may stay, since shows
    // ignores them now and the next begin restores them.
    counts_[3] = savedSelectedCount();
}

} // namespace vekss
