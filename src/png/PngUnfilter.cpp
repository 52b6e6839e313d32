// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngUnfilter.h"

#include "PngPaeth.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vekss {

namespace {

std::atomic<PngUnfilterKernels> chosenKernels{PngUnfilterKernels::Fastest};

// The byte loops: every processor, and the measure the vector kernels are held to.
namespace plain {

template <int Bpp>
void unfilter(std::uint8_t type, const std::uint8_t* row, const std::uint8_t* prior,
              std::uint8_t* out, std::size_t n) {
    // Each written channel comes from this channel of the filtered pixel: red and blue trade
    // places. The filters work channel by channel, so they run on the written bytes alike.
    constexpr std::size_t kFrom[4] = {2, 1, 0, 3};
    const auto each = [&](auto predict) {
        for (std::size_t x = 0; x + Bpp <= n; x += Bpp) {
            for (std::size_t ch = 0; ch < Bpp; ++ch) {
                const std::size_t i = x + ch;
                const int a = x != 0 ? out[i - Bpp] : 0;
                const int c = x != 0 ? prior[i - Bpp] : 0;
                out[i] = static_cast<std::uint8_t>(row[x + kFrom[ch]] + predict(a, prior[i], c));
            }
        }
    };
    switch (type) {
    case 0:
        each([](int, int, int) { return 0; });
        break;
    case 1:
        each([](int a, int, int) { return a; });
        break;
    case 2:
        each([](int, int b, int) { return b; });
        break;
    case 3:
        each([](int a, int b, int) { return (a + b) >> 1; });
        break;
    default:
        each([](int a, int b, int c) { return paethPredictor(a, b, c); });
        break;
    }
}

} // namespace plain

#if defined(__x86_64__)
// x86-64: SSE2, which every such processor has, with SSSE3 and AVX2 where the processor has
// them. Average and Paeth depend on the pixel to the left, so they go a pixel at a time with
// that pixel kept in a register; Sub is summed along the vector, and Up and None go 16 bytes
// at a time, where the swap allows it.
namespace x86 {

std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint32_t load24(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}

void store32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

void store24(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
}

// Runs pixel(x, b) over the row from byte `from` on: x the filtered pixel with red and blue
// swapped, widened to 16-bit lanes, b the written pixel above in the low four bytes; pixel
// returns the unfiltered pixel in its low four bytes. A Bpp-3 pixel is read and written as
// four bytes where the fourth still belongs to the row (the next pixel, which overwrites it);
// the last pixel of the row is read and written as three.
template <int Bpp, typename Pixel>
[[gnu::always_inline]] inline void eachPixel(const std::uint8_t* row, const std::uint8_t* prior,
                                             std::uint8_t* out, std::size_t from, std::size_t n,
                                             Pixel pixel) {
    const auto step = [&](std::uint32_t filtered, std::uint32_t above) {
        const __m128i wide =
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(filtered)), _mm_setzero_si128());
        const __m128i x = _mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i b = _mm_cvtsi32_si128(static_cast<int>(above));
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(pixel(x, b)));
    };
    if (n < from + Bpp) {
        return;
    }
    const std::size_t last = n - Bpp;
    std::size_t x = from;
    for (; x < last; x += Bpp) {
        store32(out + x, step(load32(row + x), load32(prior + x)));
    }
    if constexpr (Bpp == 4) {
        store32(out + last, step(load32(row + last), load32(prior + last)));
    } else {
        store24(out + last, step(load24(row + last), load24(prior + last)));
    }
}

// The low four 16-bit lanes back to bytes.
inline __m128i narrow(__m128i wide) {
    return _mm_packus_epi16(wide, wide);
}

template <int Bpp>
[[gnu::always_inline]] inline void subByPixel(const std::uint8_t* row, std::uint8_t* out,
                                              std::size_t from, std::size_t n) {
    __m128i a = _mm_setzero_si128();
    if (from != 0) {
        a = _mm_cvtsi32_si128(static_cast<int>(load32(out + from - 4) >> 8 * (4 - Bpp)));
    }
    eachPixel<Bpp>(row, row, out, from, n, [&](__m128i x, __m128i) {
        a = _mm_add_epi8(narrow(x), a);
        return a;
    });
}

// Red and blue of four 4-byte pixels traded by masks and shifts.
inline __m128i swapRedAndBlue4(__m128i v) {
    const __m128i middle = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    return _mm_or_si128(_mm_and_si128(v, middle),
                        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low),
                                     _mm_slli_epi32(_mm_and_si128(v, low), 16)));
}

