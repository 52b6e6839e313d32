// SPDX-License-Identifier: GPL-3.0-or-later
#include "RanchPayload.h"

#include "core/CaptureRecord.h"
#include "text/TextEncoding.h"

#include <algorithm>

namespace vekss {

// The view borrows the record's bytes, so the record must outlive it.
RanchPayload RanchPayload::fromRecord(const CaptureRecord& record) {
    if (!record.data.isValid()) {
        return RanchPayload(nullptr, 0);
    }
    return RanchPayload(record.data.data(), static_cast<std::size_t>(record.data.length));
}

std::string RanchPayload::textField(std::size_t offset, std::size_t size) const {
    // Also keeps the subtraction below from wrapping around.
    if (offset >= length_) {
        return {};
    }
    // A field cut off by the payload's end is read as far as it goes: the nickname at 18 in a
    // payload of 24 bytes gives 6 bytes, not 10.
    return utf16leToUtf8(bytes_ + offset, std::min(size, length_ - offset));
}

std::string RanchPayload::name() const {
    return textField(kNameOffset, kNameBytes);
}
std::string RanchPayload::nickname() const {
    return textField(kNicknameOffset, kNicknameBytes);
}

std::uint32_t RanchPayload::itemCount() const {
    // Low half first: 1 at offset 40 and 1 at 42 make 65537.
    return static_cast<std::uint32_t>(u16(40)) | static_cast<std::uint32_t>(u16(42)) << 16;
}

std::uint32_t RanchPayload::itemsPresent() const {
    if (length_ < kItemsOffset) {
        return 0;
    }
    // Only whole records count: 63 bytes leave 19 after the header, which is 2 items. The stated
    // count may be larger, so loops must use this one.
    const auto fit = static_cast<std::uint32_t>((length_ - kItemsOffset) / kItemBytes);
    return std::min(itemCount(), fit);
}

std::int16_t RanchPayload::itemCode(std::uint32_t i) const {
    return static_cast<std::int16_t>(u16(kItemsOffset + std::size_t{i} * kItemBytes));
}

int RanchPayload::itemMarkIndex(std::uint32_t i) const {
    // The mark is byte 5 of its record; for item 1 that is offset 57.
    return u8(kItemsOffset + std::size_t{i} * kItemBytes + 5);
}

} // namespace vekss
