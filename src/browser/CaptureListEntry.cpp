#include "CaptureListEntry.h"

#include <algorithm>
#include <cstring>

namespace vekss {

ListedPayloadSlot::ListedPayloadSlot(const CaptureSlot8044& slot) {
    tag = slot.tag;
    length = slot.length;
    const std::uint8_t* bytes = slot.data();
    // At least the data's own length, so that data() holds length bytes whenever the slot
    // is valid.
    const int own = std::clamp(slot.length, 0, slot.capacity());
    int kept = slot.capacity();
    while (kept > own && bytes[kept - 1] == 0) {
        --kept;
    }
    bytes_.assign(bytes, bytes + kept);
}

void ListedPayloadSlot::copyTo(CaptureSlot8044& slot) const {
    slot.tag = tag;
    slot.length = length;
    std::memset(slot.data(), 0, static_cast<std::size_t>(slot.capacity()));
    if (!bytes_.empty()) {
        std::memcpy(slot.data(), bytes_.data(), bytes_.size());
    }
}

ListedCapture::ListedCapture(const CaptureRecord& record)
    : kind(record.kind), partIndex(record.partIndex), partCount(record.partCount),
      magic(record.magic), end(record.end), name(record.name), pictureSize(record.pictureSize),
      blockLayout(record.blockLayout), data(record.data), title(record.title) {}

CaptureRecord ListedCapture::toRecord() const {
    CaptureRecord record;
    record.kind = kind;
    record.partIndex = partIndex;
    record.partCount = partCount;
    record.magic = magic;
    record.end = end;
    record.name = name;
    record.pictureSize = pictureSize;
    record.blockLayout = blockLayout;
    data.copyTo(record.data);
    record.title = title;
    return record;
}

std::string ListedCapture::nameText() const {
    const auto* bytes = reinterpret_cast<const char*>(name.data());
    std::size_t limit = static_cast<std::size_t>(name.capacity());
    if (name.isValid()) {
        limit = static_cast<std::size_t>(name.length);
    }
    return std::string(bytes, strnlen(bytes, limit));
}

} // namespace vekss
