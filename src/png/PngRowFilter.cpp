// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngRowFilter.h"

#include "PngPaeth.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vekss {

namespace {

// Sub, Up, Average and Paeth of the row's bytes from i on (i >= bpp): the left neighbours
// exist there.
void filterTail(const std::uint8_t* raw, const std::uint8_t* prior, std::size_t i, std::size_t n,
                int bpp, std::uint8_t* sub, std::uint8_t* up, std::uint8_t* average,
                std::uint8_t* paeth) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    // Paeth's choice in 16-bit lanes: the neighbour nearest to a + b - c, a before b before c.
    const auto predict = [zero](__m128i a, __m128i b, __m128i c) {
        const __m128i bc = _mm_sub_epi16(b, c); // p - a
        const __m128i ac = _mm_sub_epi16(a, c); // p - b
        const __m128i abc = _mm_add_epi16(bc, ac);
        const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
        const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
        const __m128i pc = _mm_max_epi16(abc, _mm_sub_epi16(zero, abc));
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i notB = _mm_cmpgt_epi16(pb, pc);
        const __m128i bOrC = _mm_or_si128(_mm_andnot_si128(notB, b), _mm_and_si128(notB, c));
        return _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bOrC));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i - bpp));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i - bpp));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sub + i), _mm_sub_epi8(x, a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(up + i), _mm_sub_epi8(x, b));
        // floor((a + b) / 2): the rounded-up average less the bit rounding added.
        const __m128i mean =
            _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(average + i), _mm_sub_epi8(x, mean));
        const __m128i low = predict(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero),
                                    _mm_unpacklo_epi8(c, zero));
        const __m128i high = predict(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero),
                                     _mm_unpackhi_epi8(c, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(paeth + i),
                         _mm_sub_epi8(x, _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < n; ++i) {
        const int a = raw[i - bpp];
        const int b = prior[i];
        const int c = prior[i - bpp];
        sub[i] = static_cast<std::uint8_t>(raw[i] - a);
        up[i] = static_cast<std::uint8_t>(raw[i] - b);
        average[i] = static_cast<std::uint8_t>(raw[i] - ((a + b) >> 1));
        paeth[i] = static_cast<std::uint8_t>(raw[i] - paethPredictor(a, b, c));
    }
}

// The sum of the bytes' magnitudes read as signed values.
std::uint32_t magnitudeSum(const std::uint8_t* bytes, std::size_t n) {
    std::size_t i = 0;
    std::uint32_t sum = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i total = zero;
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        total = _mm_add_epi64(total, _mm_sad_epu8(_mm_min_epu8(x, _mm_sub_epi8(zero, x)), zero));
    }
    sum = static_cast<std::uint32_t>(_mm_cvtsi128_si32(total) +
                                     _mm_cvtsi128_si32(_mm_srli_si128(total, 8)));
#endif
    for (; i < n; ++i) {
        sum += bytes[i] < 128 ? bytes[i] : 256u - bytes[i];
    }
    return sum;
}

} // namespace

PngRowFilter::PngRowFilter(std::size_t rowBytes, int bytesPerPixel)
    : rowBytes_(rowBytes), bpp_(bytesPerPixel) {
    buffers_.reset(new (std::nothrow) std::uint8_t[rowBytes * 4]);
    table_.reset(new (std::nothrow) std::uint32_t[std::size_t{1} << kHashBits]());
    if (!table_) {
        buffers_.reset();
    }
}

PngRowFilter::~PngRowFilter() = default;

