// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchExport.h"

#include "../archive/ArchiveHealth.h"
#include "../archive/ResourceArchive.h"
#include "../browser/CaptureFolder.h"
#include "../browser/CaptureList.h"
#include "../browser/CaptureSearch.h"
#include "BatchFileNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>
#include <thread>

namespace vekss {

namespace {

// Exports the lines of a folder's capture list to picture files on several threads.
// BatchExport::run searches the folder, turns the entries found into list lines and unique file
// names, and hands one job per line to the workers. They draw jobs from a shared atomic index,
// keep their results in lists of their own and raise the counters that progress reads from other
// threads. After the join, run puts the results back in list order. A cancel sets a flag that is
// looked at between steps and before each job.
std::string_view extensionOf(ExportFormat format) {
    switch (format) {
    case ExportFormat::Jpeg:
        return ".jpg";
    case ExportFormat::Bmp:
        return ".bmp";
    // None gets the same extension as Png, so a format is never left without one.
    case ExportFormat::Png:
    case ExportFormat::None:
        break;
    }
    return ".png";
}

// One line to export.
struct BatchJob {
    // Index into report.lines, which is how a result finds its place again after the threads have
    // finished out of order.
    int line = 0;
    CaptureListLine listLine;
    std::string source;
    std::string target;
};

// Everything a worker reads, its own copy: the workers share only the counters below.
struct WorkerInput {
    std::vector<CaptureListEntry> entries;
    std::vector<BatchJob> jobs;
    LineExportSettings settings;
    bool overwrite = false;
};

// next is the index of the next unclaimed job. The pointers lead to the atomics of the BatchExport
// object, so progress sees each step while the workers still run.
struct SharedCounters {
    std::atomic<std::size_t> next{0};
    const std::atomic<bool>* stop = nullptr;
    std::atomic<int>* written = nullptr;
    std::atomic<int>* kept = nullptr;
    std::atomic<int>* failed = nullptr;
};

// lstat does not follow a symbolic link, so a link counts as there even when its target is gone.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

BatchLineResult exportJob(const WorkerInput& input, const BatchJob& job,
                          const ResourceArchive& common) {
    BatchLineResult result;
    result.line = job.line;
    result.source = job.source;
    result.output = job.target;
    // Asked before the capture is opened, so a kept line costs no decoding or composing.
    if (!input.overwrite && exists(job.target)) {
        result.status = BatchLineStatus::Kept;
        return result;
    }
    const LineExportResult exported =
        exportListedLine(input.entries, job.listLine, input.settings, common, job.target);
    if (exported.written) {
        result.status = BatchLineStatus::Written;
    } else {
        result.status = BatchLineStatus::Failed;
        result.failedAt = exported.failedAt;
        result.error = exported.error;
        result.errorNumber = exported.write.errorNumber;
    }
    return result;
}

void runWorker(const WorkerInput& input, SharedCounters& shared,
               std::vector<BatchLineResult>& results) {
    // Each worker reads the archive on its own: nothing of it is shared between threads.
    ResourceArchive common;
    // The result is not looked at: composeLineExport asks isOpen itself and leaves out the corner
    // mark when the archive is closed.
    common.open(kCommonArchiveName);
    // The flag is read before a job is claimed, so a line already begun is finished and an
    // unclaimed one stays NotDone.
    while (!shared.stop->load(std::memory_order_acquire)) {
        // fetch_add gives each index to one worker only. Relaxed order is enough because the jobs
        // are filled before a thread starts and do not change. With 3 jobs and 2 workers, 0, 1 and
        // 2 are handed out, and the 3 and 4 drawn next end the two loops.
        const std::size_t index = shared.next.fetch_add(1, std::memory_order_relaxed);
        if (index >= input.jobs.size()) {
            break;
        }
        BatchLineResult result;
        // An exception that leaves a thread's function ends the whole program, so running out of
        // memory becomes one failed line and the worker goes on.
        try {
            result = exportJob(input, input.jobs[index], common);
        } catch (const std::bad_alloc&) {
            // The exception came before result was assigned, so the line, source and output have
            // to be filled in here.
            result.line = input.jobs[index].line;
            result.source = input.jobs[index].source;
            result.output = input.jobs[index].target;
            result.status = BatchLineStatus::Failed;
            result.failedAt = LineExportStep::Open;
            result.error = input.jobs[index].target + ": not enough memory";
        }
        std::atomic<int>* counter = result.status == BatchLineStatus::Written ? shared.written
                                    : result.status == BatchLineStatus::Kept  ? shared.kept
                                                                              : shared.failed;
        results.push_back(std::move(result));
        counter->fetch_add(1, std::memory_order_release);
    }
}

// "out" and "out/" both give "out/a.png"; an empty folder gives the bare name.
std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

int BatchReport::count(BatchLineStatus status) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [status](const auto& l) { return l.status == status; }));
}

BatchExport::BatchExport(BatchSettings settings) : settings_(std::move(settings)) {}

