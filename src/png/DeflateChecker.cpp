// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeflateChecker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vekss {

namespace {

constexpr int kMaxBits = 15;

// Reads the stream, first bit lowest, through a 64-bit buffer. Reading past the end gives
// zero bits; the caller asks withinData() whether that happened.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size)
        : next_(data), end_(data + size), sizeBits_(size * 8) {}

    // Makes at least 56 bits available (zero-filled past the end).
    void refill() {
        if (end_ - next_ >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, next_, 8);
            if constexpr (std::endian::native != std::endian::little) {
                word = __builtin_bswap64(word);
            }
            bits_ |= word << count_;
            const int bytes = (63 - count_) / 8;
            next_ += bytes;
            loaded_ += static_cast<std::size_t>(bytes);
            count_ += bytes * 8;
            return;
        }
        nearEnd_ = true;
        while (count_ <= 56) {
            const std::uint64_t byte = next_ < end_ ? *next_ : 0;
            if (next_ < end_) {
                ++next_;
            }
            bits_ |= byte << count_;
            count_ += 8;
            ++loaded_;
        }
    }
    int available() const { return count_; }
    // The next bits, at least as many as available() says.
    std::uint64_t bits() const { return bits_; }

    // At least n (<= 32) bits, zero-filled past the end.
    std::uint32_t peek(int n) {
        if (count_ < n) {
            refill();
        }
        return static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << n) - 1));
    }
    void drop(int n) {
        bits_ >>= n;
        count_ -= n;
    }
    std::uint32_t take(int n) {
        if (n == 0) {
            return 0;
        }
        const std::uint32_t value = peek(n);
        drop(n);
        return value;
    }
    void alignToByte() { take(static_cast<int>((8 - consumed() % 8) % 8)); }
    // Skips n whole bytes; the reader is byte-aligned.
    bool skipBytes(std::size_t n) {
        const std::size_t target = consumed() / 8 + n;
        if (target > sizeBits_ / 8) {
            return false;
        }
        next_ = end_ - (sizeBits_ / 8 - target);
        bits_ = 0;
        count_ = 0;
        loaded_ = target;
        nearEnd_ = false;
        return true;
    }
    bool withinData() const { return consumed() <= sizeBits_; }
    // Whether the bits taken so far run past the data; cheap while the end is far.
    bool pastEnd() const { return nearEnd_ && !withinData(); }

private:
    std::size_t consumed() const { return loaded_ * 8 - static_cast<std::size_t>(count_); }

    const std::uint8_t* next_;
    const std::uint8_t* end_;
    std::size_t sizeBits_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
    std::size_t loaded_ = 0; // bytes put into the buffer, zeros past the end included
    bool nearEnd_ = false;
};

constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// What a literal/length or distance entry says the code word is.
constexpr std::uint16_t kLiteral = 1;
constexpr std::uint16_t kEndOfBlock = 2;
constexpr std::uint16_t kLengthOrDistance = 3;

// A canonical Huffman code. Code words of up to kTableBits bits are looked up in one table
// indexed by the next bits of the stream (first bit lowest), small enough to stay in the
// first-level cache; the rare longer ones are decoded bit by bit. 0 marks a code word that is
// not in use or a symbol zlib refuses. Code length entries are symbol << 4 | length.
// Literal/length and distance entries are what << 8 | bits, the bits counting the extra bits
// that follow the code word: the checker only needs to know how far to skip.
class HuffmanTable {
public:
    enum class Kind { CodeLengths, LitLen, Distance };