// Four-byte pixels four at a time: the sums along the vector in two steps, then the pixel
// before them added to all four.
[[gnu::always_inline]] inline void sub4(const std::uint8_t* row, std::uint8_t* out, std::size_t n) {
    __m128i before = _mm_setzero_si128();
    std::size_t x = 0;
    for (; x + 16 <= n; x += 16) {
        __m128i sums = swapRedAndBlue4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
        sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 4));
        sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 8));
        sums = _mm_add_epi8(sums, before);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), sums);
        before = _mm_shuffle_epi32(sums, 0xFF);
    }
    subByPixel<4>(row, out, x, n);
}

// Average carries the complement of the pixel to the left: with na = ~a and nb = ~b,
// (a + b) >> 1 = ~avg(na, nb) in eight bits (avg rounding up), so the next complement is
// avg(na, nb) - x, a chain of two steps from one pixel to the next.
template <int Bpp>
[[gnu::always_inline]] inline void average(const std::uint8_t* row, const std::uint8_t* prior,
                                           std::uint8_t* out, std::size_t n) {
    const __m128i ones = _mm_set1_epi8(-1);
    __m128i na = ones;
    eachPixel<Bpp>(row, prior, out, 0, n, [&](__m128i x, __m128i b) {
        na = _mm_sub_epi8(_mm_avg_epu8(na, _mm_xor_si128(b, ones)), narrow(x));
        return _mm_xor_si128(na, ones);
    });
}

__m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// The predictor without branches, in 16-bit lanes: a when |p - a| is no larger than
// |p - b| and |p - c|, else b when |p - b| is no larger than |p - c|, else c. What does not
// depend on a, the pixel just written, is worked out beside the chain from one pixel to the
// next: |p - a| = |b - c| and the sums with b and with c.
template <int Bpp>
[[gnu::always_inline]] inline void paeth(const std::uint8_t* row, const std::uint8_t* prior,
                                         std::uint8_t* out, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    __m128i a = zero;
    __m128i c = zero;
    eachPixel<Bpp>(row, prior, out, 0, n, [&](__m128i x, __m128i above) {
        const __m128i b = _mm_unpacklo_epi8(above, zero);
        const __m128i bc = _mm_sub_epi16(b, c);
        const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
        const __m128i withB = _mm_and_si128(_mm_add_epi16(b, x), lowBytes);
        const __m128i withC = _mm_and_si128(_mm_add_epi16(c, x), lowBytes);
        const __m128i withA = _mm_and_si128(_mm_add_epi16(a, x), lowBytes);
        // p - b = a - c and p - c = (a - c) + (b - c), each beside its negation for the
        // absolute value.
        const __m128i ac = _mm_sub_epi16(a, c);
        const __m128i ca = _mm_sub_epi16(c, a);
        const __m128i pb = _mm_max_epi16(ac, ca);
        const __m128i pc = _mm_max_epi16(_mm_add_epi16(ac, bc), _mm_sub_epi16(ca, bc));
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i notB = _mm_cmpgt_epi16(pb, pc);
        a = select(notA, select(notB, withC, withB), withA);
        c = b;
        return narrow(a);
    });
}

// None (up false) or Up a pixel at a time.
template <int Bpp>
[[gnu::always_inline]] inline void upOrNoneByPixel(bool up, const std::uint8_t* row,
                                                   const std::uint8_t* prior, std::uint8_t* out,
                                                   std::size_t from, std::size_t n) {
    if (up) {
        eachPixel<Bpp>(row, prior, out, from, n,
                       [](__m128i x, __m128i b) { return _mm_add_epi8(narrow(x), b); });
    } else {
        eachPixel<Bpp>(row, prior, out, from, n, [](__m128i x, __m128i) { return narrow(x); });
    }
}

// Four-byte pixels 16 bytes at a time: the swap by masks and shifts.
[[gnu::always_inline]] inline void upOrNone4(bool up, const std::uint8_t* row,
                                             const std::uint8_t* prior, std::uint8_t* out,
                                             std::size_t n) {
    std::size_t x = 0;
    for (; x + 16 <= n; x += 16) {
        __m128i swapped =
            swapRedAndBlue4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
        if (up) {
            swapped =
                _mm_add_epi8(swapped, _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + x)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), swapped);
    }
    upOrNoneByPixel<4>(up, row, prior, out, x, n);
}

