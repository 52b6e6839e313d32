// PNG bytes -> capture load -> record -> everything that reads a record.
#include "browser/CaptureClassifier.h"
#include "browser/CaptureList.h"
#include "core/CaptureImage.h"
#include "document/DocumentTitle.h"
#include "profile/RanchData.h"
#include "profile/RanchPayload.h"

#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return 0;
    }
    vekss::CaptureImage image;
    image.loadStream(file, 0);
    std::fclose(file);
    const vekss::CaptureRecord* record = image.record();
    if (record == nullptr) {
        return 0;
    }
    const vekss::RanchPayload payload = vekss::RanchPayload::fromRecord(*record);
    vekss::RanchData ranch;
    ranch.parse(payload.bytes(), payload.length());
    (void)vekss::documentTitle(*record);

    vekss::CaptureListEntry entry;
    entry.baseName = "Fuzz";
    entry.record = *record;
    std::vector<vekss::CaptureListEntry> entries;
    vekss::CaptureClassifier classifier;
    classifier.classify(entry, 5, entries);
    classifier.classify(entry, 10, entries);
    (void)vekss::captureListLines(entries);
    (void)vekss::captureListLineText(entry);
    return 0;
}
