// SPDX-License-Identifier: GPL-3.0-or-later
#include "RanchCountCollector.h"

#include "core/CaptureRecord.h"

namespace vekss {

// Parses each accepted photo into the shared ranch_, flattens its per-category counters into one
// KindCounts by each category's offset, and stores that under the photo's path for find to return.
void RanchCountCollector::add(const std::string& path, const CaptureRecord& record) {
    if (record.kind != CaptureKind::Photo || !record.data.isValid()) {
        return;
    }
    ranch_.parse(record.data.data(), static_cast<std::size_t>(record.data.length));
    KindCounts counts{};
    for (int category = 0; category < kCatalogueCategories; ++category) {
        const auto counters = ranch_.counters(category);
        const int offset = historyKindOffset(category);
        for (std::size_t i = 0; i < counters.size(); ++i) {
            counts[static_cast<std::size_t>(offset) + i] = counters[i].count;
        }
    }
    // A path added twice keeps only the later counts.
    counts_.insert_or_assign(path, counts);
}

// The pointer leads into the map: later adds leave it valid, clear does not.
const KindCounts* RanchCountCollector::find(const std::string& path) const {
    const auto found = counts_.find(path);
    return found == counts_.end() ? nullptr : &found->second;
}

// The lambda holds a bare this, so the collector must outlive it.
CaptureRecordObserver RanchCountCollector::observer() {
    return [this](const std::string& path, const CaptureRecord& record) { add(path, record); };
}

} // namespace vekss