    // False when zlib would refuse the lengths for this kind of code.
    bool build(const std::uint8_t* lengths, int count, Kind kind) {
        kind_ = kind;
        counts_.fill(0);
        for (int i = 0; i < count; ++i) {
            ++counts_[lengths[i]];
        }
        int maxLength = kMaxBits;
        while (maxLength >= 1 && counts_[maxLength] == 0) {
            --maxLength;
        }
        if (maxLength == 0) {
            // No code words: zlib lets this pass and fails on the first use (distances), or
            // fails at once for code lengths (every length decodes as 0, so the end-of-block
            // code goes missing).
            if (kind == Kind::CodeLengths) {
                return false;
            }
            tableBits_ = 1;
            mask_ = 1;
            table_[0] = table_[1] = 0;
            return true;
        }
        int left = 1;
        for (int length = 1; length <= kMaxBits; ++length) {
            left = (left << 1) - counts_[length];
            if (left < 0) {
                return false; // over-subscribed
            }
        }
        if (left > 0 && (kind == Kind::CodeLengths || maxLength != 1)) {
            return false; // incomplete
        }
        tableBits_ = std::min(maxLength, kTableBits);
        mask_ = (std::uint64_t{1} << tableBits_) - 1;
        std::fill_n(table_.begin(), std::size_t{1} << tableBits_, std::uint16_t{0});
        // Canonical code words: the shortest length starts at 0; symbols in code order.
        std::array<int, kMaxBits + 2> offsets{};
        for (int length = 1; length <= kMaxBits; ++length) {
            offsets[length + 1] = offsets[length] + counts_[length];
        }
        std::array<int, kMaxBits + 1> nextCode{};
        int code = 0;
        counts_[0] = 0;
        for (int length = 1; length <= kMaxBits; ++length) {
            code = (code + counts_[length - 1]) << 1;
            nextCode[length] = code;
        }
        for (int symbol = 0; symbol < count; ++symbol) {
            const int length = lengths[symbol];
            if (length == 0) {
                continue;
            }
            sorted_[static_cast<std::size_t>(offsets[length]++)] =
                static_cast<std::uint16_t>(symbol);
            const int word = nextCode[length]++;
            // Reverse the code word: the stream sends its first bit lowest.
            int reversed = 0;
            for (int b = 0; b < length; ++b) {
                reversed |= ((word >> b) & 1) << (length - 1 - b);
            }
            if (length > tableBits_) {
                table_[static_cast<std::size_t>(reversed & static_cast<int>(mask_))] = kLongCode;
                continue;
            }
            const std::uint16_t entry = entryFor(kind, symbol, length);
            for (int i = reversed; i < (1 << tableBits_); i += 1 << length) {
                table_[static_cast<std::size_t>(i)] = entry;
            }
        }
        return true;
    }

    // The entry of the code word at the start of bits (at least kMaxBits of them).
    std::uint16_t entry(std::uint64_t bits) const {
        const std::uint16_t found = table_[bits & mask_];
        return found == kLongCode ? longEntry(bits) : found;
    }

    // The next symbol, or -1 for a code word that is not in use (code lengths only).
    int decode(BitReader& in) const {
        const std::uint16_t found = entry(in.peek(kMaxBits));
        if (found == 0) {
            return -1;
        }
        in.drop(found & 15);
        return found >> 4;
    }

private:
    static constexpr int kTableBits = 10;
    static constexpr std::uint16_t kLongCode = 0xFFFF;

    static std::uint16_t entryFor(Kind kind, int symbol, int length) {
        switch (kind) {
        case Kind::CodeLengths:
            return static_cast<std::uint16_t>(symbol << 4 | length);
        case Kind::LitLen:
            if (symbol < 256) {
                return static_cast<std::uint16_t>(kLiteral << 8 | length);
            }
            if (symbol == 256) {
                return static_cast<std::uint16_t>(kEndOfBlock << 8 | length);
            }
            if (symbol >= 286) {
                return 0; // 286 and 287 exist in the fixed code only, and zlib refuses them
            }
            return static_cast<std::uint16_t>(kLengthOrDistance << 8 |
                                              (length + kLengthExtra[symbol - 257]));
        case Kind::Distance:
            if (symbol >= 30) {
                return 0; // likewise 30 and 31
            }
            return static_cast<std::uint16_t>(kLengthOrDistance << 8 |
                                              (length + kDistanceExtra[symbol]));
        }
        return 0;
    }