// The byte shuffle that trades red and blue of the whole pixels in 16 bytes (five 3-byte
// pixels and one byte left in place, or four 4-byte pixels).
template <int Bpp> inline __m128i redBlueOrder() {
    return Bpp == 3 ? _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15)
                    : _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
}

// With SSSE3's byte shuffle: 16 bytes at a time for both sizes. A Bpp-3 step keeps five
// whole pixels (15 bytes); the 16th byte written is the next step's to overwrite.
template <int Bpp>
__attribute__((target("ssse3"))) void upOrNoneShuffled(bool up, const std::uint8_t* row,
                                                       const std::uint8_t* prior, std::uint8_t* out,
                                                       std::size_t n) {
    const __m128i order = redBlueOrder<Bpp>();
    constexpr std::size_t kStep = Bpp == 3 ? 15 : 16;
    std::size_t x = 0;
    for (; x + 16 <= n; x += kStep) {
        __m128i v =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), order);
        if (up) {
            v = _mm_add_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + x)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), v);
    }
    upOrNoneByPixel<Bpp>(up, row, prior, out, x, n);
}

// Sub with the shuffle: five (or four) pixels at a time, summed along the vector in steps
// of one, two and four pixels, then the pixel before them added to each.
template <int Bpp>
__attribute__((target("ssse3"))) void subShuffled(const std::uint8_t* row, std::uint8_t* out,
                                                  std::size_t n) {
    const __m128i order = redBlueOrder<Bpp>();
    const __m128i lastPixel =
        Bpp == 3 ? _mm_setr_epi8(12, 13, 14, 12, 13, 14, 12, 13, 14, 12, 13, 14, 12, 13, 14, 12)
                 : _mm_setr_epi8(12, 13, 14, 15, 12, 13, 14, 15, 12, 13, 14, 15, 12, 13, 14, 15);
    constexpr std::size_t kStep = Bpp == 3 ? 15 : 16;
    __m128i before = _mm_setzero_si128();
    std::size_t x = 0;
    for (; x + 16 <= n; x += kStep) {
        __m128i sums =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), order);
        sums = _mm_add_epi8(sums, _mm_slli_si128(sums, Bpp));
        sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 2 * Bpp));
        if constexpr (Bpp == 3) {
            sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 12));
        }
        sums = _mm_add_epi8(sums, before);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), sums);
        before = _mm_shuffle_epi8(sums, lastPixel);
    }
    subByPixel<Bpp>(row, out, x, n);
}

template <int Bpp>
[[gnu::always_inline]] inline void unfilter(std::uint8_t type, const std::uint8_t* row,
                                            const std::uint8_t* prior, std::uint8_t* out,
                                            std::size_t n, bool ssse3) {
    switch (type) {
    case 0:
    case 2:
        if (ssse3) {
            upOrNoneShuffled<Bpp>(type == 2, row, prior, out, n);
        } else if constexpr (Bpp == 4) {
            upOrNone4(type == 2, row, prior, out, n);
        } else {
            upOrNoneByPixel<Bpp>(type == 2, row, prior, out, 0, n);
        }
        break;
    case 1:
        if (ssse3) {
            subShuffled<Bpp>(row, out, n);
        } else if constexpr (Bpp == 4) {
            sub4(row, out, n);
        } else {
            subByPixel<Bpp>(row, out, 0, n);
        }
        break;
    case 3:
        average<Bpp>(row, prior, out, n);
        break;
    default:
        paeth<Bpp>(row, prior, out, n);
        break;
    }
}

// The row with the instructions each processor level offers. With AVX2 (whose processors all
// have SSE4.1's blends) Paeth makes its selections by blends, and the other kernels come out
// in the three-operand encoding.
template <int Bpp>
void unfilterBaseline(std::uint8_t type, const std::uint8_t* row, const std::uint8_t* prior,
                      std::uint8_t* out, std::size_t n) {
    unfilter<Bpp>(type, row, prior, out, n, false);
}

template <int Bpp>
void unfilterSsse3(std::uint8_t type, const std::uint8_t* row, const std::uint8_t* prior,
                   std::uint8_t* out, std::size_t n) {
    unfilter<Bpp>(type, row, prior, out, n, true);
}

