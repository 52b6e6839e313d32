// SPDX-License-Identifier: GPL-3.0-or-later
// The inflater against zlib: hand-made streams for each thing zlib refuses or lets pass, and
// zlib's own output of varied data.
#include "png/ZlibInflater.h"
#include "DeflateBits.h"
#include "support/ZlibReference.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vekss;
using vekss::testing::BitWriter;
using vekss::testing::zlibInflatesWhole;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sizes the output to exactly the expected length, so the inflater is told to fill that many bytes
// and a stream that yields more or fewer counts as a mismatch. With expected 0 the vector is empty
// and its data pointer may be null.
bool oursInflates(const Bytes& stream, std::size_t expected, Bytes& out) {
    out.assign(expected, 0);
    const auto inflater = std::make_unique<ZlibInflater>();
    return inflater->inflate(stream.data(), stream.size(), out.data(), out.size());
}

// Both on the same stream: the same verdict and, when both take it, the same bytes.
void expectSameAsZlib(const Bytes& stream, std::size_t expected, const std::string& what) {
    // The output is compared only when zlib accepts the stream; after a refusal whatever was
    // partly written does not matter. The ASSERT macros return from this helper alone, so a loop
    // that calls it goes on to its next case after a failure.
    Bytes theirs;
    Bytes ours;
    const bool zlibTook = zlibInflatesWhole(stream, expected, theirs);
    ASSERT_EQ(oursInflates(stream, expected, ours), zlibTook) << what;
    if (zlibTook) {
        ASSERT_EQ(ours, theirs) << what;
    }
}

// Adler-32 starts from 1, not 0, which is why cases with no output pass the literal 1 as their
// check value.
std::uint32_t adlerOf(const Bytes& content) {
    return static_cast<std::uint32_t>(
        adler32(1, content.data(), static_cast<uInt>(content.size())));
}

// Puts the two zlib header bytes before the deflate data and the check value after it, most
// significant byte first. The default header means method 8 with a 32 KiB window, and 0x789C is
// 30876 = 31 * 996, so it meets the rule that the two bytes read as one big-endian number divide
// by 31. A case that changes cmf or flg has to keep that rule unless breaking it is the point.
Bytes wrap(const Bytes& deflate, std::uint32_t check, std::uint8_t cmf = 0x78,
           std::uint8_t flg = 0x9C) {
    Bytes stream{cmf, flg};
    stream.insert(stream.end(), deflate.begin(), deflate.end());
    for (int shift = 24; shift >= 0; shift -= 8) {
        stream.push_back(static_cast<std::uint8_t>(check >> shift));
    }
    return stream;
}

// Canonical code words (most significant bit first) of a set of code lengths.
std::vector<std::uint32_t> canonical(const std::vector<int>& lengths) {
    // Lengths index these arrays directly, so they must lie in 0 to 15. Nothing checks that the
    // lengths form a proper code: over-subscribed and incomplete sets get words too, which the
    // refused cases depend on to write their streams.
    int counts[16] = {};
    for (const int length : lengths) {
        ++counts[length];
    }
    // Length 0 marks an unused symbol. Left in the count, those symbols would shift the first word
    // of length 1 and with it all longer ones.
    counts[0] = 0;
    std::uint32_t next[16] = {};
    std::uint32_t code = 0;
    for (int length = 1; length < 16; ++length) {
        // The first word of a length follows the last one of the length before, with a zero bit
        // appended. For lengths {2, 1, 3, 3} the first words are 0, 2 and 6 for lengths 1, 2 and
        // 3, so the symbols get 10, 0, 110 and 111.
        code = (code + static_cast<std::uint32_t>(counts[length - 1])) << 1;
        next[length] = code;
    }
    std::vector<std::uint32_t> words(lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] != 0) {
            // Symbols of equal length take consecutive words in symbol order; an unused symbol
            // keeps word 0 and length 0.
            words[i] = next[lengths[i]]++;
        }
    }
    return words;
}

