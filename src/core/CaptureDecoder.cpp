// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureDecoder.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace vekss {

namespace {

// Decodes the chunk stream hidden in the lowest bits of an RGB picture, and can wipe the start of
// such a stream. decodeCapture lets scanStream pull bytes from a HiddenBitReader; for each chunk
// slotForHeader picks the slot of the record that receives the payload. Afterwards the part
// numbers are settled from the name or from the picture's width. A failed decode can leave the
// record partly filled, so its contents count only when the result is true.
constexpr int kGameWidth = 480;
constexpr int kGameHeight = 272;
constexpr int kTileWidth = 128;

// Walks the colour bytes' lowest bits in the stream's visiting order. Positions run row by
// row over the scan grid; position j of scan row y is the pixel (j ^ 1) * 3 bytes into image
// row y. A position whose pixel would reach past the buffer ends the stream.
class HiddenBitReader {
public:
    // columnLimit must be positive because loadPixel divides by it; decodeCapture checks that
    // before it makes a reader.
    HiddenBitReader(const RasterImage& image, int columnLimit, int rowLimit)
        : pixels_(image.pixels()), stride_(image.rowBytes()),
          bufferBytes_(static_cast<std::int64_t>(image.rowBytes()) * image.height()),
          columns_(columnLimit), positionLimit_(static_cast<std::int64_t>(columnLimit) * rowLimit) {
    }

    // Bits arrive lowest first, three per pixel, so a byte does not end on a pixel border: the
    // first byte takes positions 0 and 1 and two bits of position 2, and the next byte goes on
    // with that pixel's third bit.
    bool readByte(std::uint8_t& out) {
        unsigned value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // A pixel is loaded only when its first bit is needed, so a stream that ends exactly
            // on the last position is still read in full.
            if (bitInPixel_ == 0 && !loadPixel()) {
                return false;
            }
            value |= (pixel_[bitInPixel_] & 1u) << bit;
            if (++bitInPixel_ == 3) {
                bitInPixel_ = 0;
                ++position_;
            }
        }
        out = static_cast<std::uint8_t>(value);
        return true;
    }

    // Drops what is left of the current pixel and its pair: the next chunk starts at the
    // blue bit of the next even position.
    void alignToNextPair() {
        // last is the last position touched. An 8-byte header is 64 bits, or 21 pixels and one
        // bit, so last is 21 and the next chunk starts at 22. After exactly 24 bits last is 7 and
        // reading goes on at 8, with nothing skipped.
        const std::int64_t last = bitInPixel_ == 0 ? position_ - 1 : position_;
        position_ = (last & ~std::int64_t{1}) + 2;
        bitInPixel_ = 0;
    }

private:
    bool loadPixel() {
        if (position_ >= positionLimit_) {
            return false;
        }
        const std::int64_t row = position_ / columns_;
        // Swaps the two pixels of each pair: positions 0, 1, 2, 3 visit columns 1, 0, 3, 2.
        const std::int64_t column = (position_ % columns_) ^ 1;
        const std::int64_t offset = row * stride_ + column * 3;
        // The test is against the whole buffer, not the row. When the scan is wider than the
        // picture, an offset runs on into the following rows and only the buffer's end stops it.
        if (offset + 3 > bufferBytes_) {
            return false;
        }
        pixel_ = pixels_ + offset;
        return true;
    }

    const std::uint8_t* pixels_;
    std::int64_t stride_;
    std::int64_t bufferBytes_;
    std::int64_t columns_;
    std::int64_t positionLimit_;
    std::int64_t position_ = 0;
    int bitInPixel_ = 0;
    const std::uint8_t* pixel_ = nullptr;
};

// Writes the values only; the tags and lengths of both slots stay as they are.
void setGameSizeContent(CaptureRecord& record) {
    record.pictureSize.setInt32At(0, kGameWidth);
    record.pictureSize.setInt32At(1, kGameHeight);
    record.blockLayout.setInt32At(0, 1);
    record.blockLayout.setInt32At(1, 1);
}

