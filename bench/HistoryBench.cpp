// SPDX-License-Identifier: GPL-3.0-or-later
// The ranch history of a folder against the plain folder search it is built on.
#include "BenchFolder.h"
#include "browser/CaptureSearch.h"
#include "capwriter/SampleCaptures.h"
#include "history/RanchHistory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kPhotos = 2000;

// Two thousand photos of a growing ranch, each with 200 to 1000 items spread over every kind.
// Kept between runs in the temporary folder.
const std::string& historyFolder() {
    static const std::string folder =
        vekss::bench::cachedFolder("vekss-bench-history-v1", [](const std::string& path) {
            static const std::int16_t kCodes[] = {300,  310,  320,  350,  370,  440,  460,
                                                  500,  600,  650,  670,  1010, 1093, 1231,
                                                  1250, 1070, 1080, 1100, 1120, 1140};
            for (int i = 1; i <= kPhotos; ++i) {
                vekss::testing::RanchInfo ranch = vekss::testing::sampleRanch(i);
                ranch.shotMonth = static_cast<std::uint8_t>(1 + i % 12);
                ranch.shotDay = static_cast<std::uint8_t>(1 + i % 28);
                ranch.shotYear = static_cast<std::uint8_t>(9 + i / 336);
                ranch.items.clear();
                for (int n = 0; n < 200 + (i * 7) % 800; ++n) {
                    ranch.items.push_back({kCodes[(n * 3 + i) % 20], 1});
                }
                char name[64];
                std::snprintf(name, sizeof name, "/Ranch%04d_0001.png", i);
                vekss::testing::writeCaptureFile(
                    path + name, 480, 272, (i * 37) % 400, 0, 960, 272, static_cast<unsigned>(i),
                    vekss::testing::photoChunks("Ranch(1/1)", 480, 272, 1, 1, ranch));
            }
        });
    return folder;
}

void BM_ScanFolder2000(benchmark::State& state) {
    const std::string& folder = historyFolder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vekss::scanCaptureFolder(folder));
    }
}
BENCHMARK(BM_ScanFolder2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RanchHistory2000(benchmark::State& state) {
    const std::string& folder = historyFolder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vekss::scanRanchHistory(folder));
    }
}
BENCHMARK(BM_RanchHistory2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Both, one after the other in every iteration, so that both see the same machine load; the
// counter "ratio" is the history's time over the search's (goal: at most 1.3).
void BM_HistoryOverScan(benchmark::State& state) {
    const std::string& folder = historyFolder();
    using Clock = std::chrono::steady_clock;
    Clock::duration scan{}, history{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(vekss::scanCaptureFolder(folder));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(vekss::scanRanchHistory(folder));
        history += Clock::now() - middle;
        scan += middle - start;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(history) / std::chrono::duration<double>(scan);
}
BENCHMARK(BM_HistoryOverScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
