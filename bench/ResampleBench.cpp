// SPDX-License-Identifier: GPL-3.0-or-later
// The area average: the working image's reductions and the editor's paint at 50 % and 25 %.
// bench/compare_resize.sh times Qt's smooth scaling and ImageMagick's box filter on the same
// sizes for comparison.
#include "capwriter/SampleCaptures.h"
#include "document/WorkingImage.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vekss;

std::unique_ptr<DibCanvas> scene(int width, int height) {
    auto canvas = std::make_unique<DibCanvas>();
    canvas->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height);
    vekss::testing::paintScene(*canvas->image(), 0, 0, width, height, 7);
    return canvas;
}

void countPixels(benchmark::State& state, double sourcePixels) {
    state.counters["MP/s"] =
        benchmark::Counter(sourcePixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// WorkingImage::reduce as the reduce commands run it, the target allocation included.
void BM_Reduce(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const float factor = static_cast<float>(state.range(2)) / 100.0f;
    const auto picture = scene(width, height);
    WorkingImage working;
    working.create(width, height);
    picture->draw(*working.currentCanvas(), 0, 0);
    for (auto _ : state) {
        working.reduce(factor);
        working.undo();
    }
    countPixels(state, double(width) * height);
}
BENCHMARK(BM_Reduce)
    ->Args({480, 272, 75})
    ->Args({1920, 1088, 25})
    ->Args({1920, 1088, 37})
    ->Unit(benchmark::kMillisecond);

// The filter alone into an existing picture: 1920 x 1088 -> 480 x 272, the size Qt and
// ImageMagick are timed on.
void BM_StretchOnly(benchmark::State& state) {
    const auto source = scene(1920, 1088);
    const auto target = scene(480, 272);
    for (auto _ : state) {
        stretchRect(*target->image(), 0, 0, 480, 272, *source->image(), 0, 0, 1920, 1088);
        benchmark::DoNotOptimize(target->image()->pixels());
    }
    countPixels(state, 1920.0 * 1088);
}
BENCHMARK(BM_StretchOnly)->Unit(benchmark::kMillisecond);

// 75 % of a capture, 480 x 272 -> 360 x 204: the other size Qt is timed on.
void BM_StretchCapture75(benchmark::State& state) {
    const auto source = scene(480, 272);
    const auto target = scene(360, 204);
    for (auto _ : state) {
        stretchRect(*target->image(), 0, 0, 360, 204, *source->image(), 0, 0, 480, 272);
        benchmark::DoNotOptimize(target->image()->pixels());
    }
    countPixels(state, 480.0 * 272);
}
BENCHMARK(BM_StretchCapture75)->Unit(benchmark::kMillisecond);

// The editor's paint of a whole 2400 x 1360 panorama at a zoom.
void BM_DrawScaledPanorama(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    const auto source = scene(2400, 1360);
    const auto target = scene(2400 * percent / 100, 1360 * percent / 100);
    for (auto _ : state) {
        source->drawScaled(*target, 0, 0, 0, 0, 2400, 1360, percent);
        benchmark::DoNotOptimize(target->image()->pixels());
    }
    countPixels(state, 2400.0 * 1360);
}
BENCHMARK(BM_DrawScaledPanorama)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond);

} // namespace
