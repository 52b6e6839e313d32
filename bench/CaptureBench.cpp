// SPDX-License-Identifier: GPL-3.0-or-later
// Capture decoding and folder scanning against a bare libpng decode of the same files.
#include "BenchFolder.h"
#include "browser/CaptureSearch.h"
#include "browser/FolderSearch.h"
#include "capwriter/SampleCaptures.h"
#include "core/CaptureImage.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Times the decoding of single captures and the scanning of folders, next to a plain libpng decode
// as the baseline. The input comes from photoFolder or is copied from it, and is kept in the
// temporary folder between runs. Most benchmarks check the number of results, so that a scan that
// finds too little is reported as an error and not as a fast time. Memory peaks belong to the
// whole process, so benchmarks run earlier in it count too.
constexpr int kFolderFiles = 1000;

// The static makes the folder ready on the first call; later calls only return the name.
const std::string& benchFolder() {
    static const std::string folder = vekss::bench::photoFolder(kFolderFiles);
    return folder;
}

std::string firstFile() {
    return benchFolder() + "/Bench0001_0001.png";
}

// What libpng alone costs: read the file, decode with the blue-green-red transform.
void bareDecode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The file is read whole first, so the decoder below takes its input from memory.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    struct Reader {
        const unsigned char* data;
        std::size_t offset;
    } reader{bytes.data(), 0};
    // libpng asks for n bytes at a time; the offset in Reader remembers how far it has got. The
    // lambda captures nothing, as it must become a plain function pointer, and finds the reader
    // through png_get_io_ptr.
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        std::memcpy(out, r->data + r->offset, n);
        r->offset += n;
    });
    png_read_png(png, info, PNG_TRANSFORM_BGR, nullptr);
    // The rows belong to info and are freed with it below; using them here keeps the decode from
    // being optimised away.
    benchmark::DoNotOptimize(png_get_rows(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
}

void BM_BarePngDecode(benchmark::State& state) {
    // Fetched before the loop, so that creating the folder is not timed.
    const std::string path = firstFile();
    for (auto _ : state) {
        bareDecode(path);
    }
}
BENCHMARK(BM_BarePngDecode)->Unit(benchmark::kMillisecond);

void BM_CaptureLoad(benchmark::State& state) {
    const std::string path = firstFile();
    for (auto _ : state) {
        // A new image for each pass, so its construction and release are part of the time.
        vekss::CaptureImage image;
        benchmark::DoNotOptimize(image.loadFile(path));
        if (image.record() == nullptr) {
            state.SkipWithError("not a capture");
        }
    }
}
BENCHMARK(BM_CaptureLoad)->Unit(benchmark::kMillisecond);

void BM_BareDecodeFolder(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& item : std::filesystem::directory_iterator(benchFolder())) {
            // Passes over the marker file, which lies in the same folder.
            if (item.path().extension() == ".png") {
                bareDecode(item.path().string());
            }
        }
    }
    // Counted per file, which makes the rate comparable with BM_ScanFolder's.
    state.SetItemsProcessed(state.iterations() * kFolderFiles);
}
BENCHMARK(BM_BareDecodeFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanFolder(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = vekss::scanCaptureFolder(benchFolder(), threads).size();
    }
    if (entries != kFolderFiles) {
        state.SkipWithError("wrong number of entries");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence one division to reach MiB. It is a high-water mark and
    // never falls.
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * kFolderFiles);
}
// Real time is used because the default CPU time covers the calling thread, not the decoding
// threads.
BENCHMARK(BM_ScanFolder)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// 2,000 photos on 1, 2, 4 and 15 decoding threads: what the search's budget saw the threads
// hold at most (heldMiB) beside the process's peak (bench/scan_load.sh runs vekss itself pinned
// to cores, with a competing process).
void BM_ScanFolder2000(benchmark::State& state) {
    const std::string folder = vekss::bench::photoFolder(2000);
    const int threads = static_cast<int>(state.range(0));
    vekss::SearchDecodeStats stats;
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = vekss::scanCaptureFolder(folder, threads, &stats).size();
    }
    if (entries != 2000) {
        state.SkipWithError("wrong number of entries");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The budget's figure is in bytes, so it is divided by 1 << 20, unlike the KiB of ru_maxrss
    // below.
    state.counters["heldMiB"] = static_cast<double>(stats.peakHeldBytes) / (1 << 20);
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_ScanFolder2000)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The browser's list over 2,000 photos on two decoding threads: how long until a first screen
// of lines (ten) shows, against the whole search; polled every millisecond as the window's timer
// would, every 66 ms.
void BM_FirstScreenOfLines(benchmark::State& state) {
    const std::string folder = vekss::bench::photoFolder(2000);
    double firstMs = 0;
    double wholeMs = 0;
    for (auto _ : state) {
        // Called on the class before the new search exists, so it concerns what searches share;
        // this keeps each pass from leaning on the one before.
        vekss::FolderSearch::forgetAll();
        vekss::FolderSearch search;
        vekss::FolderSearch::Options options;
        options.decodeThreads = 2;
        const auto start = std::chrono::steady_clock::now();
        search.start(folder, options);
        bool first = false;
        while (!search.finished()) {
            search.poll();
            // The flag lets only the first poll that shows ten lines set the time; later polls
            // leave it alone.
            if (!first && search.lines().size() >= 10) {
                first = true;
                firstMs = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - start)
                              .count();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Taken after the loop, so it can include the last one-millisecond sleep.
        wholeMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (search.lines().size() != 2000) {
            state.SkipWithError("wrong number of lines");
        }
    }
    // Both times are overwritten in each pass, so the counters show the last of the three.
    state.counters["firstScreenMs"] = firstMs;
    state.counters["wholeMs"] = wholeMs;
}
BENCHMARK(BM_FirstScreenOfLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One file given on the command line: its base name's files only, against the same file
// alone in a folder.
void BM_OneFileOfFolder(benchmark::State& state) {
    for (auto _ : state) {
        if (vekss::scanCaptureGroupOf(benchFolder(), "Bench0500_0001.png", 1).size() != 1) {
            state.SkipWithError("wrong number of entries");
            // SkipWithError does not leave a range-based loop by itself.
            break;
        }
    }
}
BENCHMARK(BM_OneFileOfFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneFileAlone(benchmark::State& state) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "vekss-bench-one-capture").string();
    // Prepared before timing. Overwriting replaces a copy left by an earlier run, so the folder
    // holds this one file.
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(benchFolder() + "/Bench0500_0001.png",
                               folder + "/Bench0500_0001.png",
                               std::filesystem::copy_options::overwrite_existing);
    for (auto _ : state) {
        if (vekss::scanCaptureFolder(folder, 1).size() != 1) {
            state.SkipWithError("wrong number of entries");
            break;
        }
    }
}
BENCHMARK(BM_OneFileAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// 4,000 captures (the 1,000 above, each under four names). Run alone for the peak:
// --benchmark_filter=BM_ScanFolder4000. listBytes is what the entries themselves hold.
void BM_ScanFolder4000(benchmark::State& state) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "vekss-bench-captures-4000-v1").string();
    // Same scheme as cachedFolder: the marker is written last, and a folder without it is filled
    // again.
    if (!std::filesystem::exists(folder + "/complete")) {
        std::filesystem::create_directories(folder);
        for (const auto& item : std::filesystem::directory_iterator(benchFolder())) {
            if (item.path().extension() != ".png") {
                continue;
            }
            // The letter goes in front of the name, as in ABench0001_0001.png, so the copies have
            // different base names: 4 * 1000 = 4000 files. Overwriting lets a half-finished fill
            // be repeated, where copy_file would otherwise fail on an existing file.
            for (const char* copy : {"A", "B", "C", "D"}) {
                std::filesystem::copy_file(item.path(),
                                           folder + "/" + copy + item.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        std::ofstream(folder + "/complete") << "ok";
    }
    // The peak before the scan, reported beside the one after it; the difference is what the scan
    // added.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    double listBytes = 0;
    for (auto _ : state) {
        const auto entries = vekss::scanCaptureFolder(folder, 1);
        // Capacity rather than size, to count the memory reserved and not just the part in use.
        listBytes = static_cast<double>(entries.capacity() * sizeof(vekss::CaptureListEntry));
        for (const auto& entry : entries) {
            listBytes += static_cast<double>(entry.path.capacity() + entry.baseName.capacity());
        }
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    state.counters["listKiBPerEntry"] = listBytes / 4000.0 / 1024.0;
    state.counters["peakRssMiB"] = static_cast<double>(after.ru_maxrss) / 1024.0;
    state.counters["peakRssBeforeMiB"] = static_cast<double>(before.ru_maxrss) / 1024.0;
}
// A single pass is enough, since this measures memory more than time.
BENCHMARK(BM_ScanFolder4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
