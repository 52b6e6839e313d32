// SPDX-License-Identifier: GPL-3.0-or-later
// Everything that reads a decoded capture record, shared by the capture fuzz targets.
#pragma once

#include "browser/CaptureClassifier.h"
#include "browser/CaptureList.h"
#include "core/CaptureRecord.h"
#include "document/DocumentTitle.h"
#include "profile/RanchData.h"
#include "profile/RanchPayload.h"

#include <vector>

namespace vekss::fuzz {

// Results are dropped because a run only shows whether a reader crashes or hangs, so the record
// may come from a failed decode.
inline void exerciseRecord(const CaptureRecord& record) {
    const RanchPayload payload = RanchPayload::fromRecord(record);
    RanchData ranch;
    ranch.parse(payload.bytes(), payload.length());
    (void)payload.name();
    (void)payload.nickname();
    // The count comes from the record, so the cap bounds the run: 3 items read indexes 0 to 2,
    // 1,000 read 0 to 63.
    for (std::uint32_t i = 0; i < payload.itemsPresent() && i < 64; ++i) {
        (void)payload.itemCode(i);
        (void)payload.itemMarkIndex(i);
    }
    (void)documentTitle(record);

    CaptureListEntry entry;
    entry.baseName = "Fuzz";
    entry.record = ListedCapture(record);
    std::vector<CaptureListEntry> entries;
    CaptureClassifier classifier;
    // Both calls share one classifier, so the second runs on whatever state the first left in it.
    classifier.classify(entry, 5, entries);
    classifier.classify(entry, 10, entries);
    (void)captureListLines(entries);
    (void)captureListLineText(entry);
}

} // namespace vekss::fuzz