// A complete literal/length code over 286 symbols and a complete distance code over 30.
std::vector<int> fullLitLen() {
    // The shares of the code space add up to exactly one: 256 literals of 9 bits take 1/2, the
    // end-of-block symbol of 2 bits takes 1/4, and three lengths of 6 bits with 26 of 7 bits take
    // 3/64 + 13/64 = 1/4. Changing a single length therefore makes the code over-subscribed or
    // incomplete, which is how several cases below are built.
    std::vector<int> lengths(286, 9);
    lengths[256] = 2;
    for (int s = 257; s < 286; ++s) {
        lengths[static_cast<std::size_t>(s)] = s < 260 ? 6 : 7;
    }
    return lengths;
}
std::vector<int> fullDistance() {
    // Complete as well: 28 words of 5 bits and two of 4 bits give 28/32 + 4/32 = 1.
    std::vector<int> lengths(30, 5);
    lengths[0] = lengths[1] = 4;
    return lengths;
}

// The code length code every dynamic block here uses unless a case changes it: 0-12 in four
// bits, 13-18 in five (complete).
std::vector<int> standardCodeLengthCode() {
    // 13 words of 4 bits and six of 5 bits give 13/16 + 3/16 = 1. Lengths 0 to 15 all have a word,
    // so any table can be sent without repeat symbols.
    std::vector<int> lengths(19, 4);
    for (int s = 13; s < 19; ++s) {
        lengths[static_cast<std::size_t>(s)] = 5;
    }
    return lengths;
}

// A dynamic block's header and its symbols. header lists the code length symbols with their
// extra bits; without it the lengths are sent one symbol each.
struct DynamicBlock {
    std::vector<int> litLen = fullLitLen();
    std::vector<int> distance = fullDistance();
    std::vector<int> codeLengthCode = standardCodeLengthCode();
    std::vector<std::pair<int, int>> header; // symbol, extra bits value
    int declaredLitLen = -1;                 // HLIT + 257 as sent, when it differs
    // The same for HDIST + 1. With -1 the real table size is sent; any other value changes the
    // count field but not the number of lengths that follow it.
    int declaredDistance = -1;

    // Writes everything up to the first data symbol: final bit, block type 2, the three counts,
    // the code length code and then the two tables as one run of lengths. It has to come before
    // symbol() and distanceCode() on the same writer, and the tables must not change in between,
    // since those calls work out their words from the same members.
    void write(BitWriter& w, bool final) const {
        w.bits(final ? 1 : 0, 1);
        w.bits(2, 2);
        const int hlit = declaredLitLen >= 0 ? declaredLitLen : static_cast<int>(litLen.size());
        const int hdist =
            declaredDistance >= 0 ? declaredDistance : static_cast<int>(distance.size());
        // Both counts go out in five bits, so the fields can express up to 288 and 32 codes, more
        // than the 286 and 30 that deflate allows. That leaves room for the cases that declare 287
        // and 31.
        w.bits(static_cast<std::uint32_t>(hlit - 257), 5);
        w.bits(static_cast<std::uint32_t>(hdist - 1), 5);
        // Deflate sends the code length code in this order, which puts rarely used lengths last so
        // that they can be cut off. Here all 19 are sent, so the count field is 19 - 4 = 15.
        static constexpr int kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
        w.bits(19 - 4, 4);
        for (const int symbol : kOrder) {
            w.bits(static_cast<std::uint32_t>(codeLengthCode[static_cast<std::size_t>(symbol)]), 3);
        }
        const std::vector<std::uint32_t> words = canonical(codeLengthCode);
        const auto send = [&](int symbol) {
            w.code(words[static_cast<std::size_t>(symbol)],
                   codeLengthCode[static_cast<std::size_t>(symbol)]);
        };
        // A given header replaces the lengths of both tables entirely; litLen and distance then
        // still set the count fields and the words used by symbol() and distanceCode().
        if (!header.empty()) {
            for (const auto& [symbol, extra] : header) {
                send(symbol);
                if (symbol >= 16) {
                    // The repeat symbols carry extra bits: 16 repeats the previous length 3 to 6
                    // times with two bits, 17 gives 3 to 10 zeros with three, and 18 gives 11 to
                    // 138 zeros with seven.
                    w.bits(static_cast<std::uint32_t>(extra), symbol == 16   ? 2
                                                              : symbol == 17 ? 3
                                                                             : 7);
                }
            }
            return;
        }
        for (const int length : litLen) {
            send(length);
        }
        for (const int length : distance) {
            send(length);
        }
    }
    // Rebuilds the whole canonical code on every call, so a change to litLen takes effect at once.
    // s must be an index into litLen.
    void symbol(BitWriter& w, int s) const {
        w.code(canonical(litLen)[static_cast<std::size_t>(s)], litLen[static_cast<std::size_t>(s)]);
    }
    void distanceCode(BitWriter& w, int d) const {
        w.code(canonical(distance)[static_cast<std::size_t>(d)],
               distance[static_cast<std::size_t>(d)]);
    }
};

