// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HistoryKinds.h"
#include "browser/CaptureSearchState.h"
#include "profile/RanchData.h"

#include <string>
#include <unordered_map>

namespace vekss {

struct CaptureRecord;

// Counts the kinds of every photo a folder search reads, by the file's path. The search keeps
// only the head of each payload; the items are counted here while the whole record is at hand,
// so that the history needs no second read of any file.
class RanchCountCollector {
public:
    // Counts record's items when it is a photo with a valid data slot; other records are
    // passed over.
    void add(const std::string& path, const CaptureRecord& record);
    // The counts of the photo read from path; none when no such photo was seen.
    const KindCounts* find(const std::string& path) const;
    void clear() { counts_.clear(); }
    std::size_t size() const { return counts_.size(); }

    // An observer for a search that adds to this collector.
    CaptureRecordObserver observer();

private:
    RanchData ranch_; // reused for every payload
    std::unordered_map<std::string, KindCounts> counts_;
};

} // namespace vekss
