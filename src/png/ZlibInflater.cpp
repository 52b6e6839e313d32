// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZlibInflater.h"

#include <libdeflate.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace vekss {

namespace {

constexpr int kMaxCodeBits = 15;
constexpr int kCodeLengthBits = 7;

// A table entry, 32 bits. Bits 0-7: the bits the entry consumes (code word and extra bits);
// bits 8-11: the code word's length, which is where the extra bits start; bits 12-15: what the
// entry is; bits 16-31: its value (the literal, the base of a length or distance, the symbol of
// a code length code, or where a second-level table starts). A second-level pointer keeps in
// bits 0-7 how many more bits index its table and consumes nothing itself.
constexpr std::uint32_t kLiteral = 0x8000;
constexpr std::uint32_t kExceptional = 0x4000; // end of block, second-level pointer, refused
constexpr std::uint32_t kSubtable = 0x2000;
constexpr std::uint32_t kEndOfBlock = 0x1000;
// A code word that is not in use, or a symbol zlib refuses.
constexpr std::uint32_t kRefused = kExceptional;

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

enum class CodeKind { CodeLengths, LitLen, Distance };

std::uint32_t entryFor(CodeKind kind, int symbol, int length) {
    const auto bits = static_cast<std::uint32_t>(length);
    const std::uint32_t word = bits << 8 | bits;
    switch (kind) {
    case CodeKind::CodeLengths:
        return static_cast<std::uint32_t>(symbol) << 16 | word;
    case CodeKind::LitLen:
        if (symbol < 256) {
            return static_cast<std::uint32_t>(symbol) << 16 | kLiteral | word;
        }
        if (symbol == 256) {
            return kExceptional | kEndOfBlock | word;
        }
        if (symbol >= 286) {
            return kRefused; // in the fixed code only, and zlib refuses them
        }
        return std::uint32_t{kLengthBase[symbol - 257]} << 16 | bits << 8 |
               (bits + kLengthExtra[symbol - 257]);
    case CodeKind::Distance:
        if (symbol >= 30) {
            return kRefused; // likewise
        }
        return std::uint32_t{kDistanceBase[symbol]} << 16 | bits << 8 |
               (bits + kDistanceExtra[symbol]);
    }
    return kRefused;
}

// The next code word of a canonical code in the stream's bit order: the code word counts up
// from its most significant bit, which the stream sends first.
std::uint32_t nextReversed(std::uint32_t reversed, int length) {
    std::uint32_t bit = std::uint32_t{1} << (length - 1);
    while ((reversed & bit) != 0) {
        bit >>= 1;
    }
    return (reversed & (bit - 1)) | bit;
}

// Builds the decoding table of a canonical Huffman code into table (rootBits first-level bits,
// capacity entries in all), or says no where zlib refuses the lengths: an over-subscribed
// code, or an incomplete one other than a single code word of one bit for literal/lengths or
// distances. A code without any code word is refused for code lengths (zlib would read every
// length as 0 and then miss the end-of-block code) and otherwise refuses its first use.
bool buildTable(const std::uint8_t* lengths, int count, CodeKind kind, int rootBits,
                std::uint32_t* table, std::size_t capacity) {
    int counts[kMaxCodeBits + 1] = {};
    for (int i = 0; i < count; ++i) {
        ++counts[lengths[i]];
    }
    int maxLength = kMaxCodeBits;
    while (maxLength > 0 && counts[maxLength] == 0) {
        --maxLength;
    }
    const std::size_t rootSize = std::size_t{1} << rootBits;
    if (maxLength == 0) {
        if (kind == CodeKind::CodeLengths) {
            return false;
        }
        std::fill_n(table, rootSize, kRefused);
        return true;
    }
    int left = 1;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        left = (left << 1) - counts[length];
        if (left < 0) {
            return false;
        }
    }
    if (left > 0 && (kind == CodeKind::CodeLengths || maxLength != 1)) {
        return false;
    }
    // Symbols in code order: by length, then by symbol.
    int offsets[kMaxCodeBits + 2] = {};
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        offsets[length + 1] = offsets[length] + counts[length];
    }
    std::uint16_t sorted[288];
    for (int symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] != 0) {
            sorted[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        }
    }
    const std::uint32_t rootMask = static_cast<std::uint32_t>(rootSize - 1);
    std::uint32_t reversed = 0;
    std::size_t nextFree = rootSize;
    std::uint32_t prefix = ~std::uint32_t{0};
    std::size_t subStart = 0;
    int subBits = 0;
    int at = 0;
    // The first-level table grows with the code words' length: a table for the first n bits
    // holds each code word of n bits once, and doubled (copied after itself) it is the table
    // for n + 1 bits with the shorter code words in every place they fill. Words that no code
    // word fills stay refused (an incomplete code).
    std::size_t filled = 2;
    table[0] = table[1] = kRefused;
    const auto growTo = [&](std::size_t size) {
        while (filled < size) {
            std::memcpy(table + filled, table, filled * sizeof *table);
            filled *= 2;
        }
    };
    for (int length = 1; length <= maxLength; ++length) {
        growTo(length <= rootBits ? std::size_t{1} << length : rootSize);
        for (int n = counts[length]; n > 0; --n, ++at) {
            const std::uint32_t entry = entryFor(kind, sorted[at], length);
            if (length <= rootBits) {
                table[reversed] = entry;
            } else {
                if ((reversed & rootMask) != prefix) {
                    // A second-level table for the code words that share these first bits,
                    // just large enough for the longest of them.
                    prefix = reversed & rootMask;
                    subBits = length - rootBits;
                    int room = 1 << subBits;
                    while (subBits + rootBits < maxLength) {
                        // Code words of this length not yet placed, this one included.
                        const int depth = subBits + rootBits;
                        room -= depth == length ? n : counts[depth];
                        if (room <= 0) {
                            break;
                        }
                        ++subBits;
                        room <<= 1;
                    }
                    subStart = nextFree;
                    nextFree += std::size_t{1} << subBits;
                    if (nextFree > capacity) {
                        return false; // cannot happen for a code that passed the checks above
                    }
                    table[prefix] = static_cast<std::uint32_t>(subStart) << 16 | kExceptional |
                                    kSubtable | static_cast<std::uint32_t>(subBits);
                }
                const std::size_t subSize = std::size_t{1} << subBits;
                for (std::size_t i = reversed >> rootBits; i < subSize;
                     i += std::size_t{1} << (length - rootBits)) {
                    table[subStart + i] = entry;
                }
            }
            reversed = nextReversed(reversed, length);
        }
    }
    growTo(rootSize);
    return true;
}

