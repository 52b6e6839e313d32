// SPDX-License-Identifier: GPL-3.0-or-later
// Thumbnails of a folder of 2,000 captures on two cores: the first screen of them with an empty
// cache and with a filled one, and every line made and cached. Run one at a time for the peak
// memory: --benchmark_filter=BM_ThumbnailsAllCached.
#include "BenchFolder.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "browser/ThumbnailWorkers.h"
#include "capwriter/SampleCaptures.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace {

constexpr int kPhotos = 1880;
// Ten panoramas of 12 parts are 120 files beside the 1,880 photos.
constexpr int kPanoramas = 10; // of 4 x 3 parts: 2,000 files in all

// 1,880 single photos and ten 4 x 3 panoramas, kept between runs in the temporary folder.
const std::string& thumbnailFolder() {
    static const std::string folder =
        vekss::bench::cachedFolder("vekss-bench-thumbnails-v1", [](const std::string& path) {
            char name[64];
            for (int i = 1; i <= kPhotos; ++i) {
                std::snprintf(name, sizeof name, "/Photo%04d_0001.png", i);
                // The x offset stays between 0 and 399, so a 480 wide photo ends at 879 at most,
                // inside the 960 wide panorama it declares.
                vekss::testing::writeCaptureFile(
                    path + name, 480, 272, (i * 37) % 400, 0, 960, 272, static_cast<unsigned>(i),
                    vekss::testing::photoChunks("Photo(1/1)", 480, 272, 1, 1,
                                                vekss::testing::sampleRanch(i)));
            }
            // The last column ends at 1280 + 480 = 1760 and the last row at 544 + 272 = 816, the
            // declared size. The parts leave no gap, and only the first two columns overlap, by
            // 160 pixels.
            static const int kX[] = {0, 320, 800, 1280};
            static const int kY[] = {0, 272, 544};
            for (int p = 1; p <= kPanoramas; ++p) {
                for (int n = 1; n <= 12; ++n) {
                    // Parts are numbered from the bottom right to the top left: n = 1 gives column
                    // 3, row 2, and n = 12 gives column 0, row 0.
                    const int column = (12 - n) % 4;
                    const int row = (12 - n) / 4;
                    std::snprintf(name, sizeof name, "/Pano%02d_%04d.png", p, n);
                    // All twelve parts share one number, 5001 to 5010, which no photo has (1 to
                    // 1880), and the same ranch; only the title and the position differ.
                    vekss::testing::writeCaptureFile(
                        path + name, 480, 272, kX[column], kY[row], 1760, 816,
                        static_cast<unsigned>(5000 + p),
                        vekss::testing::photoChunks("Pano(" + std::to_string(n) + "/12)", 1760, 816,
                                                    4, 3, vekss::testing::sampleRanch(p)));
                }
            }
        });
    return folder;
}

// Kept together because a line's group is looked up in the entries when its job is made.
struct Lines {
    std::vector<vekss::CaptureListEntry> entries;
    std::vector<vekss::CaptureListLine> lines;
};

const Lines& folderLines() {
    // Scanned once per process. The benchmarks call this before their loops so that the scan falls
    // outside the timing.
    static const Lines lines = [] {
        Lines made;
        made.entries = vekss::scanCaptureFolder(thumbnailFolder());
        made.lines = vekss::captureListLines(made.entries);
        return made;
    }();
    return lines;
}

// The process, and every thread it starts from now on, runs on two of its cores.
void useTwoCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // On failure the affinity is left alone and the benchmark runs on whatever cores it has.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return;
    }
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    // Takes the lowest two allowed cores, or the only one. A repeated call finds just those
    // allowed and picks them again.
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    sched_setaffinity(0, sizeof two, &two);
}

std::string freshCacheFolder() {
    // The counter gives each call in the process its own name; remove_all clears what an earlier
    // run may have left under it. The folder is named here but not created.
    static int counter = 0;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vekss-bench-thumbnail-cache-" + std::to_string(++counter));
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return folder.string();
}

void removeFolder(const std::string& folder) {
    // With an error code remove_all reports failure instead of throwing, and a folder that does
    // not exist is no error.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

// CPU time of the whole process so far: on a loaded machine the wall time overstates what two
// free cores would take, CPU time divided by two understates it.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB. It is a high-water mark that never falls, so it includes the
    // folder scan and benchmarks run earlier in the process.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Adds every line's job, wants the first `screen` lines and waits until they came back.
void addAndWaitForScreen(vekss::ThumbnailWorkers& workers, std::mutex& mutex,
                         std::condition_variable& arrived, int screen, int boxWidth,
                         int boxHeight) {
    const Lines& lines = folderLines();
    std::vector<std::uint64_t> wanted;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const vekss::CaptureListLine& line = lines.lines[i];
        vekss::ThumbnailJob job = vekss::thumbnailJobOf(lines.entries, line.group, line.width,
                                                        line.height, boxWidth, boxHeight);
        // Ids are the line's index plus one, the same numbers that go into wanted.
        job.id = i + 1;
        workers.add(std::move(job));
        if (static_cast<int>(i) < screen) {
            wanted.push_back(i + 1);
        }
    }
    // Called once all jobs are added, so each wanted id already has its job.
    workers.want(wanted);
    // A set, so that a line whose result comes twice counts once.
    std::set<std::uint64_t> came;
    std::unique_lock lock(mutex);
    // With screen 0 this returns at once, and the caller waits for the workers itself. Otherwise
    // the folder needs at least screen lines, or the loop would not end.
    while (static_cast<int>(came.size()) < screen) {
        // The wait releases the mutex, which the callback needs. A notification sent while nobody
        // waits is lost, so the timeout makes sure the results are looked at again after about 5
        // ms.
        arrived.wait_for(lock, std::chrono::milliseconds(5));
        for (const vekss::ThumbnailResult& result : workers.takeResults()) {
            came.insert(result.id);
        }
    }
}

