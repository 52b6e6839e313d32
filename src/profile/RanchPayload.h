// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vekss {

struct CaptureRecord;

// Read-only view of a ranch payload (the data slot of a photo). Fields past the payload's
// length read as 0, so a short payload can never be read beyond its end.
class RanchPayload {
public:
    static constexpr std::size_t kNameOffset = 0;
    static constexpr std::size_t kNameBytes = 18;
    static constexpr std::size_t kNicknameOffset = 18;
    static constexpr std::size_t kNicknameBytes = 10;
    static constexpr std::size_t kItemsOffset = 44;
    static constexpr std::size_t kItemBytes = 8;

    RanchPayload(const std::uint8_t* bytes, std::size_t length) : bytes_(bytes), length_(length) {}
    // The record's data slot; empty when the slot is not valid.
    static RanchPayload fromRecord(const CaptureRecord& record);

    bool empty() const { return bytes_ == nullptr; }
    const std::uint8_t* bytes() const { return bytes_; }
    std::size_t length() const { return length_; }

    std::string name() const;
    std::string nickname() const;
    int gameYear() const { return u16(28); }
    int badgeValue() const { return u16(30); }
    int month() const { return u8(32); }
    int gameDay() const { return u8(33); }
    int shotMonth() const { return u8(34); }
    int shotDay() const { return u8(35); }
    int shotYear() const { return u8(36); }
    int flags() const { return u8(39); }
    std::uint32_t itemCount() const;
    // How many item records really lie within the payload.
    std::uint32_t itemsPresent() const;
    std::int16_t itemCode(std::uint32_t i) const;
    int itemMarkIndex(std::uint32_t i) const;

    int u8(std::size_t offset) const { return offset < length_ ? bytes_[offset] : 0; }
    int u16(std::size_t offset) const { return u8(offset) | u8(offset + 1) << 8; }

private:
    std::string textField(std::size_t offset, std::size_t size) const;

    const std::uint8_t* bytes_;
    std::size_t length_;
};

} // namespace vekss
