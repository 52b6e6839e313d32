// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureWriter.h"

#include "core/GameTextTable.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vekss::testing {

namespace {

// Builds capture data for tests and hides it in a picture's low bits. The payload builders turn
// integers, text or ranch fields into little-endian bytes; writeCaptureStream puts a tag and a
// length before each payload and feeds the bytes to one BitSink, which remembers its place from
// chunk to chunk. Chunks must therefore be written in order, with nextChunk after each. The grid
// is 256 positions wide and at most 256 rows high, three bits to a position, which gives room for
// 24576 bytes.
constexpr int kGrid = 256;

void putLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Sequential bit sink over the picture's pixels in the game's order.
class BitSink {
public:
    explicit BitSink(RasterImage& image)
        : image_(image), limit_(static_cast<std::int64_t>(image.rowBytes()) * image.height()) {}

    bool putByte(std::uint8_t value) {
        for (int bit = 0; bit < 8; ++bit) {
            const std::int64_t row = position_ / kGrid;
            // The xor swaps neighbours: positions 0, 1, 2, 3 go to columns 1, 0, 3, 2.
            const std::int64_t column = (position_ % kGrid) ^ 1;
            const std::int64_t offset = row * image_.rowBytes() + column * 3 + channel_;
            // Checked before each bit, so a stream that does not fit fails midway and the bits
            // already written stay in the picture.
            if (row >= kGrid || offset >= limit_) {
                return false;
            }
            std::uint8_t& byte = image_.pixels()[offset];
            byte = static_cast<std::uint8_t>((byte & 0xFE) | ((value >> bit) & 1));
            lastPosition_ = position_;
            if (++channel_ == 3) {
                channel_ = 0;
                ++position_;
            }
        }
        return true;
    }

    // The next chunk begins at the even position after the pair holding the last bit.
    void nextChunk() {
        // Counts from the last bit written, because position_ has already moved on when a chunk
        // fills its last pixel. A first chunk of 12 bytes is 96 bits and ends at position 31, so
        // the next starts at 32; starting from position_ would give 34.
        position_ = lastPosition_ - (lastPosition_ % 2) + 2;
        channel_ = 0;
    }

private:
    RasterImage& image_;
    std::int64_t limit_;
    std::int64_t position_ = 0;
    std::int64_t lastPosition_ = 0;
    int channel_ = 0;
};

void appendUtf16(std::vector<std::uint8_t>& out, std::uint32_t cp) {
    auto put = [&](std::uint32_t unit) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    // Code points above 0xFFFF become a surrogate pair: 0x1F600 gives 0xD83D and 0xDE00, stored as
    // 3D D8 00 DE.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        put(0xD800 + (cp >> 10));
        put(0xDC00 + (cp & 0x3FF));
    } else {
        put(cp);
    }
}

