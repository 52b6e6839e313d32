// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-folder export: one thread against two, and the batch against a shell loop that runs
// vekss export once per list line.
#include "BenchFolder.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "capwriter/SampleCaptures.h"
#include "export/BatchExport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Measures the export of a generated folder of captures in two ways: in-process through
// BatchExport with one or two threads, and through a shell script that starts vekss once per list
// line. Both benchmarks share benchFolder, which supplies 1,280 files forming 1,050 list lines.
// Setup stays outside the timed loops, so only the export itself is measured. Results go to
// separate output folders in the temporary directory.
constexpr int kSinglePhotos = 1000;
constexpr int kPanoramas = 50;

std::string number(int n) {
    char text[16];
    // %04d is a minimum width, so larger numbers simply grow; the longest positive int still fits
    // the 16 bytes with its terminator.
    std::snprintf(text, sizeof text, "_%04d.png", n);
    return text;
}

// A panorama of layout 0, across x down parts of 480 x 272.
void writePanorama(const std::string& folder, const std::string& base, int across, int down,
                   std::uint32_t seed) {
    // Left edges of the columns. The second part overlaps the first by 160 pixels, the others
    // adjoin. The tables limit a panorama to 4 across and 3 down.
    static const int kColumnX[] = {0, 320, 800, 1280};
    static const int kRowY[] = {0, 272, 544};
    const int parts = across * down;
    // The last column's edge plus one part: 2 x 2 gives 800 x 544 and 4 x 3 gives 1760 x 816.
    const int width = kColumnX[across - 1] + 480;
    const int height = kRowY[down - 1] + 272;
    for (int n = 1; n <= parts; ++n) {
        // Parts are numbered backwards from the bottom right. In a 2 x 2 panorama part 1 lands in
        // column 1, row 1, and part 4 in column 0, row 0.
        const int column = (parts - n) % across;
        const int row = (parts - n) / across;
        const std::string name = base + "(" + std::to_string(n) + "/" + std::to_string(parts) + ")";
        vekss::testing::writeCaptureFile(
            folder + "/" + base + number(n), 480, 272, kColumnX[column], kRowY[row], width, height,
            seed,
            vekss::testing::photoChunks(name, width, height, across, down,
                                        vekss::testing::sampleRanch(static_cast<int>(seed))));
    }
}

// 1,000 single photos and 50 panoramas (40 of 2 x 2 parts, 10 of 4 x 3). Kept between runs in
// the temporary folder.
const std::string& benchFolder() {
    // The static makes this run once per process. Because the folder outlives the run, a change to
    // the generated files needs a new folder name, or old files would be measured.
    static const std::string folder =
        vekss::bench::cachedFolder("vekss-bench-batch-v1", [](const std::string& path) {
            for (int i = 1; i <= kSinglePhotos; ++i) {
                const std::string base = "Photo" + std::to_string(i);
                vekss::testing::writeCaptureFile(
                    path + "/" + base + number(1), 480, 272, (i * 37) % 400, 0, 960, 272,
                    static_cast<unsigned>(i),
                    vekss::testing::photoChunks(base + "(1/1)", 480, 272, 1, 1,
                                                vekss::testing::sampleRanch(i)));
            }
            for (int i = 1; i <= kPanoramas; ++i) {
                // Every fifth panorama is large: 10 * 12 + 40 * 4 = 280 files.
                const bool large = i % 5 == 0;
                writePanorama(path, "Pano" + std::to_string(i), large ? 4 : 2, large ? 3 : 2,
                              static_cast<std::uint32_t>(100 + i));
            }
        });
    return folder;
}

std::string outputFolder(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

void BM_BatchExport(benchmark::State& state) {
    const std::string& folder = benchFolder();
    vekss::BatchSettings settings;
    settings.folder = folder;
    settings.outputFolder = outputFolder("vekss-bench-batch-out");
    // The output folder is reused by the runs with one and two threads, so the second finds the
    // first one's files there.
    settings.overwrite = true;
    settings.threads = static_cast<int>(state.range(0));
    int lines = 0;
    for (auto _ : state) {
        vekss::BatchExport batch(settings);
        const vekss::BatchReport report = batch.run();
        lines = report.count(vekss::BatchLineStatus::Written);
        // A run counts only if all 1,050 lines were written; a partial export would look faster
        // than it is.
        if (lines != static_cast<int>(report.lines.size()) || lines != kSinglePhotos + kPanoramas) {
            state.SkipWithError("not every line was written");
        }
    }
    state.counters["lines"] = lines;
    // The count is per iteration; this flag multiplies it by the iterations before dividing by the
    // time.
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
// Wall-clock time is used because CPU time of the calling thread would leave out work done on
// other threads.
BENCHMARK(BM_BatchExport)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("threads")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// What a user without export-all would run: vekss export once per list line, each naming the
// line's capture file (which reads only the files of its base name, not the whole folder).
void BM_ShellLoop(benchmark::State& state) {
    const std::string& folder = benchFolder();
    const std::vector<vekss::CaptureListEntry> entries = vekss::scanCaptureFolder(folder);
    const std::string output = outputFolder("vekss-bench-loop-out");
    std::filesystem::create_directories(output);
    const std::string script = outputFolder("vekss-bench-loop.sh");
    {
        // The inner scope closes the file, so the whole script is on disk before sh reads it.
        std::ofstream out(script);
        // Stops the script at the first failed export, so that the failure reaches the exit status
        // checked below.
        out << "set -e\n";
        for (const vekss::CaptureListLine& line : vekss::captureListLines(entries)) {
            // chosen is an index into entries, so the list must stay unchanged while the lines are
            // used.
            const vekss::CaptureListEntry& entry = entries[static_cast<std::size_t>(line.chosen)];
            out << "'" VEKSS_BIN_DIR "/vekss' export '" << entry.path << "' -o '" << output << "/"
                << entry.baseName << ".png'\n";
        }
    }
    const std::string command = "sh " + script;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("vekss export failed");
        }
    }
}
// The work happens in child processes, so only wall-clock time captures it, including the cost of
// starting vekss for each line.
BENCHMARK(BM_ShellLoop)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