// stop_ is set first, so that run, coming back from a search ended by the second store, finds the
// cancel.
void BatchExport::cancel() {
    stop_.store(true, std::memory_order_release);
    search_.run.store(0, std::memory_order_release);
}

BatchProgress BatchExport::progress() const {
    BatchProgress progress;
    // Phase is read before total because run stores them the other way round: a snapshot that
    // shows Exporting already has its total.
    progress.phase = static_cast<BatchPhase>(phase_.load(std::memory_order_acquire));
    progress.total = total_.load(std::memory_order_acquire);
    progress.written = written_.load(std::memory_order_acquire);
    progress.kept = kept_.load(std::memory_order_acquire);
    progress.failed = failed_.load(std::memory_order_acquire);
    return progress;
}

BatchReport BatchExport::run() {
    BatchReport report;
    // Each return of run goes through here, so Finished is set on failures too. The report is
    // moved out, so it must not be used afterwards. A cancel that comes after the last line still
    // sets cancelled.
    const auto finish = [&] {
        report.cancelled = cancelRequested();
        phase_.store(static_cast<int>(BatchPhase::Finished), std::memory_order_release);
        return std::move(report);
    };
    if (cancelRequested()) {
        return finish();
    }
    std::string reason;
    if (!folderIsReadable(settings_.folder, reason)) {
        report.error = settings_.folder + ": " + reason;
        return finish();
    }
    std::error_code error;
    std::filesystem::create_directories(settings_.outputFolder, error);
    // The folder itself decides, not the error code; a path that is no folder without an error
    // from the creation gets the fixed text.
    if (!std::filesystem::is_directory(settings_.outputFolder)) {
        report.error =
            settings_.outputFolder + ": " + (error ? error.message() : std::string("not a folder"));
        return finish();
    }
    report.started = true;

    // The browser's own search, stopped by a cancel between files.
    phase_.store(static_cast<int>(BatchPhase::Scanning), std::memory_order_release);
    search_.decodeThreads = settings_.threads;
    search_.run.store(1, std::memory_order_release);
    // A cancel just before the store above had its 0 overwritten by the 1, so stop_ is looked at
    // again before the search begins.
    if (cancelRequested()) {
        return finish();
    }
    captureSearchThread(&search_, settings_.folder);
    if (cancelRequested()) {
        return finish();
    }
    WorkerInput input;
    // The entries are moved before the lines are built: chosen is an index into this vector, so
    // its order must stay as it is from here on.
    input.entries = std::move(search_.entries);
    input.settings = settings_.line;
    input.overwrite = settings_.overwrite;
    const std::vector<CaptureListLine> lines = captureListLines(input.entries);
    const std::vector<std::string> names =
        batchFileNames(input.entries, lines, extensionOf(settings_.format));
    // Each line is filled in beforehand with its source and output, so one that a cancel leaves
    // out still names its files.
    report.lines.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        BatchJob job;
        job.line = static_cast<int>(i);
        job.listLine = lines[i];
        const int shown = lines[i].chosen;
        job.source =
            shown >= 0 ? input.entries[static_cast<std::size_t>(shown)].path : std::string();
        job.target = joinPath(settings_.outputFolder, names[i]);
        report.lines[i].line = job.line;
        report.lines[i].source = job.source;
        report.lines[i].output = job.target;
        input.jobs.push_back(std::move(job));
    }
    total_.store(static_cast<int>(lines.size()), std::memory_order_release);
    phase_.store(static_cast<int>(BatchPhase::Exporting), std::memory_order_release);

    // hardware_concurrency may return 0 when the number is unknown; max turns that into one
    // thread.
    int threads = settings_.threads > 0
                      ? settings_.threads
                      : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // No more threads than jobs: 8 threads for 3 lines become 3, and an empty list gives 0.
    threads = std::min(threads, static_cast<int>(input.jobs.size()));
    SharedCounters shared;
    shared.stop = &stop_;
    shared.written = &written_;
    shared.kept = &kept_;
    shared.failed = &failed_;
    // Sized once before the threads start, since each holds a reference to its element and a
    // resize would break it.
    std::vector<std::vector<BatchLineResult>> perWorker(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        try {
            workers.emplace_back(runWorker, input, std::ref(shared),
                                 std::ref(perWorker[static_cast<std::size_t>(t)]));
        } catch (const std::system_error&) {
            break; // the system gives no more threads: those running share the lines
        }
    }
    // When not even one thread could be started, the calling thread does all the work. With no
    // jobs perWorker is empty, so element 0 must not be touched.
    if (workers.empty() && threads > 0) {
        runWorker(input, shared, perWorker[0]);
    }
    // The workers refer to shared and perWorker, both local here, so all must have ended before
    // the results are read or run returns.
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (std::vector<BatchLineResult>& results : perWorker) {
        for (BatchLineResult& result : results) {
            report.lines[static_cast<std::size_t>(result.line)] = std::move(result);
        }
    }
    return finish();
}

} // namespace vekss
