// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vekss {

enum class CaptureKind : std::int32_t {
    None = 0,
    Photo = 1,
    TitleScreen = 2,
};

// Chunk tags of the hidden stream, as 32-bit values (the stream sends the low byte first).
namespace CaptureTag {
constexpr std::uint32_t Magic = 0x56454B50;       // "VEKP"
constexpr std::uint32_t PictureSize = 0x696D7768; // "imwh"
constexpr std::uint32_t BlockLayout = 0x626C7768; // "blwh"
constexpr std::uint32_t Data = 0x64617461;        // "data"
constexpr std::uint32_t Name = 0x6E616D65;        // "name"
constexpr std::uint32_t Title = 0x7469746C;       // "titl"
constexpr std::uint32_t End = 0x656F7020;         // "eop "
} // namespace CaptureTag

// One chunk of the stream, kept with a fixed capacity. A slot is valid when
// 0 <= length <= capacity.
class CaptureSlot {
public:
    virtual ~CaptureSlot() = default;
    virtual bool isValid() const { return length >= 0 && length <= capacity(); }
    virtual std::uint8_t* data() = 0;
    virtual const std::uint8_t* data() const = 0;
    virtual int capacity() const = 0;

    // Little-endian 32-bit value number index of the data area (0 when outside it).
    std::int32_t int32At(int index) const;
    void setInt32At(int index, std::int32_t value);

    std::uint32_t tag = 0;
    std::int32_t length = -1;

protected:
    CaptureSlot() = default;
    CaptureSlot(const CaptureSlot&) = default;
    CaptureSlot& operator=(const CaptureSlot&) = default;
};

template <int Capacity> class FixedCaptureSlot final : public CaptureSlot {
public:
    FixedCaptureSlot() = default;
    FixedCaptureSlot(const FixedCaptureSlot&) = default;
    FixedCaptureSlot& operator=(const FixedCaptureSlot&) = default;

    std::uint8_t* data() override { return bytes_.data(); }
    const std::uint8_t* data() const override { return bytes_.data(); }
    int capacity() const override { return Capacity; }

private:
    std::array<std::uint8_t, Capacity> bytes_{};
};

using CaptureSlot4 = FixedCaptureSlot<4>;
using CaptureSlot8 = FixedCaptureSlot<8>;
using CaptureSlot128 = FixedCaptureSlot<128>;
using CaptureSlot8044 = FixedCaptureSlot<8044>;

// Everything a capture says of itself but its data slot: kind, part, name, sizes and title.
struct CaptureHeader {
    CaptureKind kind = CaptureKind::None;
    std::int32_t partIndex = 1;
    std::int32_t partCount = 1;
    CaptureSlot4 magic;
    CaptureSlot4 end;
    CaptureSlot128 name;
    CaptureSlot8 pictureSize;
    CaptureSlot8 blockLayout;
    CaptureSlot8 title;

    // The name slot's bytes up to the first zero byte, within its length when the slot is
    // valid (never more than its capacity).
    std::string nameText() const;
    int pictureWidth() const { return pictureSize.int32At(0); }
    int pictureHeight() const { return pictureSize.int32At(1); }
    int blocksAcross() const { return blockLayout.int32At(0); }
    int blocksDown() const { return blockLayout.int32At(1); }
};

// What the decoder found in a capture. A plain value, copied whole.
struct CaptureRecord : CaptureHeader {
    CaptureSlot8044 data;
};

} // namespace vekss
