// SPDX-License-Identifier: GPL-3.0-or-later
// The export writers on a 480 x 272 capture-sized picture, written through the temporary
// file and rename that every export uses.
#include "capwriter/SampleCaptures.h"
#include "core/ImageWriters.h"
#include "png/PngImage.h"
#include "png/PngWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

using namespace vekss;

using Writer = Failure (*)(const std::string&, const DibCanvas&);

// The picture is built before the timed loop, so the loop measures the writer alone. Each pass
// writes to the same path, so every pass after the first replaces the file the previous one left.
void runWriter(benchmark::State& state, Writer writer, const char* name) {
    DibCanvas picture;
    picture.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 480, 272);
    vekss::testing::paintScene(*picture.image(), 0, 0, 480, 272, 11);
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    for (auto _ : state) {
        const Failure failure = writer(path, picture);
        if (!failure.ok()) {
            state.SkipWithError(failure.detail.c_str());
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            break;
        }
    }
    // Read once the loop has ended, so it costs no measured time, and before the remove below
    // takes the file away.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void BM_SavePng(benchmark::State& state) {
    runWriter(state, savePng, "vekss-bench-write.png");
}
void BM_SaveJpeg(benchmark::State& state) {
    runWriter(state, saveJpeg, "vekss-bench-write.jpg");
}
void BM_SaveBmp(benchmark::State& state) {
    runWriter(state, saveBmp, "vekss-bench-write.bmp");
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBmp)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The 4 x 3 panorama's size: our writer against zlib level 9 (memory 8, window 15, the
// former settings) on the same filtered rows. The "bytes" counters compare the sizes.
const vekss::PngImage& panorama() {
    // The static runs its lambda once, on the first call; both panorama benchmarks then encode the
    // same pixels, which keeps their sizes comparable.
    static const auto image = [] {
        auto picture = std::make_unique<vekss::PngImage>();
        picture->create(vekss::PixelFormat::Rgb, 1760, 816, 8);
        vekss::testing::paintScene(*picture, 0, 0, 1760, 816, 11);
        return picture;
    }();
    return *image;
}

void BM_PanoramaPngOurs(benchmark::State& state) {
    std::vector<std::uint8_t> file;
    for (auto _ : state) {
        if (!vekss::encodePngFile(panorama(), file, static_cast<int>(state.range(0)))) {
            state.SkipWithError("encoder failed");
            break;
        }
    }
    // The buffer outlives the loop, so this is the size of the last file encoded.
    state.counters["bytes"] = static_cast<double>(file.size());
}
// Each Arg registers a separate run, and its value reaches encodePngFile through state.range(0).
BENCHMARK(BM_PanoramaPngOurs)
    ->Arg(vekss::kPngCompressionLevel)
    ->Arg(7)
    ->Arg(9)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

// Filtering is timed together with the compression, but no chunks or checksums are written here;
// the counter adds their bytes by arithmetic.
void BM_PanoramaPngZlib9(benchmark::State& state) {
    vekss::ByteBuffer rows;
    std::vector<std::uint8_t> compressed;
    uLongf size = 0;
    for (auto _ : state) {
        vekss::filterPngRows(panorama(), rows);
        // compressBound gives zlib's worst case for this input, so compress2 cannot run out of
        // room.
        compressed.resize(compressBound(static_cast<uLong>(rows.size())));
        // compress2 takes the capacity in size and returns the compressed length in it. Without
        // this reset, the second pass would offer only the first pass's result length as room.
        size = static_cast<uLongf>(compressed.size());
        compress2(compressed.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 9);
    }
    // The file around it: signature, IHDR, one IDAT, IEND.
    state.counters["bytes"] = static_cast<double>(size + 8 + 25 + 12 + 12);
}
BENCHMARK(BM_PanoramaPngZlib9)->Unit(benchmark::kMillisecond);

} // namespace
