// SPDX-License-Identifier: GPL-3.0-or-later
// DEFLATE streams written bit by bit for the reader's tests.
#pragma once

#include <cstdint>
#include <vector>

namespace vekss::testing {

// Writes DEFLATE bits, first bit lowest; Huffman code words go most significant bit first.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            push((value >> i) & 1);
        }
    }
    void code(std::uint32_t word, int length) {
        for (int i = length - 1; i >= 0; --i) {
            push((word >> i) & 1);
        }
    }
    // Fixed-code literal/length symbol.
    void fixedSymbol(int symbol) {
        if (symbol < 144) {
            code(0x30 + symbol, 8);
        } else if (symbol < 256) {
            code(0x190 + symbol - 144, 9);
        } else if (symbol < 280) {
            code(symbol - 256, 7);
        } else {
            code(0xC0 + symbol - 280, 8);
        }
    }
    std::vector<std::uint8_t> finish() {
        std::vector<std::uint8_t> out = bytes_;
        if (count_ > 0) {
            out.push_back(current_);
        }
        return out;
    }

private:
    void push(std::uint32_t bit) {
        current_ |= static_cast<std::uint8_t>(bit << count_);
        if (++count_ == 8) {
            bytes_.push_back(current_);
            current_ = 0;
            count_ = 0;
        }
    }
    std::vector<std::uint8_t> bytes_;
    std::uint8_t current_ = 0;
    int count_ = 0;
};

} // namespace vekss::testing