    // A code word longer than the table, one bit at a time through the canonical order.
    std::uint16_t longEntry(std::uint64_t bits) const {
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= kMaxBits; ++length) {
            code |= static_cast<int>((bits >> (length - 1)) & 1);
            const int count = counts_[length];
            if (code - first < count) {
                return entryFor(kind_, sorted_[static_cast<std::size_t>(index + code - first)],
                                length);
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return 0;
    }

    Kind kind_ = Kind::CodeLengths;
    int tableBits_ = 1;
    std::uint64_t mask_ = 1;
    std::array<int, kMaxBits + 1> counts_{};
    std::array<std::uint16_t, 288> sorted_{};
    std::array<std::uint16_t, std::size_t{1} << kTableBits> table_{};
};
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

bool walkSymbols(BitReader& in, const HuffmanTable& litLen, const HuffmanTable& distance) {
    for (;;) {
        // A length code with its extra bits and a distance code with its extra bits take at
        // most 20 + 28 bits. Past the end of the data only zeros come in: the walk stops at
        // the next refill, and the end of a block is only taken within the data.
        if (in.available() < 48) {
            in.refill();
            if (in.pastEnd()) {
                return false;
            }
        }
        const std::uint16_t symbol = litLen.entry(in.bits());
        if (symbol == 0) {
            return false;
        }
        in.drop(symbol & 0xFF);
        const int what = symbol >> 8;
        if (what == kLiteral) {
            continue;
        }
        if (what == kEndOfBlock) {
            return in.withinData();
        }
        const std::uint16_t code = distance.entry(in.bits());
        if (code == 0) {
            return false;
        }
        in.drop(code & 0xFF);
    }
}

// The block's symbols up to its end. The walk runs on a copy of the reader, which the
// compiler keeps in registers.
bool checkSymbols(BitReader& in, const HuffmanTable& litLen, const HuffmanTable& distance) {
    BitReader local = in;
    const bool valid = walkSymbols(local, litLen, distance);
    in = local;
    return valid;
}

bool readDynamicCodes(BitReader& in, HuffmanTable& litLen, HuffmanTable& distance) {
    const int litLenCount = static_cast<int>(in.take(5)) + 257;
    const int distanceCount = static_cast<int>(in.take(5)) + 1;
    const int codeLengthCount = static_cast<int>(in.take(4)) + 4;
    if (litLenCount > 286 || distanceCount > 30) {
        return false;
    }
    std::uint8_t codeLengths[19] = {};
    for (int i = 0; i < codeLengthCount; ++i) {
        codeLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(in.take(3));
    }
    HuffmanTable lengthCode;
    if (!lengthCode.build(codeLengths, 19, HuffmanTable::Kind::CodeLengths)) {
        return false;
    }
    std::uint8_t lengths[286 + 30] = {};
    const int total = litLenCount + distanceCount;
    int have = 0;
    while (have < total) {
        const int symbol = lengthCode.decode(in);
        if (symbol < 0) {
            return false;
        }
        if (symbol < 16) {
            lengths[have++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        int repeat = 0;
        if (symbol == 16) {
            if (have == 0) {
                return false;
            }
            value = lengths[have - 1];
            repeat = 3 + static_cast<int>(in.take(2));
        } else if (symbol == 17) {
            repeat = 3 + static_cast<int>(in.take(3));
        } else {
            repeat = 11 + static_cast<int>(in.take(7));
        }
        if (have + repeat > total) {
            return false;
        }
        while (repeat-- > 0) {
            lengths[have++] = value;
        }
    }
    if (!in.withinData() || lengths[256] == 0) {
        return false;
    }
    return litLen.build(lengths, litLenCount, HuffmanTable::Kind::LitLen) &&
           distance.build(lengths + litLenCount, distanceCount, HuffmanTable::Kind::Distance);
}

void fixedCodes(HuffmanTable& litLen, HuffmanTable& distance) {
    std::uint8_t lengths[288];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    std::memset(lengths + 280, 8, 8);
    litLen.build(lengths, 288, HuffmanTable::Kind::LitLen);
    std::uint8_t distances[32];
    std::memset(distances, 5, 32);
    distance.build(distances, 32, HuffmanTable::Kind::Distance);
}

} // namespace

bool deflateStreamIsStrict(const std::uint8_t* data, std::size_t size) {
    BitReader in(data, size);
    HuffmanTable litLen;
    HuffmanTable distance;
    bool fixedBuilt = false;
    HuffmanTable fixedLitLen;
    HuffmanTable fixedDistance;
    for (;;) {
        const std::uint32_t final = in.take(1);
        const std::uint32_t type = in.take(2);
        if (type == 0) {
            in.alignToByte();
            const std::uint32_t length = in.take(16);
            const std::uint32_t inverse = in.take(16);
            if (length != (~inverse & 0xFFFF) || !in.skipBytes(length)) {
                return false;
            }
        } else if (type == 1) {
            if (!fixedBuilt) {
                fixedCodes(fixedLitLen, fixedDistance);
                fixedBuilt = true;
            }
            if (!checkSymbols(in, fixedLitLen, fixedDistance)) {
                return false;
            }
        } else if (type == 2) {
            if (!readDynamicCodes(in, litLen, distance) || !checkSymbols(in, litLen, distance)) {
                return false;
            }
        } else {
            return false;
        }
        if (!in.withinData()) {
            return false;
        }
        if (final != 0) {
            return true;
        }
    }
}

} // namespace vekss
