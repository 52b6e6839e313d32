// SPDX-License-Identifier: GPL-3.0-or-later
// The quick PNG reader on a large sheet of pictures and on one capture: inflating,
// unfiltering and the red-blue swap into the picture.
#include "capwriter/SampleCaptures.h"
#include "png/PngFastDecoder.h"
#include "png/PngImage.h"
#include "png/PngPaeth.h"
#include "png/PngUnfilter.h"
#include "support/PngBytes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 1024 x 1754 painted scene (with an alpha channel for Bpp 4) whose rows are filtered Up,
// Paeth and Sub in turn: its filtered rows and its PNG file.
struct Sheet {
    // Rows lie back to back, each a filter type byte and then the filtered bytes: 1754 x (3072 +
    // 1) = 5,390,042 bytes at three bytes per pixel.
    Bytes scanlines;
    Bytes file;
};

// Paints an RGB scene, packs it into tight rows of bpp bytes per pixel and applies the PNG filters
// by hand, which fixes the mix of filters the reader meets instead of leaving it to an encoder.
Sheet makeSheet(int bpp) {
    constexpr int kWidth = 1024;
    constexpr int kHeight = 1754;
    vekss::PngImage picture;
    picture.create(vekss::PixelFormat::Rgb, kWidth, kHeight, 8);
    vekss::testing::paintScene(picture, 0, 0, kWidth, kHeight, 23);
    const std::size_t n = std::size_t{kWidth} * bpp;
    Bytes raw(n * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* to = raw.data() + y * n + x * bpp;
            std::memcpy(to, picture.pixels() + y * picture.rowBytes() + x * 3, 3);
            if (bpp == 4) {
                // Alpha stays between 249 and 255: x = 5, y = 3 gives 5 ^ 3 = 6 and so 249.
                to[3] = static_cast<std::uint8_t>(255 - (x ^ y) % 7);
            }
        }
    }
    Bytes scanlines;
    const Bytes zeros(n);
    // PNG's numbers for Up, Paeth and Sub. Row 0 is thus Up over the zero row, and its bytes are
    // stored unchanged.
    constexpr std::uint8_t kTypes[3] = {2, 4, 1};
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t type = kTypes[y % 3];
        const std::uint8_t* row = raw.data() + y * n;
        const std::uint8_t* up = y == 0 ? zeros.data() : row - n;
        scanlines.push_back(type);
        for (std::size_t i = 0; i < n; ++i) {
            // The same channel of the pixel to the left, and in c of the pixel above that one;
            // both are 0 for the first pixel of a row, as PNG demands.
            const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
            const int c = i >= static_cast<std::size_t>(bpp) ? up[i - bpp] : 0;
            const int predicted = type == 1   ? a
                                  : type == 2 ? up[i]
                                              : vekss::paethPredictor(a, up[i], c);
            // The difference wraps modulo 256: 10 predicted as 250 is stored as 16, and the
            // reader's 250 + 16 wraps back to 10.
            scanlines.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
    }
    Bytes png = vekss::testing::pngOfScanlines(kWidth, kHeight, bpp, scanlines);
    return {std::move(scanlines), std::move(png)};
}

// One 480 x 272 capture as the game's pictures come, written to the temporary folder.
const Bytes& captureFile() {
    // Read back into memory once, after which the file is removed, so the timed decoding works
    // without the disk.
    static const Bytes bytes = [] {
        const std::string path =
            (std::filesystem::temp_directory_path() / "vekss-bench-decode-capture.png").string();
        vekss::testing::writeCaptureFile(
            path, 480, 272, 37, 0, 960, 272, 1,
            vekss::testing::photoChunks("Bench(1/1)", 480, 272, 1, 1,
                                        vekss::testing::sampleRanch(1)));
        std::ifstream in(path, std::ios::binary);
        Bytes file{std::istreambuf_iterator<char>(in), {}};
        std::filesystem::remove(path);
        return file;
    }();
    return bytes;
}

void decode(benchmark::State& state, const Bytes& file) {
    // Kept across passes, so from the second on the reader decodes into an image that already
    // holds a picture.
    vekss::PngImage image;
    for (auto _ : state) {
        if (vekss::decodePngFast(file.data(), file.size(), image) !=
            vekss::FastPngResult::Decoded) {
            state.SkipWithError("the quick reader declined the file");
            break;
        }
        benchmark::DoNotOptimize(image.pixels());
    }
    // Counts the bytes of the decoded picture, not of the file: 1024 x 1754 x 3 = 5,388,288 a pass
    // for the RGB sheet.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * image.width() *
                            image.height() * image.bytesPerPixel());
}

void BM_FastDecodeSheetRgb(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the sheet is made only once.
    static const Sheet sheet = makeSheet(3);
    decode(state, sheet.file);
}
void BM_FastDecodeSheetRgba(benchmark::State& state) {
    static const Sheet sheet = makeSheet(4);
    decode(state, sheet.file);
}
void BM_FastDecodeCapture(benchmark::State& state) {
    decode(state, captureFile());
}
BENCHMARK(BM_FastDecodeSheetRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastDecodeSheetRgba)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastDecodeCapture)->Unit(benchmark::kMicrosecond);

// The unfilter and swap alone on the sheet's inflated rows; the argument picks the kernels
// (0 the fastest the processor runs, 1 SSE2 only, 2 the plain byte loops).
void unfilterSheet(benchmark::State& state, const Sheet& sheet, int bpp) {
    constexpr std::size_t kWidth = 1024;
    const std::size_t n = kWidth * static_cast<std::size_t>(bpp);
    // The type byte is part of each row: 5,390,042 / 3073 = 1754.
    const std::size_t height = sheet.scanlines.size() / (n + 1);
    // The choice outlasts this function, hence the return to Fastest after the loop; without it
    // later benchmarks would run on the kernels picked here.
    vekss::usePngUnfilterKernels(static_cast<vekss::PngUnfilterKernels>(state.range(0)));
    const Bytes zeros(n);
    Bytes picture(n * height);
    for (auto _ : state) {
        const std::uint8_t* prior = zeros.data();
        for (std::size_t y = 0; y < height; ++y) {
            const std::uint8_t* line = sheet.scanlines.data() + y * (n + 1);
            vekss::unfilterPngRow(bpp, line[0], line + 1, prior, picture.data() + y * n, n);
            // Up and Paeth predict from the finished row above, so prior has to point at the
            // output, not at the filtered line.
            prior = picture.data() + y * n;
        }
        benchmark::DoNotOptimize(picture.data());
    }
    vekss::usePngUnfilterKernels(vekss::PngUnfilterKernels::Fastest);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * picture.size()));
}

void BM_UnfilterSheetRgb(benchmark::State& state) {
    static const Sheet sheet = makeSheet(3);
    unfilterSheet(state, sheet, 3);
}
void BM_UnfilterSheetRgba(benchmark::State& state) {
    static const Sheet sheet = makeSheet(4);
    unfilterSheet(state, sheet, 4);
}
BENCHMARK(BM_UnfilterSheetRgb)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnfilterSheetRgba)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
