// The export writers on a 480 x 272 capture-sized picture, written through the temporary
// file and rename that every export uses.
#include "capwriter/SampleCaptures.h"
#include "core/ImageWriters.h"
#include "core/PngImage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace vekss;

using Writer = bool (*)(const std::string&, const DibCanvas&, std::string&);

void runWriter(benchmark::State& state, Writer writer, const char* name) {
    DibCanvas picture;
    picture.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 480, 272);
    vekss::testing::paintScene(*picture.image(), 0, 0, 480, 272, 11);
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::string error;
    for (auto _ : state) {
        if (!writer(path, picture, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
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