// Picks the slot a header goes to and applies the kind its tag sets; null for unknown tags.
CaptureSlot* slotForHeader(CaptureRecord& record, std::uint32_t tag) {
    // The kind is set before the payload is read, so it remains Photo when a chunk is cut off.
    // decodeCapture relies on this to accept narrow tiles.
    switch (tag) {
    case CaptureTag::Magic:
        return &record.magic;
    case CaptureTag::End:
        return &record.end;
    case CaptureTag::PictureSize:
        record.kind = CaptureKind::Photo;
        return &record.pictureSize;
    case CaptureTag::BlockLayout:
        record.kind = CaptureKind::Photo;
        return &record.blockLayout;
    case CaptureTag::Data:
        record.kind = CaptureKind::Photo;
        return &record.data;
    case CaptureTag::Name:
        record.kind = CaptureKind::Photo;
        return &record.name;
    case CaptureTag::Title:
        // A title screen gets its size and layout here as if those chunks had been read. The title
        // slot's own tag and length are filled in by scanStream.
        record.kind = CaptureKind::TitleScreen;
        record.partIndex = 1;
        record.partCount = 1;
        record.pictureSize.tag = CaptureTag::PictureSize;
        record.pictureSize.length = 8;
        record.blockLayout.tag = CaptureTag::BlockLayout;
        record.blockLayout.length = 8;
        setGameSizeContent(record);
        return &record.title;
    default:
        return nullptr;
    }
}

// Each byte is widened to 32 bits before its shift, which keeps a high top byte out of a signed
// int. The bytes 50 4B 45 56 give 0x56454B50, the Magic tag.
std::uint32_t readLE32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// Returns true when the stream reached its end chunk.
bool scanStream(CaptureRecord& record, HiddenBitReader& reader, std::int64_t capacity) {
    // The first chunk must be Magic with length 0. The others may come in any order, and a
    // repeated tag overwrites its slot.
    bool started = false;
    for (;;) {
        std::uint8_t header[8];
        for (std::uint8_t& byte : header) {
            if (!reader.readByte(byte)) {
                return false;
            }
        }
        const std::uint32_t tag = readLE32(header);
        const auto length = static_cast<std::int32_t>(readLE32(header + 4));
        CaptureSlot* slot = slotForHeader(record, tag);
        if (slot == nullptr) {
            return false;
        }
        // Stored before the checks, so a chunk refused for its length leaves a slot whose isValid
        // is false.
        slot->tag = tag;
        slot->length = length;
        if (length < 0 || length > slot->capacity()) {
            return false;
        }
        if (!started) {
            if (tag != CaptureTag::Magic || length != 0) {
                return false;
            }
            started = true;
            reader.alignToNextPair();
            continue;
        }
        if (tag == CaptureTag::End) {
            return true;
        }
        // capacity is the number of bytes the whole picture could hide at one bit per buffer byte;
        // a longer chunk cannot be complete.
        if (length > capacity) {
            return false;
        }
        // The payload follows its header without a gap; only the end of a chunk is aligned to a
        // pair.
        std::uint8_t* target = slot->data();
        for (std::int32_t i = 0; i < length; ++i) {
            if (!reader.readByte(target[i])) {
                return false;
            }
        }
        reader.alignToNextPair();
    }
}

void applyNameNumbering(CaptureRecord& record) {
    char* text = reinterpret_cast<char*>(record.name.data());
    const auto capacity = static_cast<std::size_t>(record.name.capacity());
    std::size_t length = strnlen(text, capacity);
    // The name is cut after its first ")" and the numbers are read from the last "(" before that.
    // "Farm(2/4)x" becomes "Farm(2/4)" and gives part 2 of 4.
    if (char* close = static_cast<char*>(std::memchr(text, ')', length))) {
        const std::size_t cut = static_cast<std::size_t>(close - text) + 1;
        // A ")" in the slot's last byte leaves no room for a terminator, so nothing is cut then.
        if (cut < capacity) {
            text[cut] = '\0';
            length = cut;
        }
    }
    const char* open = nullptr;
    for (std::size_t i = length; i-- > 0;) {
        if (text[i] == '(') {
            open = text + i;
            break;
        }
    }
    int index = 0, count = 0;
    // Without two readable numbers the record keeps part 1 of 1.
    if (open != nullptr && parsePartNumbers(open, index, count)) {
        record.partIndex = index;
        record.partCount = count;
    }
}

