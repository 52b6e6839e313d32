// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CaptureRecord.h"
#include "profile/RanchPayload.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vekss {

// The data slot of a listed capture: its tag and length and the first bytes of the slot,
// which hold what a list line shows (names, dates) and the layout byte. The rest of a ranch
// payload (up to 8,044 bytes) is not kept: opening a line reads the whole record again.
class ListedPayloadSlot {
public:
    static constexpr int kFullCapacity = 8044;
    static constexpr int kHeadBytes = static_cast<int>(RanchPayload::kItemsOffset);

    ListedPayloadSlot() = default;
    explicit ListedPayloadSlot(const CaptureSlot8044& slot);

    bool isValid() const { return length >= 0 && length <= kFullCapacity; }
    // Byte index of the slot as decoded, for the bytes kept; 0 past them.
    std::uint8_t byteAt(int index) const {
        return index >= 0 && index < kHeadBytes ? head_[static_cast<std::size_t>(index)] : 0;
    }
    // The payload's head, read as the ranch payload reads it (nothing past its length).
    RanchPayload payloadHead() const;
    bool operator==(const ListedPayloadSlot&) const = default;

    std::uint32_t tag = 0;
    std::int32_t length = -1;

private:
    std::array<std::uint8_t, kHeadBytes> head_{};
};

// What the list, the grouping and the open flow need of a capture's record, in a few hundred
// bytes: its header and the head of its data. The open flow takes the whole record from the
// file (composeGroup).
struct ListedCapture : CaptureHeader {
    ListedCapture() = default;
    explicit ListedCapture(const CaptureRecord& record);

    // Whether record is the capture this was listed from, as far as the list can tell: the
    // same kind, part, name, sizes and title.
    bool describes(const CaptureRecord& record) const;

    ListedPayloadSlot data;
};

// One capture file found by the folder search, with its group and its cell in the grid.
struct CaptureListEntry {
    std::string path;
    std::string baseName;
    std::int32_t show = 0;
    std::int32_t group = -1;
    std::int32_t column = -1;
    std::int32_t row = -1;
    std::int32_t layout = 0;
    ListedCapture record;
};

} // namespace vekss