struct FixedTables {
    std::uint32_t litLen[ZlibInflater::kLitLenEntries];
    std::uint32_t distance[ZlibInflater::kDistanceEntries];

    FixedTables() {
        std::uint8_t lengths[288];
        std::memset(lengths, 8, 144);
        std::memset(lengths + 144, 9, 112);
        std::memset(lengths + 256, 7, 24);
        std::memset(lengths + 280, 8, 8);
        buildTable(lengths, 288, CodeKind::LitLen, ZlibInflater::kLitLenBits, litLen,
                   ZlibInflater::kLitLenEntries);
        std::uint8_t distances[32];
        std::memset(distances, 5, 32);
        buildTable(distances, 32, CodeKind::Distance, ZlibInflater::kDistanceBits, distance,
                   ZlibInflater::kDistanceEntries);
    }
};

const FixedTables& fixedTables() {
    static const FixedTables tables;
    return tables;
}

std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native != std::endian::little) {
        word = __builtin_bswap64(word);
    }
    return word;
}

constexpr std::uint64_t lowBits(std::uint32_t n) {
    return (std::uint64_t{1} << n) - 1;
}

// Copies a match of length bytes from distance back, in whole words: up to 31 bytes past its
// end may be written (the caller leaves room), which later output overwrites. Distances below
// a word first lay out a run of whole periods at least a word long.
inline void copyMatch(std::uint8_t* out, std::size_t distance, std::uint32_t length) {
    std::uint8_t* const end = out + length;
    const std::uint8_t* from = out - distance;
    if (distance >= 16) {
        do {
            std::memcpy(out, from, 16);
            out += 16;
            from += 16;
        } while (out < end);
    } else if (distance >= 8) {
        do {
            std::memcpy(out, from, 8);
            out += 8;
            from += 8;
        } while (out < end);
    } else if (distance == 1) {
        const std::uint64_t run = 0x0101010101010101u * *from;
        do {
            std::memcpy(out, &run, 8);
            out += 8;
        } while (out < end);
    } else {
        // The smallest multiple of the distance that is at least 8.
        static constexpr std::uint8_t kPeriods[8] = {0, 0, 8, 9, 8, 10, 12, 14};
        const std::size_t period = kPeriods[distance];
        for (std::size_t i = 0; i < period; ++i) {
            out[i] = from[i];
        }
        out += period;
        while (out < end) {
            std::memcpy(out, out - period, 8);
            out += 8;
        }
    }
}