std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone decides the length, and malformed text is not rejected; a sequence
        // cut off by the end of the text uses the bytes present. E3 83 94 has two extra bytes and
        // gives 3, then 0xC3, then 0x30D4.
        int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            cp = (cp << 6) |
                 (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void putTextField(std::vector<std::uint8_t>& payload, std::size_t offset, std::size_t size,
                  const std::string& text) {
    std::vector<std::uint8_t> units;
    for (std::uint32_t cp : codePoints(text)) {
        appendUtf16(units, cp);
    }
    // Longer text is cut at size bytes, not characters; shorter text leaves the rest of the field
    // as it was. The payload must already reach offset + size.
    std::copy_n(units.begin(), std::min(units.size(), size),
                payload.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

StreamChunk StreamChunk::of(std::uint32_t tag, std::vector<std::uint8_t> payload) {
    StreamChunk chunk;
    chunk.tag = tag;
    chunk.payload = std::move(payload);
    return chunk;
}

StreamChunk StreamChunk::ofInts(std::uint32_t tag, std::int32_t a, std::int32_t b) {
    std::vector<std::uint8_t> payload;
    putLE32(payload, static_cast<std::uint32_t>(a));
    putLE32(payload, static_cast<std::uint32_t>(b));
    return of(tag, std::move(payload));
}

StreamChunk StreamChunk::ofText(std::uint32_t tag, const std::string& text, bool terminate) {
    std::vector<std::uint8_t> payload(text.begin(), text.end());
    if (terminate) {
        // The terminator is part of the payload, so it counts in the chunk's length.
        payload.push_back(0);
    }
    return of(tag, std::move(payload));
}

bool writeCaptureStream(RasterImage& image, const std::vector<StreamChunk>& chunks) {
    if (image.isEmpty() || image.format() != PixelFormat::Rgb || image.bitsPerChannel() != 8) {
        return false;
    }
    BitSink sink(image);
    for (const StreamChunk& chunk : chunks) {
        std::vector<std::uint8_t> bytes;
        putLE32(bytes, chunk.tag);
        // Only -1 means the real size; other negative values go out unchanged, so -5 is written as
        // 0xFFFFFFFB. The payload is written whole whatever length is declared.
        const std::int32_t length = chunk.declaredLength >= 0 || chunk.declaredLength < -1
                                        ? chunk.declaredLength
                                        : static_cast<std::int32_t>(chunk.payload.size());
        putLE32(bytes, static_cast<std::uint32_t>(length));
        bytes.insert(bytes.end(), chunk.payload.begin(), chunk.payload.end());
        for (std::uint8_t byte : bytes) {
            if (!sink.putByte(byte)) {
                return false;
            }
        }
        sink.nextChunk();
    }
    return true;
}

std::vector<std::uint8_t> buildRanchPayload(const RanchInfo& info) {
    // A 44-byte header, then 8 bytes per item. Bytes not set below stay zero, among them 16-17 and
    // 26-27, which end a name of 8 units or a nickname of 4 that fills its field.
    std::vector<std::uint8_t> payload(44 + 8 * info.items.size(), 0);
    putTextField(payload, 0, 16, info.name);
    putTextField(payload, 18, 8, info.nickname);
    payload[28] = static_cast<std::uint8_t>(info.gameYear & 0xFF);
    payload[29] = static_cast<std::uint8_t>(info.gameYear >> 8);
    payload[30] = static_cast<std::uint8_t>(info.badgeValue & 0xFF);
    payload[31] = static_cast<std::uint8_t>(info.badgeValue >> 8);
    payload[32] = info.month;
    payload[33] = info.gameDay;
    payload[34] = info.shotMonth;
    payload[35] = info.shotDay;
    payload[36] = info.shotYear;
    payload[39] = info.flags;
    // Any negative declared count means the real one. The value changes only this header field;
    // the records that follow match info.items.
    const auto count = static_cast<std::uint32_t>(
        info.declaredItemCount >= 0 ? info.declaredItemCount
                                    : static_cast<std::int64_t>(info.items.size()));
    for (int i = 0; i < 4; ++i) {
        payload[40 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
    }
    for (std::size_t i = 0; i < info.items.size(); ++i) {
        std::uint8_t* record = payload.data() + 44 + 8 * i;
        // Going through uint16_t keeps the bit pattern of negative codes: -1 is stored as FF FF.
        const auto code = static_cast<std::uint16_t>(info.items[i].code);
        record[0] = static_cast<std::uint8_t>(code & 0xFF);
        record[1] = static_cast<std::uint8_t>(code >> 8);
        record[5] = info.items[i].markIndex;
    }
    return payload;
}

std::vector<std::uint8_t> titleCodes(const std::string& text) {
    std::vector<std::uint32_t> table;
    table.reserve(GameTextTable::kCodeCount);
    for (int code = 0; code < GameTextTable::kCodeCount; ++code) {
        // A character's index in this table is its code. Only the first code point of each entry
        // is kept, and front() needs every entry to have one.
        table.push_back(codePoints(std::string(GameTextTable::character(code))).front());
    }
    std::vector<std::uint8_t> codes;
    for (std::uint32_t cp : codePoints(text)) {
        // The search returns the first match, so a character listed twice gets its lower code.
        const auto found = std::find(table.begin(), table.end(), cp);
        codes.push_back(found == table.end() ? 0
                                             : static_cast<std::uint8_t>(found - table.begin()));
    }
    return codes;
}

} // namespace vekss::testing
