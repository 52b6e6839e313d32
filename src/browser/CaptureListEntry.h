#pragma once

#include "../core/CaptureRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vekss {

// The data slot of a listed capture: only its data and any non-zero bytes after it are kept,
// the rest reads as zero, as it does in a freshly decoded record. Valid by the full slot's
// capacity.
class ListedPayloadSlot final : public CaptureSlot {
public:
    ListedPayloadSlot() = default;
    explicit ListedPayloadSlot(const CaptureSlot8044& slot);
    ListedPayloadSlot(const ListedPayloadSlot&) = default;
    ListedPayloadSlot& operator=(const ListedPayloadSlot&) = default;

    bool isValid() const override { return length >= 0 && length <= kFullCapacity; }
    std::uint8_t* data() override { return bytes_.data(); }
    const std::uint8_t* data() const override { return bytes_.data(); }
    // The bytes kept; reads past them see zero.
    int capacity() const override { return static_cast<int>(bytes_.size()); }
    std::uint8_t byteAt(int index) const {
        return index >= 0 && index < capacity() ? bytes_[static_cast<std::size_t>(index)] : 0;
    }
    void copyTo(CaptureSlot8044& slot) const;

    static constexpr int kFullCapacity = 8044;

private:
    std::vector<std::uint8_t> bytes_;
};

// What the list, the grouping and the open flow need of a capture's record, in a few hundred
// bytes plus its payload. Converts back to the whole record for the open flow.
struct ListedCapture {
    ListedCapture() = default;
    ListedCapture(const CaptureRecord& record); // NOLINT: stands in for the record

    // The record this was made from, byte for byte.
    CaptureRecord toRecord() const;
    operator CaptureRecord() const { return toRecord(); } // NOLINT

    std::string nameText() const;
    int pictureWidth() const { return pictureSize.int32At(0); }
    int pictureHeight() const { return pictureSize.int32At(1); }
    int blocksAcross() const { return blockLayout.int32At(0); }
    int blocksDown() const { return blockLayout.int32At(1); }

    CaptureKind kind = CaptureKind::None;
    std::int32_t partIndex = 1;
    std::int32_t partCount = 1;
    CaptureSlot4 magic;
    CaptureSlot4 end;
    CaptureSlot128 name;
    CaptureSlot8 pictureSize;
    CaptureSlot8 blockLayout;
    ListedPayloadSlot data;
    CaptureSlot8 title;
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