enum class BlockEnd { Ended, Careful, Refused };

// One inflation: the stream's bits through a 64-bit buffer (first bit lowest), the output.
class Inflation {
public:
    Inflation(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t outSize)
        : begin_(data), next_(data), end_(data + size), size_(size), outStart_(out), out_(out),
          outEnd_(out + outSize) {
        // Where the quick loop stops: it refills from 8-byte loads at most three times a round
        // and writes at most three literals, or two and a match with its overshoot.
        fastInEnd_ = size > kInMargin ? end_ - kInMargin : begin_;
        fastOutEnd_ = outSize > kOutMargin ? outEnd_ - kOutMargin : outStart_;
    }

    bool run(std::uint32_t* litLen, std::uint32_t* distance);

private:
    static constexpr std::size_t kInMargin = 32;
    static constexpr std::size_t kOutMargin = 3 + 258 + 32 + 13;

    // At least 56 bits in the buffer; zero bytes counted in overrun_ past the end.
    void refill() {
        if (end_ - next_ >= 8) {
            refillQuickly(bits_, count_, next_);
            return;
        }
        while (count_ <= 55) {
            if (next_ < end_) {
                bits_ |= std::uint64_t{*next_++} << count_;
            } else {
                ++overrun_;
            }
            count_ += 8;
        }
    }
    // Needs 8 readable bytes at next.
    static void refillQuickly(std::uint64_t& bits, std::uint32_t& count,
                              const std::uint8_t*& next) {
        bits |= load64(next) << count;
        next += 7 - ((count >> 3) & 7);
        count |= 56;
    }
    void drop(std::uint32_t n) {
        bits_ >>= n;
        count_ -= n;
    }
    std::uint32_t take(std::uint32_t n) {
        if (count_ < n) {
            refill();
        }
        const auto value = static_cast<std::uint32_t>(bits_ & lowBits(n));
        drop(n);
        return value;
    }
    // Whether bits were taken past the end of the data.
    bool overran() const { return overrun_ * 8 > count_; }
    // The offset of the next byte after the bits taken, once they end on a byte.
    std::size_t bytePosition() const {
        return static_cast<std::size_t>(next_ - begin_) + overrun_ - count_ / 8;
    }

    bool storedBlock();
    bool dynamicCodes(std::uint32_t* litLen, std::uint32_t* distance);
    BlockEnd quickSymbols(const std::uint32_t* litLen, const std::uint32_t* distance);
    BlockEnd carefulSymbols(const std::uint32_t* litLen, const std::uint32_t* distance);