// One stream and the verdict zlib must give on it. make returns the stream and sets expected to
// the output size to ask for, so it has to run before expected is read.
struct Case {
    const char* what;
    bool accepted;
    std::function<Bytes(std::size_t& expected)> make;
};

// "ab" then a match of length 6 at distance 2: "abababab".
Bytes fixedAbab(BitWriter& w, bool final) {
    // Writes one block and returns the bytes it stands for, leaving finish() to the caller. The
    // match is longer than its distance, so from its third byte on it copies bytes that it has
    // itself just produced. With final false the stream has no last block.
    w.bits(final ? 1 : 0, 1);
    w.bits(1, 2);
    w.fixedSymbol('a');
    w.fixedSymbol('b');
    w.fixedSymbol(260); // length 6
    w.code(1, 5);       // distance 2
    w.fixedSymbol(256);
    return Bytes{'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b'};
}

// The smallest valid stream, 8 bytes of output; the cases for a wrong check, a wrong size and a
// trailing byte start from it and damage one thing.
Bytes fixedStream(std::size_t& expected) {
    BitWriter w;
    const Bytes content = fixedAbab(w, true);
    expected = content.size();
    return wrap(w.finish(), adlerOf(content));
}

// A dynamic block of "xyz" then a match of 3 at distance distance code d (extra bits 0).
Bytes dynamicStream(DynamicBlock block, std::size_t& expected, int lengthSymbol = 257, int d = 2,
                    Bytes content = {'x', 'y', 'z', 'x', 'y', 'z'}) {
    // With the defaults, symbol 257 means length 3 and distance code 2 means distance 3, so the
    // match copies "xyz" once. The check value is right for content whatever the block looks like,
    // so a case that damages a table is not refused for its checksum. The block is taken by value
    // and the caller's copy is left alone.
    BitWriter w;
    block.write(w, true);
    block.symbol(w, 'x');
    block.symbol(w, 'y');
    block.symbol(w, 'z');
    block.symbol(w, lengthSymbol);
    block.distanceCode(w, d);
    block.symbol(w, 256);
    expected = content.size();
    return wrap(w.finish(), adlerOf(content));
}

