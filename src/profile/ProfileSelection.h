// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProfileEntry.h"

#include <array>
#include <vector>

namespace vekss {

class RanchData;

// The kinds a profile sheet lists and which of them the custom category shows. Editing the
// custom selection is a transaction: begin works on the live marks (restored from the saved
// ones), commit saves them, cancel leaves the saved ones as they were.
class ProfileSelection {
public:
    static constexpr int kMaxCustomKinds = 19;

    // The entries of ranch, outside any edit; none without a ranch.
    void reset(RanchData* ranch);
    void clear() { reset(nullptr); }

    const std::vector<ProfileEntry>& entries() const { return entries_; }
    // How many entries category (0 to 3) shows; the custom category counts its selection.
    int count(int category) const;
    // Whether category (custom: by the live marks while an edit runs) shows entry.
    bool shows(const ProfileEntry& entry, int category) const;

    // Marks or unmarks the entries at the sorted positions (others are passed over).
    void setSelected(const std::vector<int>& sortedPositions, bool on);
    int liveSelectedCount() const;
    int savedSelectedCount() const;
    bool canSelectMore() const { return counts_[3] < kMaxCustomKinds; }

    void begin();
    void commit();
    void cancel();

private:
    RanchData* ranch_ = nullptr;
    std::vector<ProfileEntry> entries_;
    std::array<int, 4> counts_{};
    bool live_ = false;
};

} // namespace vekss