    const std::uint8_t* begin_;
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    const std::uint8_t* fastInEnd_;
    std::size_t size_;
    std::uint64_t bits_ = 0;
    std::uint32_t count_ = 0;
    std::size_t overrun_ = 0;
    std::uint8_t* outStart_;
    std::uint8_t* out_;
    std::uint8_t* outEnd_;
    std::uint8_t* fastOutEnd_;
};

bool Inflation::storedBlock() {
    drop(count_ & 7);
    std::size_t at = bytePosition();
    if (at > size_ || size_ - at < 4) {
        return false;
    }
    const std::uint32_t length = begin_[at] | std::uint32_t{begin_[at + 1]} << 8;
    const std::uint32_t inverse = begin_[at + 2] | std::uint32_t{begin_[at + 3]} << 8;
    at += 4;
    if (length != (~inverse & 0xFFFF) || length > size_ - at ||
        length > static_cast<std::size_t>(outEnd_ - out_)) {
        return false;
    }
    if (length != 0) {
        std::memcpy(out_, begin_ + at, length);
        out_ += length;
    }
    next_ = begin_ + at + length;
    bits_ = 0;
    count_ = 0;
    overrun_ = 0;
    return true;
}

bool Inflation::dynamicCodes(std::uint32_t* litLen, std::uint32_t* distance) {
    const std::uint32_t litLenCount = take(5) + 257;
    const std::uint32_t distanceCount = take(5) + 1;
    const std::uint32_t codeLengthCount = take(4) + 4;
    if (litLenCount > 286 || distanceCount > 30) {
        return false;
    }
    std::uint8_t codeLengths[19] = {};
    for (std::uint32_t i = 0; i < codeLengthCount; ++i) {
        codeLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(take(3));
    }
    std::uint32_t lengthCode[1 << kCodeLengthBits];
    if (!buildTable(codeLengths, 19, CodeKind::CodeLengths, kCodeLengthBits, lengthCode,
                    std::size(lengthCode))) {
        return false;
    }
    std::uint8_t lengths[286 + 30];
    const std::uint32_t total = litLenCount + distanceCount;
    std::uint32_t have = 0;
    while (have < total) {
        if (count_ < kCodeLengthBits + 7) {
            refill();
            if (overran()) {
                return false;
            }
        }
        const std::uint32_t entry = lengthCode[bits_ & lowBits(kCodeLengthBits)];
        drop(entry & 0xFF);
        const std::uint32_t symbol = entry >> 16;
        if (symbol < 16) {
            lengths[have++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        std::uint32_t repeat = 0;
        if (symbol == 16) {
            if (have == 0) {
                return false;
            }
            value = lengths[have - 1];
            repeat = 3 + take(2);
        } else if (symbol == 17) {
            repeat = 3 + take(3);
        } else {
            repeat = 11 + take(7);
        }
        if (repeat > total - have) {
            return false;
        }
        std::memset(lengths + have, value, repeat);
        have += repeat;
    }
    if (overran() || lengths[256] == 0) {
        return false;
    }
    return buildTable(lengths, static_cast<int>(litLenCount), CodeKind::LitLen,
                      ZlibInflater::kLitLenBits, litLen, ZlibInflater::kLitLenEntries) &&
           buildTable(lengths + litLenCount, static_cast<int>(distanceCount), CodeKind::Distance,
                      ZlibInflater::kDistanceBits, distance, ZlibInflater::kDistanceEntries);
}

// The symbols of a block while the data and the output are far from their ends: no bounds
// checks but the distance, one 8-byte load per refill, matches copied in whole words. The next
// code word's entry is looked up before a match is copied, so that the table's latency hides
// behind the copy.
BlockEnd Inflation::quickSymbols(const std::uint32_t* litLen, const std::uint32_t* distance) {
    constexpr std::uint64_t kLitMask = lowBits(ZlibInflater::kLitLenBits);
    constexpr std::uint64_t kDistMask = lowBits(ZlibInflater::kDistanceBits);
    const std::uint8_t* next = next_;
    std::uint64_t bits = bits_;
    std::uint32_t count = count_;
    std::uint8_t* out = out_;
    const std::uint8_t* const inLimit = fastInEnd_;
    std::uint8_t* const outLimit = fastOutEnd_;
    std::uint8_t* const outStart = outStart_;
    BlockEnd result = BlockEnd::Careful;
    const auto consume = [&](std::uint32_t entry) {
        bits >>= entry & 0xFF;
        count -= entry & 0xFF;
    };
    if (next >= inLimit) {
        return result;
    }
    // At the top of each round at least 56 bits are in the buffer and entry is the next code
    // word's.
    refillQuickly(bits, count, next);
    std::uint32_t entry = litLen[bits & kLitMask];
    while (next < inLimit && out < outLimit) {
        if ((entry & kLiteral) != 0) {
            // A literal from the first-level table takes at most 11 bits: three of them and
            // the code word after fit in the buffer.
            consume(entry);
            *out++ = static_cast<std::uint8_t>(entry >> 16);
            entry = litLen[bits & kLitMask];
            if ((entry & kLiteral) != 0) {
                consume(entry);
                *out++ = static_cast<std::uint8_t>(entry >> 16);
                entry = litLen[bits & kLitMask];
                if ((entry & kLiteral) != 0) {
                    consume(entry);
                    *out++ = static_cast<std::uint8_t>(entry >> 16);
                    refillQuickly(bits, count, next);
                    entry = litLen[bits & kLitMask];
                    continue;
                }
            }
            refillQuickly(bits, count, next);
        }
        if ((entry & kExceptional) != 0) {
            if ((entry & kSubtable) != 0) {
                entry = litLen[(entry >> 16) +
                               ((bits >> ZlibInflater::kLitLenBits) & lowBits(entry & 0xFF))];
            }
            if ((entry & kLiteral) != 0) {
                consume(entry);
                *out++ = static_cast<std::uint8_t>(entry >> 16);
                refillQuickly(bits, count, next);
                entry = litLen[bits & kLitMask];
                continue;
            }
            if ((entry & kExceptional) != 0) {
                if ((entry & kEndOfBlock) != 0) {
                    consume(entry);
                    result = BlockEnd::Ended;
                } else {
                    result = BlockEnd::Refused;
                }
                break;
            }
        }
        // A length (at most 20 bits) leaves at least 36 bits, enough for any distance.
        const std::uint32_t length =
            (entry >> 16) +
            static_cast<std::uint32_t>((bits & lowBits(entry & 0xFF)) >> ((entry >> 8) & 0xF));
        consume(entry);
        std::uint32_t code = distance[bits & kDistMask];
        if ((code & kExceptional) != 0) {
            if ((code & kSubtable) != 0) {
                code = distance[(code >> 16) +
                                ((bits >> ZlibInflater::kDistanceBits) & lowBits(code & 0xFF))];
            }
            if ((code & kExceptional) != 0) {
                result = BlockEnd::Refused;
                break;
            }
        }
        const std::size_t back =
            (code >> 16) +
            static_cast<std::size_t>((bits & lowBits(code & 0xFF)) >> ((code >> 8) & 0xF));
        consume(code);
        if (back > static_cast<std::size_t>(out - outStart)) {
            result = BlockEnd::Refused;
            break;
        }
        refillQuickly(bits, count, next);
        entry = litLen[bits & kLitMask];
        copyMatch(out, back, length);
        out += length;
    }
    next_ = next;
    bits_ = bits;
    count_ = count;
    out_ = out;
    return result;
}

// The same near the ends of the data or the output: every refill and write is checked.
BlockEnd Inflation::carefulSymbols(const std::uint32_t* litLen, const std::uint32_t* distance) {
    for (;;) {
        refill();
        if (overran()) {
            return BlockEnd::Refused;
        }
        std::uint32_t entry = litLen[bits_ & lowBits(ZlibInflater::kLitLenBits)];
        if ((entry & kSubtable) != 0) {
            entry = litLen[(entry >> 16) +
                           ((bits_ >> ZlibInflater::kLitLenBits) & lowBits(entry & 0xFF))];
        }
        if ((entry & kLiteral) != 0) {
            if (out_ == outEnd_) {
                return BlockEnd::Refused;
            }
            drop(entry & 0xFF);
            *out_++ = static_cast<std::uint8_t>(entry >> 16);
            continue;
        }
        if ((entry & kExceptional) != 0) {
            if ((entry & kEndOfBlock) == 0) {
                return BlockEnd::Refused;
            }
            drop(entry & 0xFF);
            return overran() ? BlockEnd::Refused : BlockEnd::Ended;
        }
        const std::uint32_t length =
            (entry >> 16) +
            static_cast<std::uint32_t>((bits_ & lowBits(entry & 0xFF)) >> ((entry >> 8) & 0xF));
        drop(entry & 0xFF);
        std::uint32_t code = distance[bits_ & lowBits(ZlibInflater::kDistanceBits)];
        if ((code & kSubtable) != 0) {
            code = distance[(code >> 16) +
                            ((bits_ >> ZlibInflater::kDistanceBits) & lowBits(code & 0xFF))];
        }
        if ((code & kExceptional) != 0) {
            return BlockEnd::Refused;
        }
        const std::size_t back =
            (code >> 16) +
            static_cast<std::size_t>((bits_ & lowBits(code & 0xFF)) >> ((code >> 8) & 0xF));
        drop(code & 0xFF);
        if (back > static_cast<std::size_t>(out_ - outStart_) ||
            length > static_cast<std::size_t>(outEnd_ - out_)) {
            return BlockEnd::Refused;
        }
        const std::uint8_t* from = out_ - back;
        for (std::uint32_t i = 0; i < length; ++i) {
            out_[i] = from[i];
        }
        out_ += length;
    }
}

bool Inflation::run(std::uint32_t* litLen, std::uint32_t* distance) {
    for (;;) {
        const std::uint32_t final = take(1);
        const std::uint32_t type = take(2);
        if (type == 0) {
            if (!storedBlock()) {
                return false;
            }
        } else if (type == 3) {
            return false;
        } else {
            const std::uint32_t* blockLitLen = litLen;
            const std::uint32_t* blockDistance = distance;
            if (type == 1) {
                blockLitLen = fixedTables().litLen;
                blockDistance = fixedTables().distance;
            } else if (!dynamicCodes(litLen, distance)) {
                return false;
            }
            BlockEnd end = quickSymbols(blockLitLen, blockDistance);
            if (end == BlockEnd::Careful) {
                end = carefulSymbols(blockLitLen, blockDistance);
            }
            if (end == BlockEnd::Refused) {
                return false;
            }
        }
        if (overran()) {
            return false;
        }
        if (final != 0) {
            drop(count_ & 7);
            return bytePosition() == size_ && out_ == outEnd_;
        }
    }
}

} // namespace

bool ZlibInflater::inflate(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                           std::size_t outSize) {
    if (in == nullptr || inSize < 6 || (in[0] & 0x0F) != 8 || (in[0] >> 4) > 7 ||
        (in[0] << 8 | in[1]) % 31 != 0 || (in[1] & 0x20) != 0) {
        return false;
    }
    Inflation inflation(in + 2, inSize - 6, out, outSize);
    if (!inflation.run(litLen_.data(), distance_.data())) {
        return false;
    }
    const std::uint8_t* check = in + inSize - 4;
    const std::uint32_t expected = std::uint32_t{check[0]} << 24 | std::uint32_t{check[1]} << 16 |
                                   std::uint32_t{check[2]} << 8 | check[3];
    return libdeflate_adler32(1, out, outSize) == expected;
}

} // namespace vekss