// Arguments: warm (0 or 1), worker threads, the box's width (its height follows).
void BM_ThumbnailsFirstScreen(benchmark::State& state) {
    // Before any workers are made, because threads inherit the affinity of the thread that starts
    // them.
    useTwoCores();
    const bool warm = state.range(0) != 0;
    const int threads = static_cast<int>(state.range(1));
    const int boxWidth = static_cast<int>(state.range(2));
    const int boxHeight = boxWidth == 96 ? 56 : 120;
    const int screen = boxWidth == 96 ? 12 : 24;
    folderLines();
    const std::string warmCache = freshCacheFolder();
    if (warm) {
        // Fills the cache with the box size the timed runs ask for. No callback is needed, as
        // nothing waits for single results, and the block ends the filler before timing starts.
        vekss::ThumbnailWorkers filler(warmCache, threads, nullptr);
        std::mutex mutex;
        std::condition_variable arrived;
        addAndWaitForScreen(filler, mutex, arrived, 0, boxWidth, boxHeight);
        filler.waitUntilIdle();
    }
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Warm runs share the filled cache; a cold run gets an empty one each time, made while the
        // clock is stopped.
        const std::string cache = warm ? warmCache : freshCacheFolder();
        std::mutex mutex;
        std::condition_variable arrived;
        const double cpuBefore = cpuSeconds();
        state.ResumeTiming();
        {
            // Declared after the mutex and the condition variable, so destroyed before them: the
            // callback holds references to both. Starting the threads is part of the measured
            // time.
            vekss::ThumbnailWorkers workers(cache, threads, [&] {
                const std::lock_guard lock(mutex);
                arrived.notify_one();
            });
            addAndWaitForScreen(workers, mutex, arrived, screen, boxWidth, boxHeight);
            // Stopped before the block ends, so that shutting down the workers counts neither as
            // wall time nor in cpu.
            state.PauseTiming();
            cpu += cpuSeconds() - cpuBefore;
        } // the rest of the folder is not waited for
        // Only after the block, when the workers are gone. The warm cache has to stay for the next
        // iteration.
        if (!warm) {
            removeFolder(cache);
        }
        state.ResumeTiming();
    }
    removeFolder(warmCache);
    state.counters["lines"] = static_cast<double>(screen);
    // Seconds summed over the runs: 1.5 s over 5 iterations is shown as 300 ms.
    state.counters["cpuMsPerRun"] = cpu * 1000 / static_cast<double>(state.iterations());
}
// The thumbnails are made on worker threads, which the library's default CPU time leaves out, so
// the wall clock is used.
BENCHMARK(BM_ThumbnailsFirstScreen)
    ->ArgNames({"warm", "threads", "box"})
    ->Args({0, 1, 96})
    ->Args({0, 2, 96})
    ->Args({1, 2, 96})
    ->Args({0, 2, 160})
    ->Args({1, 2, 160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Every line of the folder made and cached, from an empty cache.
void BM_ThumbnailsAllCached(benchmark::State& state) {
    useTwoCores();
    const int threads = static_cast<int>(state.range(0));
    const int boxWidth = static_cast<int>(state.range(1));
    const int boxHeight = boxWidth == 96 ? 56 : 120;
    folderLines();
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string cache = freshCacheFolder();
        std::mutex mutex;
        std::condition_variable arrived;
        const double cpuBefore = cpuSeconds();
        state.ResumeTiming();
        vekss::ThumbnailWorkers workers(cache, threads, nullptr);
        // Screen 0 only queues the jobs; the condition variable is passed but not waited on.
        addAndWaitForScreen(workers, mutex, arrived, 0, boxWidth, boxHeight);
        // Needed before the folder is removed below, since the workers are still alive then and
        // must have nothing left to write.
        workers.waitUntilIdle();
        state.PauseTiming();
        cpu += cpuSeconds() - cpuBefore;
        removeFolder(cache);
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(folderLines().lines.size());
    state.counters["cpuSecondsPerRun"] = cpu / static_cast<double>(state.iterations());
    state.counters["peakRssMiB"] = peakRssMiB();
}
BENCHMARK(BM_ThumbnailsAllCached)
    ->ArgNames({"threads", "box"})
    ->Args({1, 96})
    ->Args({2, 96})
    ->Args({2, 160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