std::uint32_t PngRowFilter::estimateBits(const std::uint8_t* bytes, std::size_t size,
                                         std::uint32_t limit) {
    // A slot holds the generation in its high half and where the 3 bytes were seen in its low
    // half; a fresh generation empties the table without clearing it.
    if (++generation_ > 0xFFFF) {
        std::memset(table_.get(), 0, sizeof(std::uint32_t) << kHashBits);
        generation_ = 1;
    }
    const std::uint32_t tag = generation_ << 16;
    std::uint32_t bits = 0;
    std::size_t i = 0;
    while (i + 4 <= size) {
        if (bits >= limit) {
            return bits;
        }
        std::uint32_t key;
        std::memcpy(&key, bytes + i, 4);
        std::uint32_t& slot = table_[((key & 0xFFFFFFu) * 2654435761u) >> (32 - kHashBits)];
        const std::uint32_t seen = slot;
        slot = tag | static_cast<std::uint32_t>(i & 0xFFFF);
        // Deflate reaches 32 KiB back; positions are kept modulo 64 KiB.
        const std::size_t distance = (i - seen) & 0xFFFF;
        if ((seen & 0xFFFF0000u) == tag && distance != 0 && distance <= 32768) {
            const std::uint8_t* earlier = bytes + i - distance;
            std::size_t length = 0;
            while (i + length + 8 <= size) {
                std::uint64_t x, y;
                std::memcpy(&x, earlier + length, 8);
                std::memcpy(&y, bytes + i + length, 8);
                if (x != y) {
                    length += static_cast<std::size_t>(__builtin_ctzll(x ^ y) >> 3);
                    break;
                }
                length += 8;
            }
            if (i + length + 8 > size) {
                while (i + length < size && earlier[length] == bytes[i + length]) {
                    ++length;
                }
            }
            if (length >= 3) {
                bits += 20;
                i += length;
                continue;
            }
        }
        bits += 8;
        ++i;
    }
    return bits + static_cast<std::uint32_t>(size - i) * 8;
}

void PngRowFilter::filter(const std::uint8_t* raw, const std::uint8_t* prior, std::uint8_t* out) {
    const std::size_t n = rowBytes_;
    const auto bpp = static_cast<std::size_t>(bpp_);
    std::uint8_t* sub = buffers_.get();
    std::uint8_t* up = sub + n;
    std::uint8_t* average = up + n;
    std::uint8_t* paeth = average + n;
    // The first pixel has no left neighbour (taken as zero).
    const std::size_t head = n < bpp ? n : bpp;
    for (std::size_t i = 0; i < head; ++i) {
        sub[i] = raw[i];
        up[i] = static_cast<std::uint8_t>(raw[i] - prior[i]);
        average[i] = static_cast<std::uint8_t>(raw[i] - (prior[i] >> 1));
        paeth[i] = static_cast<std::uint8_t>(raw[i] - prior[i]);
    }
    filterTail(raw, prior, head, n, bpp_, sub, up, average, paeth);

    const std::uint8_t* candidates[5] = {raw, sub, up, average, paeth};
    // The parse runs on no filter (flat artwork), Sub (smooth pictures) and whichever of the
    // other three has the smallest magnitudes; the last row's choice among them goes first
    // and sets the bar the others must get under, so they can stop early.
    int third = 2;
    std::uint32_t thirdSum = magnitudeSum(up, n);
    for (int type = 3; type < 5; ++type) {
        const std::uint32_t sum = magnitudeSum(candidates[type], n);
        if (sum < thirdSum) {
            thirdSum = sum;
            third = type;
        }
    }
    int order[3] = {0, 1, third};
    for (int& type : order) {
        if (type == lastType_) {
            std::swap(type, order[0]);
        }
    }
    int best = order[0];
    std::uint32_t bestBits = estimateBits(candidates[best], n, UINT32_MAX);
    for (int k = 1; k < 3; ++k) {
        const int type = order[k];
        const std::uint32_t bits = estimateBits(candidates[type], n, bestBits);
        if (bits < bestBits) {
            bestBits = bits;
            best = type;
        }
    }
    lastType_ = best;
    out[0] = static_cast<std::uint8_t>(best);
    std::memcpy(out + 1, candidates[best], n);
}

} // namespace vekss