// Paeth as above with the two selections made by blends, a step each on the chain from one
// pixel to the next, and the absolute values in one instruction.
template <int Bpp>
__attribute__((target("avx2"))) void
paethBlended(const std::uint8_t* row, const std::uint8_t* prior, std::uint8_t* out, std::size_t n) {
    if (n < Bpp) {
        return;
    }
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128();
    __m128i c = a;
    const std::size_t last = n - Bpp;
    for (std::size_t x = 0;; x += Bpp) {
        // Four bytes at a time but for the last pixel of a Bpp-3 row, as in eachPixel.
        const bool threeBytes = Bpp == 3 && x == last;
        const std::uint32_t filtered = threeBytes ? load24(row + x) : load32(row + x);
        const std::uint32_t above = threeBytes ? load24(prior + x) : load32(prior + x);
        const __m128i wide = _mm_cvtepu8_epi16(_mm_cvtsi32_si128(static_cast<int>(filtered)));
        const __m128i x16 = _mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i b = _mm_cvtepu8_epi16(_mm_cvtsi32_si128(static_cast<int>(above)));
        const __m128i bc = _mm_sub_epi16(b, c);
        const __m128i pa = _mm_abs_epi16(bc);
        const __m128i withB = _mm_and_si128(_mm_add_epi16(b, x16), lowBytes);
        const __m128i withC = _mm_and_si128(_mm_add_epi16(c, x16), lowBytes);
        const __m128i withA = _mm_and_si128(_mm_add_epi16(a, x16), lowBytes);
        const __m128i ac = _mm_sub_epi16(a, c);
        const __m128i pb = _mm_abs_epi16(ac);
        const __m128i pc = _mm_abs_epi16(_mm_add_epi16(ac, bc));
        const __m128i notA = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
        const __m128i notB = _mm_cmpgt_epi16(pb, pc);
        a = _mm_blendv_epi8(withA, _mm_blendv_epi8(withB, withC, notB), notA);
        c = b;
        const auto result = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
        if (x == last) {
            if constexpr (Bpp == 3) {
                store24(out + x, result);
            } else {
                store32(out + x, result);
            }
            return;
        }
        store32(out + x, result);
    }
}

template <int Bpp>
__attribute__((target("avx2"))) void unfilterAvx2(std::uint8_t type, const std::uint8_t* row,
                                                  const std::uint8_t* prior, std::uint8_t* out,
                                                  std::size_t n) {
    if (type == 4) {
        paethBlended<Bpp>(row, prior, out, n);
        return;
    }
    unfilter<Bpp>(type, row, prior, out, n, true);
}

using RowKernel = void (*)(std::uint8_t, const std::uint8_t*, const std::uint8_t*, std::uint8_t*,
                           std::size_t);

// The kernels for 3- and 4-byte pixels: the fastest this processor runs, or the baseline.
const RowKernel* kernelsFor(bool fastest) {
    static const RowKernel baseline[2] = {unfilterBaseline<3>, unfilterBaseline<4>};
    static const RowKernel* const best = [] {
        static const RowKernel avx2[2] = {unfilterAvx2<3>, unfilterAvx2<4>};
        static const RowKernel ssse3[2] = {unfilterSsse3<3>, unfilterSsse3<4>};
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2")) {
            return avx2;
        }
        return __builtin_cpu_supports("ssse3") ? ssse3 : baseline;
    }();
    return fastest ? best : baseline;
}

} // namespace x86
#endif

} // namespace

bool unfilterPngRow(int bpp, std::uint8_t type, const std::uint8_t* row, const std::uint8_t* prior,
                    std::uint8_t* out, std::size_t n) {
    if (type > 4 || (bpp != 3 && bpp != 4)) {
        return false;
    }
    [[maybe_unused]] const PngUnfilterKernels kernels =
        chosenKernels.load(std::memory_order_relaxed);
#if defined(__x86_64__)
    if (kernels != PngUnfilterKernels::Plain) {
        x86::kernelsFor(kernels == PngUnfilterKernels::Fastest)[bpp - 3](type, row, prior, out, n);
        return true;
    }
#endif
    if (bpp == 3) {
        plain::unfilter<3>(type, row, prior, out, n);
    } else {
        plain::unfilter<4>(type, row, prior, out, n);
    }
    return true;
}

void usePngUnfilterKernels(PngUnfilterKernels kernels) {
    chosenKernels.store(kernels, std::memory_order_relaxed);
}

} // namespace vekss
