// SPDX-License-Identifier: GPL-3.0-or-later
// The quick PNG reader on a large sheet of pictures and on one capture: inflating,
// unfiltering and the red-blue swap into the picture; its inflater against the others.
#include "capwriter/SampleCaptures.h"
#include "png/PngFastDecoder.h"
#include "png/PngImage.h"
#include "png/PngPaeth.h"
#include "png/PngUnfilter.h"
#include "png/ZlibInflater.h"
#include "support/PngBytes.h"

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 1024 x 1754 painted scene (with an alpha channel for Bpp 4) whose rows are filtered Up,
// Paeth and Sub in turn: its filtered rows and its PNG file.
struct Sheet {
    // For each row, top to bottom, one filter type byte and then its filtered bytes.
    Bytes scanlines;
    // The same rows wrapped as a complete PNG, for the whole decoder.
    Bytes file;
};

// Copies a painted Rgb picture into raw rows of bpp bytes a pixel, then filters each row against
// the raw bytes of its neighbours. bpp has to be 3 or 4, as only 4 fills the byte after the
// colours. With 3 a row is 3072 bytes, so the scanlines take 1754 * 3073 = 5,390,042 bytes.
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
                // Alpha stays between 249 and 255, so the channel varies a little from pixel to
                // pixel: x = 5, y = 3 gives 255 - 6 % 7 = 249.
                to[3] = static_cast<std::uint8_t>(255 - (x ^ y) % 7);
            }
        }
    }
    Bytes scanlines;
    const Bytes zeros(n);
    // PNG's own numbers for the filters. The number also goes out as the row's first byte, so it
    // has to match the prediction chosen below.
    constexpr std::uint8_t kTypes[3] = {2, 4, 1};
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t type = kTypes[y % 3];
        const std::uint8_t* row = raw.data() + y * n;
        // PNG takes the row above the first one as zeros, so row 0, filtered Up, keeps its raw
        // bytes.
        const std::uint8_t* up = y == 0 ? zeros.data() : row - n;
        scanlines.push_back(type);
        for (std::size_t i = 0; i < n; ++i) {
            // The left neighbour is the same channel one pixel back, hence bpp bytes and not one;
            // the first pixel has none and uses 0.
            const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
            const int c = i >= static_cast<std::size_t>(bpp) ? up[i - bpp] : 0;
            const int predicted = type == 1   ? a
                                  : type == 2 ? up[i]
                                              : vekss::paethPredictor(a, up[i], c);
            // The difference wraps modulo 256: 5 - 250 is stored as 11, and on decoding 11 + 250 =
            // 261 wraps back to 5.
            scanlines.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
    }
    // Has to be made before the return below moves the scanlines away.
    Bytes png = vekss::testing::pngOfScanlines(kWidth, kHeight, bpp, scanlines);
    return {std::move(scanlines), std::move(png)};
}

// One 480 x 272 capture as the game's pictures come, written to the temporary folder.
const Bytes& captureFile() {
    // The static runs the lambda once, on first use; later callers share the bytes and touch no
    // file.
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

// Decodes the file into one image that lives across the iterations. The rate counts the bytes of
// the decoded picture, not those of the compressed file.
void decode(benchmark::State& state, const Bytes& file) {
    vekss::PngImage image;
    for (auto _ : state) {
        // A declined file ends the run with an error, so that a quick refusal is not reported as a
        // decoding time.
        if (vekss::decodePngFast(file.data(), file.size(), image) !=
            vekss::FastPngResult::Decoded) {
            state.SkipWithError("the quick reader declined the file");
            break;
        }
        benchmark::DoNotOptimize(image.pixels());
    }
    // Widened before multiplying: an Rgb sheet is 5,388,288 bytes, so 399 iterations would already
    // overflow a 32-bit int.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * image.width() *
                            image.height() * image.bytesPerPixel());
}