std::vector<Case> cases() {
    std::vector<Case> list;
    list.push_back({"fixed codes", true, fixedStream});
    list.push_back(
        {"dynamic codes", true, [](std::size_t& e) { return dynamicStream(DynamicBlock{}, e); }});
    list.push_back({"stored block then fixed block", true, [](std::size_t& e) {
                        // A stored block's length starts on a byte boundary, so the three header
                        // bits are finished into bytes of their own. The length 3 and its
                        // complement 0xFFFC follow, low byte first. The stored bytes end on a byte
                        // boundary too, which is why the fixed block can come from a second writer
                        // and be appended.
                        BitWriter w;
                        w.bits(0, 1);
                        w.bits(0, 2);
                        Bytes head = w.finish();
                        head.insert(head.end(), {3, 0, 0xFC, 0xFF, 'q', 'r', 's'});
                        BitWriter rest;
                        const Bytes tail = fixedAbab(rest, true);
                        const Bytes restBytes = rest.finish();
                        head.insert(head.end(), restBytes.begin(), restBytes.end());
                        Bytes content{'q', 'r', 's'};
                        content.insert(content.end(), tail.begin(), tail.end());
                        e = content.size();
                        return wrap(head, adlerOf(content));
                    }});
    list.push_back({"a 4 KiB window and a distance beyond it", true, [](std::size_t& e) {
                        // A run of over 5000 bytes, then 3 bytes from 5000 back.
                        BitWriter w;
                        w.bits(1, 1);
                        w.bits(1, 2);
                        Bytes content;
                        w.fixedSymbol('m');
                        content.push_back('m');
                        w.fixedSymbol('n');
                        content.push_back('n');
                        // Each round is length 258 at distance 1, repeating the 'n'. Starting from
                        // 2 bytes, 20 rounds give 5162, the first size that is not below 5000, so
                        // the distance of 5000 stays within the output.
                        while (content.size() < 5000) {
                            w.fixedSymbol(285);
                            w.code(0, 5);
                            content.insert(content.end(), 258, 'n');
                        }
                        w.fixedSymbol(257);
                        w.code(24, 5); // 4097 and 11 extra bits
                        const std::size_t back = 5000;
                        // Distance code 24 starts at 4097, so 5000 is sent as 903 in the extra
                        // bits. The loop below reads from the growing content one byte at a time,
                        // as a match does.
                        w.bits(static_cast<std::uint32_t>(back - 4097), 11);
                        for (int i = 0; i < 3; ++i) {
                            content.push_back(content[content.size() - back]);
                        }
                        w.fixedSymbol(256);
                        e = content.size();
                        // In 0x48 the upper four bits are 4, which declares a window of 2^(4 + 8)
                        // = 4096 bytes, less than the distance used. 0x480D is 18445 = 31 * 595,
                        // so the header check still holds.
                        return wrap(w.finish(), adlerOf(content), 0x48, 0x0D);
                    }});
    list.push_back({"length 258 from symbol 284 with all its extra bits", true, [](std::size_t& e) {
                        BitWriter w;
                        w.bits(1, 1);
                        w.bits(1, 2);
                        w.fixedSymbol('k');
                        w.fixedSymbol(284);
                        // Symbol 284 starts at length 227, and 31 in its five extra bits makes
                        // 258, the length that symbol 285 expresses without extra bits. With the
                        // literal before it the output is 259 bytes.
                        w.bits(31, 5);
                        w.code(0, 5);
                        w.fixedSymbol(256);
                        const Bytes content(259, 'k');
                        e = content.size();
                        return wrap(w.finish(), adlerOf(content));
                    }});
    list.push_back({"one distance code word of one bit, used", true, [](std::size_t& e) {
                        DynamicBlock block;
                        block.distance.assign(30, 0);
                        // A single word of one bit leaves half the code space unused, yet zlib
                        // lets this one kind of incomplete code pass for distances. The match in
                        // dynamicStream uses distance code 2, so the word is really decoded.
                        block.distance[2] = 1;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"the unused half of a one-word distance code", false, [](std::size_t& e) {
                        DynamicBlock block;
                        block.distance.assign(2, 0);
                        block.distance[0] = 1;
                        BitWriter w;
                        block.write(w, true);
                        block.symbol(w, 'x');
                        block.symbol(w, 257);
                        // The one assigned word is the bit 0, so a 1 matches no distance code. The
                        // tables themselves are acceptable; the refusal has to come while the
                        // match is decoded.
                        w.code(1, 1);
                        block.symbol(w, 256);
                        const Bytes content(4, 'x');
                        e = content.size();
                        return wrap(w.finish(), adlerOf(content));
                    }});
    list.push_back({"no distance codes, literals only", true, [](std::size_t& e) {
                        DynamicBlock block;
                        // HDIST cannot declare fewer than one distance code, so a block without
                        // distances sends a single code of length 0. That is valid as long as no
                        // length symbol occurs.
                        block.distance.assign(1, 0);
                        BitWriter w;
                        block.write(w, true);
                        block.symbol(w, 'x');
                        block.symbol(w, 256);
                        e = 1;
                        return wrap(w.finish(), adlerOf(Bytes{'x'}));
                    }});
    list.push_back({"no distance codes, a match", false, [](std::size_t& e) {
                        DynamicBlock block;
                        block.distance.assign(1, 0);
                        BitWriter w;
                        block.write(w, true);
                        block.symbol(w, 'x');
                        block.symbol(w, 257);
                        // Zero bits stand where the distance would be, so the refusal does not
                        // come from the data running out at that point.
                        w.bits(0, 8);
                        block.symbol(w, 256);
                        const Bytes content(4, 'x');
                        e = content.size();
                        return wrap(w.finish(), adlerOf(content));
                    }});
    list.push_back({"an end-of-block code alone, one bit", true, [](std::size_t& e) {
                        DynamicBlock block;
                        block.litLen.assign(257, 0);
                        // The literal/length code gets the same allowance as the distance code:
                        // one word of one bit, although incomplete. The block holds no data, so
                        // the output is empty and the check value is 1.
                        block.litLen[256] = 1;
                        block.distance.assign(1, 0);
                        BitWriter w;
                        block.write(w, true);
                        block.symbol(w, 256);
                        e = 0;
                        return wrap(w.finish(), 1);
                    }});
    // Refused by zlib, one check each.
    list.push_back({"compression method other than 8", false, [](std::size_t& e) {
                        BitWriter w;
                        const Bytes content = fixedAbab(w, true);
                        e = content.size();
                        return wrap(w.finish(), adlerOf(content), 0x77, 0x9F);
                    }});
    list.push_back({"window larger than 32 KiB", false, [](std::size_t& e) {
                        BitWriter w;
                        const Bytes content = fixedAbab(w, true);
                        e = content.size();
                        // The upper four bits of 0x88 are 8, a window of 64 KiB, while the method
                        // is still 8. 0x881C is 34844 = 31 * 1124, so the check bits cannot be
                        // what refuses it.
                        return wrap(w.finish(), adlerOf(content), 0x88, 0x1C);
                    }});
    list.push_back({"header check bits", false, [](std::size_t& e) {
                        BitWriter w;
                        const Bytes content = fixedAbab(w, true);
                        e = content.size();
                        // One more than the valid 0x789C, so the remainder by 31 is 1.
                        return wrap(w.finish(), adlerOf(content), 0x78, 0x9D);
                    }});
    list.push_back({"preset dictionary", false, [](std::size_t& e) {
                        BitWriter w;
                        const Bytes content = fixedAbab(w, true);
                        e = content.size();
                        // Bit 5 of 0xBB announces a preset dictionary. 0x78BB is 30907 = 31 * 997,
                        // so the check bits are right and the dictionary flag is the reason for
                        // the refusal.
                        return wrap(w.finish(), adlerOf(content), 0x78, 0xBB);
                    }});
    list.push_back(
        {"stored length and its complement differ", false, [](std::size_t& e) {
             e = 3;
             // The first byte holds the final bit and block type 0. The complement of 3 is 0xFFFC,
             // and 0xFEFC differs from it in a single bit of the high byte, so comparing low bytes
             // alone would miss it.
             return wrap({1, 3, 0, 0xFC, 0xFE, 'q', 'r', 's'}, adlerOf(Bytes{'q', 'r', 's'}));
         }});
    list.push_back(
        {"stored block longer than the data", false, [](std::size_t& e) {
             e = 4;
             // Length 4 and its complement 0xFFFB agree, but three bytes follow. A reader that
             // went on would take the first check byte as the fourth data byte and find three
             // bytes left for the check value.
             return wrap({1, 4, 0, 0xFB, 0xFF, 'q', 'r', 's'}, adlerOf(Bytes{'q', 'r', 's', 0}));
         }});
    list.push_back({"block type 3", false, [](std::size_t& e) {
                        e = 0;
                        // 0x07 is the final bit followed by type 3, which deflate reserves.
                        return wrap({0x07, 0x00}, 1);
                    }});
    list.push_back({"287 literal/length codes declared", false, [](std::size_t& e) {
                        DynamicBlock block;
                        // Sent as 30 in the count field. The 316 lengths that follow are those of
                        // the valid tables, so the declared count is what is wrong.
                        block.declaredLitLen = 287;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"31 distance codes declared", false, [](std::size_t& e) {
                        DynamicBlock block;
                        block.declaredDistance = 31;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"code length code over-subscribed", false, [](std::size_t& e) {
                        DynamicBlock block;
                        // Shortening one word from 5 to 4 bits raises the sum from 1 to 33/32.
                        block.codeLengthCode[13] = 4;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"code length code incomplete", false, [](std::size_t& e) {
                        DynamicBlock block;
                        // Dropping one word of 5 bits leaves 31/32 of the code space in use.
                        block.codeLengthCode[18] = 0;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"code length code of one code word", false, [](std::size_t& e) {
                        DynamicBlock block;
                        block.codeLengthCode.assign(19, 0);
                        block.codeLengthCode[0] = 1;
                        // zlib accepts a lone one-bit word for the other two codes but not for the
                        // code length code. The header is given explicitly because only length 0
                        // has a word here; the lengths of the default tables could not be sent.
                        block.header.assign(287, {0, 0});
                        return dynamicStream(block, e);
                    }});
    list.push_back({"repeat of the previous length with none before", false, [](std::size_t& e) {
                        DynamicBlock block;
                        // Symbol 16 comes first, so there is no earlier length for it to copy.
                        block.header.push_back({16, 0});
                        return dynamicStream(block, e);
                    }});
    list.push_back({"repeat past the last length", false, [](std::size_t& e) {
                        DynamicBlock block;
                        // 286 + 30 lengths; 311 zeros by repeats, then 11 more.
                        block.header = {{18, 127}, {18, 127}, {18, 30}, {18, 0}};
                        return dynamicStream(block, e);
                    }});
    list.push_back({"no end-of-block code", false, [](std::size_t& e) {
                        DynamicBlock block;
                        block.litLen[256] = 0;
                        block.litLen[257] = 5;
                        block.litLen[258] = 5;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"literal/length code over-subscribed", false, [](std::size_t& e) {
                        DynamicBlock block;
                        // From 9 to 8 bits: the code space is exceeded by 1/512, the smallest step
                        // these lengths allow.
                        block.litLen[255] = 8;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"literal/length code incomplete", false, [](std::size_t& e) {
                        DynamicBlock block;
                        // From 7 to 8 bits: 1/256 of the code space is left without a symbol.
                        block.litLen[285] = 8;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"distance code over-subscribed", false, [](std::size_t& e) {
                        DynamicBlock block;
                        // From 5 to 4 bits, 1/32 too much; the next case goes from 5 to 6 bits and
                        // leaves 1/64 unused.
                        block.distance[29] = 4;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"distance code incomplete", false, [](std::size_t& e) {
                        DynamicBlock block;
                        block.distance[29] = 6;
                        return dynamicStream(block, e);
                    }});
    list.push_back({"distance code of one code word of two bits", false, [](std::size_t& e) {
                        DynamicBlock block;
                        block.distance.assign(30, 0);
                        // The allowance for a lone word holds for one bit only; at two bits three
                        // quarters of the code space would be unused.
                        block.distance[2] = 2;
                        return dynamicStream(block, e);
                    }});
    // The same checks far from the ends of the data and the output, where the symbols are
    // decoded by the quick loop, and near them: "aaa", a match, pad literals.
    struct Match {
        const char* what;
        bool accepted;
        int symbol;
        // The distance code, not the distance: code 0 is distance 1, code 2 is distance 3 and code
        // 3 is distance 4. With three bytes written before the match, code 2 reaches exactly the
        // first byte and code 3 one byte before it.
        int code;
    };
    static constexpr Match kMatches[] = {
        {"length 258, distance 1", true, 285, 0},
        {"fixed length symbol 286", false, 286, 0},
        {"fixed length symbol 287", false, 287, 0},
        {"length 3, distance 3", true, 257, 2},
        {"distance before the start of the output", false, 257, 3},
        {"fixed distance code 30", false, 257, 30},
        {"fixed distance code 31", false, 257, 31},
    };
    for (const Match& match : kMatches) {
        for (const int pad : {0, 600}) {
            // match and pad are captured by value because make runs long after these loops have
            // ended.
            list.push_back({match.what, match.accepted, [match, pad](std::size_t& e) {
                                BitWriter w;
                                w.bits(1, 1);
                                w.bits(1, 2);
                                Bytes content(3, 'a');
                                for (int i = 0; i < 3; ++i) {
                                    w.fixedSymbol('a');
                                }
                                w.fixedSymbol(match.symbol);
                                w.code(static_cast<std::uint32_t>(match.code), 5);
                                if (match.code >= 30) {
                                    // Codes 28 and 29, the highest valid ones, carry 13 extra
                                    // bits. Sending as many here keeps the following symbols
                                    // aligned for a reader that wrongly treats 30 and 31 the same
                                    // way.
                                    w.bits(0, 13);
                                }
                                // For the refused matches this is the output of a reader that let
                                // them pass as three bytes of 'a', so neither the size nor the
                                // check value would give such a reader away as wrong; it has to
                                // refuse the symbol itself.
                                content.insert(content.end(), match.symbol == 285 ? 258 : 3, 'a');
                                for (int i = 0; i < pad; ++i) {
                                    w.fixedSymbol('b');
                                    content.push_back('b');
                                }
                                w.fixedSymbol(256);
                                e = content.size();
                                return wrap(w.finish(), adlerOf(content));
                            }});
        }
    }
    list.push_back({"wrong Adler-32", false, [](std::size_t& e) {
                        Bytes stream = fixedStream(e);
                        // Flips the lowest bit of the check value's last byte; the deflate data
                        // stays valid and the output has the right size.
                        stream.back() ^= 1;
                        return stream;
                    }});
    list.push_back({"fewer bytes than expected", false, [](std::size_t& e) {
                        Bytes stream = fixedStream(e);
                        // The stream is valid but is asked for 9 bytes where it gives 8; the next
                        // case asks for 7.
                        ++e;
                        return stream;
                    }});
    list.push_back({"more bytes than expected", false, [](std::size_t& e) {
                        Bytes stream = fixedStream(e);
                        --e;
                        return stream;
                    }});
    list.push_back({"a byte after the stream", false, [](std::size_t& e) {
                        Bytes stream = fixedStream(e);
                        // The stream before this byte is complete and correct, so the refusal
                        // rests on input being left over.
                        stream.push_back(0);
                        return stream;
                    }});
    list.push_back({"no final block", false, [](std::size_t& e) {
                        BitWriter w;
                        // After the end-of-block symbol a reader must look for another block
                        // header, and what it finds there is the check value.
                        const Bytes content = fixedAbab(w, false);
                        e = content.size();
                        return wrap(w.finish(), adlerOf(content));
                    }});
    list.push_back({"stream cut inside a block", false, [](std::size_t& e) {
                        BitWriter w;
                        w.bits(1, 1);
                        w.bits(1, 2);
                        for (int i = 0; i < 40; ++i) {
                            w.fixedSymbol('a' + i % 20);
                        }
                        // The 40 literals are followed by no end-of-block symbol, and the size
                        // asked for is one more than they give, so the output is not yet full when
                        // they end.
                        e = 41;
                        return wrap(w.finish(), 0);
                    }});
    return list;
}

TEST(ZlibInflater, TakesAndRefusesWhatZlibDoes) {
    for (const Case& c : cases()) {
        std::size_t expected = 0;
        const Bytes stream = c.make(expected);
        Bytes out;
        // Checks the table itself first: a case whose stated verdict differs from zlib's fails
        // here, whatever the inflater does. The call after it compares the inflater with zlib on
        // the same stream.
        EXPECT_EQ(zlibInflatesWhole(stream, expected, out), c.accepted) << c.what;
        expectSameAsZlib(stream, expected, c.what);
    }
}

// zlib's own streams of data that exercises every kind of match and long code words, at
// every level and at sizes around the ends of the quick loop.
TEST(ZlibInflater, InflatesZlibStreamsAsZlibDoes) {
    std::mt19937 random(7);
    // Draws from the shared generator, so the data depend on the fixed seed and on the order of
    // the calls; adding a size or kind changes what the later ones get.
    const auto makeData = [&](std::size_t size, int kind) {
        Bytes data(size);
        std::geometric_distribution<int> skewed(0.08);
        for (std::size_t i = 0; i < size; ++i) {
            switch (kind) {
            case 0: // skewed bytes: code words up to 15 bits
                data[i] = static_cast<std::uint8_t>(skewed(random));
                break;
            case 1: // short periods: matches at distances 1 to 20
                // The distance is 1 + (i / 97) % 20 and so changes every 97 bytes; at i = 200 it
                // is 3 and byte 197 is copied. The first 24 bytes are random, which keeps the
                // largest distance, 20, inside the data. About one byte in 64 is replaced to break
                // up the runs.
                data[i] = i < 24 || random() % 64 == 0 ? static_cast<std::uint8_t>(random())
                                                       : data[i - 1 - (i / 97) % 20];
                break;
            default: // noise, stored by level 0 and often by the others
                data[i] = static_cast<std::uint8_t>(random());
                break;
            }
        }
        return data;
    };
    // 70000 and 300000 exceed both the 32 KiB window and the 65535 bytes a stored block can hold,
    // so level 0 has to use several blocks there.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{287}, std::size_t{300},
          std::size_t{1000}, std::size_t{70000}, std::size_t{300000}}) {
        for (int kind = 0; kind < 3; ++kind) {
            const Bytes data = makeData(size, kind);
            for (const int level : {0, 1, 6, 9}) {
                Bytes stream(compressBound(static_cast<uLong>(size)));
                // Carries the buffer's capacity into compress2 and the size really used out of it.
                // The stream is cut to that size because the inflater refuses bytes left over
                // after the check value.
                uLongf packed = static_cast<uLongf>(stream.size());
                ASSERT_EQ(
                    compress2(stream.data(), &packed, data.data(), static_cast<uLong>(size), level),
                    Z_OK);
                stream.resize(packed);
                Bytes out;
                const std::string what = "size " + std::to_string(size) + " kind " +
                                         std::to_string(kind) + " level " + std::to_string(level);
                // zlib's inflate is not needed here: the original data are known, so acceptance
                // and the exact bytes are checked against them directly.
                ASSERT_TRUE(oursInflates(stream, size, out)) << what;
                ASSERT_EQ(out, data) << what;
            }
        }
    }
}

} // namespace
