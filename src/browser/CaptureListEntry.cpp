// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureListEntry.h"

#include <algorithm>
#include <cstring>

namespace vekss {

namespace {

// Reduces a full capture record to what the list keeps, and later checks a freshly read record
// against it. describes compares the header's slots over their whole capacity, but the data slot
// only by tag, length and head, so payload bytes past the head play no part in the match.
bool sameSlot(const CaptureSlot& a, const CaptureSlot& b) {
    return a.tag == b.tag && a.length == b.length && a.capacity() == b.capacity() &&
           std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.capacity())) == 0;
}

} // namespace

ListedPayloadSlot::ListedPayloadSlot(const CaptureSlot8044& slot)
    : tag(slot.tag), length(slot.length) {
    std::memcpy(head_.data(), slot.data(), head_.size());
}

RanchPayload ListedPayloadSlot::payloadHead() const {
    if (!isValid()) {
        return RanchPayload(nullptr, 0);
    }
    // length can be as high as 8044 while only kHeadBytes bytes are held, so the smaller of the
    // two bounds what is read.
    return RanchPayload(head_.data(), static_cast<std::size_t>(std::min(length, kHeadBytes)));
}

ListedCapture::ListedCapture(const CaptureRecord& record)
    : CaptureHeader(record), data(record.data) {}

bool ListedCapture::describes(const CaptureRecord& record) const {
    return kind == record.kind && partIndex == record.partIndex && partCount == record.partCount &&
           sameSlot(magic, record.magic) && sameSlot(end, record.end) &&
           sameSlot(name, record.name) && sameSlot(pictureSize, record.pictureSize) &&
           sameSlot(blockLayout, record.blockLayout) && sameSlot(title, record.title) &&
           data == ListedPayloadSlot(record.data);
}

} // namespace vekss