// One "%d" of sscanf: optional white space, sign, digits; saturates instead of overflowing.
bool scanInt(const char*& p, int& out) {
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
        return false;
    }
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        // Once value has passed INT_MAX, further digits are skipped without being added. It can
        // reach 21474836479 at most, which fits a long long, and is clamped below.
        if (value <= INT_MAX) {
            value = value * 10 + (*p - '0');
        }
        ++p;
    }
    value = negative ? -value : value;
    out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    return true;
}

} // namespace

bool parsePartNumbers(const char* text, int& index, int& count) {
    const char* p = text;
    int first = 0, second = 0;
    // White space is allowed before each number but not before the slash, and a closing bracket is
    // not required. index and count are set only when the whole pattern matches.
    if (*p++ != '(' || !scanInt(p, first) || *p++ != '/' || !scanInt(p, second)) {
        return false;
    }
    index = first;
    count = second;
    return true;
}

bool decodeCapture(CaptureRecord& record, const RasterImage& image, int columnLimit, int rowLimit) {
    if (image.isEmpty() || image.format() != PixelFormat::Rgb || image.bytesPerPixel() != 3 ||
        columnLimit <= 0 || rowLimit <= 0) {
        return false;
    }
    // Slots are not reset here. A reused record could bring along a valid name from an earlier
    // picture, so callers should pass a fresh one, as CaptureImage::loadStream does.
    record.kind = CaptureKind::None;
    record.partIndex = 1;
    record.partCount = 1;
    const std::int64_t capacity =
        (static_cast<std::int64_t>(image.rowBytes()) * image.height() + 7) / 8;

    HiddenBitReader reader(image, columnLimit, rowLimit);
    if (!scanStream(record, reader, capacity)) {
        // A broken-off stream still counts for a picture 128 pixels wide and narrower than the
        // scan, provided a photo chunk header was recognised before the break.
        const bool narrowTile = record.kind == CaptureKind::Photo && image.width() == kTileWidth &&
                                image.width() < columnLimit;
        if (!narrowTile) {
            return false;
        }
    }

    if (record.name.isValid() && image.width() >= columnLimit) {
        applyNameNumbering(record);
        // A single-part picture is given the full game size as one block, whatever its size chunk
        // said.
        if (record.partCount == 1) {
            setGameSizeContent(record);
        }
    } else if (record.kind == CaptureKind::Photo) {
        // Photos without a valid name, and those narrower than the scan, become part 0 of 25. A
        // name is dropped by setting its length to 0, which leaves the slot valid but makes
        // nameText empty. A title screen without a name keeps part 1 of 1.
        record.partIndex = 0;
        record.partCount = 25;
        if (record.name.isValid()) {
            record.name.tag = 0;
            record.name.length = 0;
        }
    }
    return true;
}

void clearHiddenBits(RasterImage& image) {
    if (image.isEmpty()) {
        return;
    }
    const int bpp = image.bytesPerPixel();
    if (bpp < 3) {
        return;
    }
    // The row's byte count serves as a number of pixels: with 768 bytes per row and 3 per pixel,
    // 768 pixels cover three rows. The loop's second condition stops it earlier in a picture with
    // fewer rows.
    const std::int64_t count = image.rowBytes();
    const std::int64_t bufferBytes = static_cast<std::int64_t>(image.rowBytes()) * image.height();
    std::uint8_t* p = image.pixels();
    for (std::int64_t i = 0; i < count && (i * bpp + 3) <= bufferBytes; ++i) {
        std::uint8_t* pixel = p + i * bpp;
        // Only the first three bytes change; a fourth byte, where the format has one, keeps its
        // value.
        pixel[0] &= 0xFE;
        pixel[1] &= 0xFE;
        pixel[2] &= 0xFE;
    }
}

} // namespace vekss
