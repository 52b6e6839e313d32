// SPDX-License-Identifier: GPL-3.0-or-later
// A folder scan's peak memory with pictures that are not captures but declare the largest size
// a load accepts. Run alone for the peak: --benchmark_filter=BM_ScanDeclaredLarge.
#include "BenchFolder.h"
#include "browser/CaptureSearch.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 40;
constexpr int kSide = 8192;

// An 8192 x 8192 Rgba picture of zeros (256 MiB of pixels in a file of about 250 KB), written
// a row at a time so that the writer holds no picture.
bool writeZeroPicture(const std::string& path) {
    // Made before libpng may jump back to setjmp, which must skip no destructor.
    std::vector<png_byte> row(std::size_t{kSide} * 4);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSide; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

const std::string& declaredLargeFolder() {
    static const std::string folder =
        vekss::bench::cachedFolder("vekss-bench-declared-large-v1", [](const std::string& path) {
            const std::string first = path + "/p00.png";
            if (!writeZeroPicture(first)) {
                return;
            }
            for (int i = 1; i < kFiles; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "/p%02d.png", i);
                std::filesystem::copy_file(first, path + name,
                                           std::filesystem::copy_options::overwrite_existing);
            }
        });
    return folder;
}

// Every core the process may use: the peak stays within the decode budget however many.
void BM_ScanDeclaredLarge(benchmark::State& state) {
    const std::string& folder = declaredLargeFolder();
    vekss::SearchDecodeStats stats;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vekss::scanCaptureFolder(folder, 0, &stats).size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["budgetMiB"] = static_cast<double>(vekss::kSearchDecodeBudget >> 20);
    state.counters["peakHeldMiB"] = static_cast<double>(stats.peakHeldBytes >> 20);
    state.counters["threads"] = stats.threads;
}
BENCHMARK(BM_ScanDeclaredLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