void BM_FastDecodeSheetRgb(benchmark::State& state) {
    // The library may call a benchmark several times while it settles the iteration count; the
    // static makes the sheet once, outside the timed loop.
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
    // Each row takes n + 1 bytes with its filter type, so this comes to 1754 again.
    const std::size_t height = sheet.scanlines.size() / (n + 1);
    // Set before the loop, as the row calls below are not told which kernels to use.
    vekss::usePngUnfilterKernels(static_cast<vekss::PngUnfilterKernels>(state.range(0)));
    const Bytes zeros(n);
    Bytes picture(n * height);
    for (auto _ : state) {
        // Starts at zeros for the row above the first and then follows the rows just written to
        // picture. Up and Paeth predict from restored bytes, not filtered ones, so the rows must
        // be done top to bottom.
        const std::uint8_t* prior = zeros.data();
        for (std::size_t y = 0; y < height; ++y) {
            const std::uint8_t* line = sheet.scanlines.data() + y * (n + 1);
            vekss::unfilterPngRow(bpp, line[0], line + 1, prior, picture.data() + y * n, n);
            prior = picture.data() + y * n;
        }
        benchmark::DoNotOptimize(picture.data());
    }
    // Put back, so that benchmarks run after this one do not inherit the kernels chosen here.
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

// The capture's image data, its chunks joined into one zlib stream, and the size it inflates
// to.
struct Stream {
    Bytes bytes;
    // Counts the filter byte of each row as well as the pixels.
    std::size_t inflated = 0;
};

const Stream& captureStream() {
    static const Stream stream = [] {
        const Bytes& file = captureFile();
        Stream joined;
        // The first chunk follows the 8-byte PNG signature. A chunk is a 4-byte length, a 4-byte
        // type, the data and a 4-byte CRC, which is where the 12 comes from.
        std::size_t at = 8;
        while (at + 12 <= file.size()) {
            const std::size_t length =
                std::size_t{file[at]} << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
            const std::uint8_t* data = file.data() + at + 8;
            if (std::memcmp(file.data() + at + 4, "IHDR", 4) == 0) {
                const std::size_t width =
                    std::size_t{data[0]} << 24 | data[1] << 16 | data[2] << 8 | data[3];
                const std::size_t height =
                    std::size_t{data[4]} << 24 | data[5] << 16 | data[6] << 8 | data[7];
                // Colour type 6 is RGB with alpha; any other is counted as 3 bytes a pixel, at 8
                // bits a channel. An RGB capture gives (480 * 3 + 1) * 272 = 391,952.
                joined.inflated = (width * (data[9] == 6 ? 4 : 3) + 1) * height;
            } else if (std::memcmp(file.data() + at + 4, "IDAT", 4) == 0) {
                // PNG may split the zlib stream between IDAT chunks at any byte, so only the
                // pieces joined in file order can be inflated.
                joined.bytes.insert(joined.bytes.end(), data, data + length);
            }
            at += length + 12;
        }
        return joined;
    }();
    return stream;
}

// CPU time of the calling thread alone, so time spent waiting for a core does not count. Only
// differences between two calls mean anything.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The capture's stream inflated by ours, by libdeflate (which checks less than zlib does) and
// by zlib, in turn within each iteration into one reused buffer; the counters are the CPU
// time of each per stream and ours over each of the others.
void BM_InflateCaptureAgainstOthers(benchmark::State& state) {
    const Stream& stream = captureStream();
    Bytes out(stream.inflated + 1);
    const auto ours = std::make_unique<vekss::ZlibInflater>();
    // Allocated once and reused like our inflater, while zlib's uncompress sets up and frees its
    // state within every timed call.
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    double times[3] = {};
    for (auto _ : state) {
        double start = threadSeconds();
        if (!ours->inflate(stream.bytes.data(), stream.bytes.size(), out.data(), stream.inflated)) {
            state.SkipWithError("our inflater refused the stream");
            break;
        }
        double end = threadSeconds();
        times[0] += end - start;
        // The end of one measurement is the start of the next, so the clock is read four times an
        // iteration.
        start = end;
        std::size_t produced = 0;
        libdeflate_zlib_decompress(decompressor, stream.bytes.data(), stream.bytes.size(),
                                   out.data(), stream.inflated, &produced);
        end = threadSeconds();
        times[1] += end - start;
        start = end;
        // Set afresh each time, because uncompress takes the room in the buffer from it and
        // overwrites it with the size produced.
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(out.data(), &size, stream.bytes.data(), static_cast<uLong>(stream.bytes.size()));
        end = threadSeconds();
        times[2] += end - start;
        benchmark::DoNotOptimize(out.data());
    }
    libdeflate_free_decompressor(decompressor);
    // The sums are seconds over all iterations: 0.5 s over 1000 iterations is shown as 500 us.
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = times[0] / n * 1e6;
    state.counters["libdeflate_us"] = times[1] / n * 1e6;
    state.counters["zlib_us"] = times[2] / n * 1e6;
    state.counters["ours/libdeflate"] = times[0] / times[1];
    state.counters["ours/zlib"] = times[0] / times[2];
}
// The time reported for an iteration covers all three inflaters together; the counters tell them
// apart.
BENCHMARK(BM_InflateCaptureAgainstOthers)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
