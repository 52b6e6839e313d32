// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchExport.h"

#include "BatchFileNames.h"
#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "browser/CaptureFolder.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "browser/UsableCores.h"
#include "image/AtomicFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

namespace vekss {

namespace {

// Exports a folder of captures: it checks both folders, scans for captures, gives each list line a
// target file and a result slot, then has several threads export the lines. The jobs are fixed
// before the first thread starts; a thread takes a line by raising a shared index and writes only
// that line's slot. Threads work from their own copy of the input and open their own archive, so
// they share just the counters, the stop flag and the result list. A cancel is noticed between
// steps and before each line, and an exception ends up in the report.
std::string_view extensionOf(ExportFormat format) {
    switch (format) {
    case ExportFormat::Jpeg:
        return ".jpg";
    case ExportFormat::Bmp:
        return ".bmp";
    case ExportFormat::Png:
    case ExportFormat::None:
        break;
    }
    return ".png";
}

// One line to export.
struct BatchJob {
    // Index into report.lines and also this job's place in jobs; the worker finds the result slot
    // through it.
    int line = 0;
    CaptureListLine listLine;
    std::string target;
};

// A file by its identity, whatever name it goes by.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator<(const FileIdentity& other) const {
        // Inode numbers repeat from one device to the next, so both parts count: {1, 90} sorts
        // before {2, 5}.
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

// Everything a worker reads, its own copy: the workers share only the counters below.
struct WorkerInput {
    std::vector<CaptureListEntry> entries;
    std::vector<BatchJob> jobs;
    LineExportSettings settings;
    bool overwrite = false;
    // Every file the export reads: no line may write over one of them.
    std::set<FileIdentity> sources;
};

struct SharedCounters {
    // Place in jobs of the next line to take. It runs past the end, since a worker that finds no
    // work left has still added one.
    std::atomic<std::size_t> next{0};
    // These four point at the atomics of the BatchExport, which outlive the workers because
    // runSteps joins them before it returns.
    const std::atomic<bool>* stop = nullptr;
    std::atomic<int>* written = nullptr;
    std::atomic<int>* kept = nullptr;
    std::atomic<int>* failed = nullptr;
};

bool exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link that leads nowhere still counts as a file that is
    // there. An error of whatever kind counts as absent, and the write is then tried.
    return ::lstat(path.c_str(), &info) == 0;
}

// The identities of path itself and, for a link, of the file it leads to.
std::vector<FileIdentity> identitiesOf(const std::string& path) {
    std::vector<FileIdentity> identities;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        identities.push_back({info.st_dev, info.st_ino});
        // The second call fills the same info, so the link test has to come first. A link that
        // leads nowhere keeps just its own identity.
        if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) == 0) {
            identities.push_back({info.st_dev, info.st_ino});
        }
    }
    return identities;
}

// Compares identities, not paths, so a hard link to a capture is found too. A path that does not
// exist has no identity and is no source.
bool isSource(const WorkerInput& input, const std::string& path) {
    for (const FileIdentity& identity : identitiesOf(path)) {
        if (input.sources.count(identity) != 0) {
            return true;
        }
    }
    return false;
}

// Rethrows to sort the exception by type. The result is never 0, because runWorker takes 0 to mean
// that its setup went well.
int errorNumberOf(const std::exception_ptr& exception) noexcept {
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (const std::system_error& error) {
        return error.code().value() != 0 ? error.code().value() : EIO;
    } catch (...) {
        return EIO;
    }
}

// A line that could not be exported for a reason of the system's (memory, mostly).
void failLine(BatchLineResult& line, int errorNumber) noexcept {
    line.status = BatchLineStatus::Failed;
    line.failedAt = LineExportStep::Open;
    try {
        // Building the text can itself run out of memory; the fallback keeps the error number and
        // leaves the text empty.
        line.failure = systemFailure(line.output, errorNumber);
    } catch (...) {
        line.failure = {FailureKind::System, errorNumber, {}, {}};
    }
}

// line arrives with its source and output filled in.
void exportJob(const WorkerInput& input, const BatchJob& job, const ResourceArchive& common,
               BatchLineResult& line) {
    // Comes before the overwrite test, so a target that is a capture is reported as failed with
    // outputIsSource set, and not as merely kept.
    if (isSource(input, job.target)) {
        line.status = BatchLineStatus::Failed;
        line.failedAt = LineExportStep::Write;
        line.outputIsSource = true;
        line.failure = {FailureKind::Refused,
                        0,
                        {},
                        job.target + ": a capture this export reads, not replaced"};
        return;
    }
    if (!input.overwrite && exists(job.target)) {
        line.status = BatchLineStatus::Kept;
        return;
    }
    const LineExportResult exported =
        exportListedLine(input.entries, job.listLine, input.settings, common, job.target);
    if (exported.written()) {
        line.status = BatchLineStatus::Written;
    } else {
        line.status = BatchLineStatus::Failed;
        line.failedAt = exported.failedAt;
        line.failure = exported.failure;
    }
}

// A worker thread's whole work: nothing escapes it. lines holds every line's result, each
// written by the one worker that took the line.
void runWorker(const WorkerInput& input, SharedCounters& shared,
               std::vector<BatchLineResult>& lines) noexcept {
    // Each worker reads the archive on its own: nothing of it is shared between threads.
    std::optional<ResourceArchive> common;
    // Only an exception counts against the setup, and it then fails each line this worker takes.
    // An archive left closed passes, since composeLineExport asks isOpen itself.
    int setupError = 0;
    try {
        common.emplace();
        common->open(kCommonArchiveName);
    } catch (...) {
        setupError = errorNumberOf(std::current_exception());
    }
    // The flag is read before an index is taken, so a line once taken is carried to a result and a
    // cancel leaves only untaken lines NotDone.
    while (!shared.stop->load(std::memory_order_acquire)) {
        // Each call hands out a different index, so no two workers write the same slot. Relaxed
        // order is enough: the jobs were filled before the threads began, and the results are read
        // after they are joined.
        const std::size_t index = shared.next.fetch_add(1, std::memory_order_relaxed);
        if (index >= input.jobs.size()) {
            break;
        }
        const BatchJob& job = input.jobs[index];
        BatchLineResult& line = lines[static_cast<std::size_t>(job.line)];
        if (setupError != 0) {
            failLine(line, setupError);
        } else {
            try {
                exportJob(input, job, *common, line);
            } catch (...) {
                failLine(line, errorNumberOf(std::current_exception()));
            }
        }
        // Counted only once the line's result is settled, so the progress shown does not run ahead
        // of the work.
        std::atomic<int>* counter = line.status == BatchLineStatus::Written ? shared.written
                                    : line.status == BatchLineStatus::Kept  ? shared.kept
                                                                            : shared.failed;
        counter->fetch_add(1, std::memory_order_release);
    }
}

// Adds a slash only where one is needed: "out" and "a.png" give "out/a.png", "/" gives "/a.png",
// and an empty folder leaves the bare name.
std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

int BatchReport::count(BatchLineStatus status) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [status](const auto& l) { return l.status == status; }));
}

bool BatchReport::troubled() const {
    return !started || count(BatchLineStatus::Failed) > 0;
}

BatchExport::BatchExport(BatchSettings settings) : settings_(std::move(settings)) {}

void BatchExport::cancel() {
    stop_.store(true, std::memory_order_release);
    search_.run.store(0, std::memory_order_release);
}

BatchProgress BatchExport::progress() const {
    BatchProgress progress;
    // Read first: total_ is stored before the phase turns to Exporting, so a caller that sees
    // Exporting also sees the total. The counts are separate loads and may be a moment apart.
    progress.phase = static_cast<BatchPhase>(phase_.load(std::memory_order_acquire));
    progress.total = total_.load(std::memory_order_acquire);
    progress.written = written_.load(std::memory_order_acquire);
    progress.kept = kept_.load(std::memory_order_acquire);
    progress.failed = failed_.load(std::memory_order_acquire);
    return progress;
}

BatchReport BatchExport::run() noexcept {
    BatchReport report;
    try {
        runSteps(report);
    } catch (...) {
        const int errorNumber = errorNumberOf(std::current_exception());
        failWhole(report, errorNumber, std::strerror(errorNumber));
    }
    // A cancel that comes after the last line was taken still sets this, with no line NotDone;
    // batchSummaryText allows for that.
    report.cancelled = cancelRequested();
    phase_.store(static_cast<int>(BatchPhase::Finished), std::memory_order_release);
    return report;
}

void BatchExport::failWhole(BatchReport& report, int errorNumber, const char* what) noexcept {
    // runSteps may have set started and sized the lines before it threw. Clearing them loses no
    // result: workers let no exception out, so a throw comes before the first line is exported.
    report.started = false;
    report.lines.clear();
    try {
        report.errorFolder = settings_.folder;
        report.failure = {FailureKind::System, errorNumber, {}, settings_.folder + ": " + what};
    } catch (...) {
        report.failure = {FailureKind::System, errorNumber, {}, {}};
    }
}

void BatchExport::runSteps(BatchReport& report) {
    namespace fs = std::filesystem;
    if (cancelRequested()) {
        return;
    }
    const auto startedAt = std::chrono::system_clock::now();
    const auto refuse = [&](const std::string& folder, int errorNumber) {
        report.errorFolder = folder;
        report.failure = systemFailure(folder, errorNumber);
    };
    if (const int error = folderListingError(settings_.folder); error != 0) {
        refuse(settings_.folder, error);
        return;
    }
    std::error_code made;
    // The outcome of this call does not decide; the folder test below does. Its error is the first
    // choice of reason, then the test's own, then ENOTDIR when neither gave one.
    fs::create_directories(settings_.outputFolder, made);
    std::error_code looked;
    if (!fs::is_directory(settings_.outputFolder, looked)) {
        const std::error_code why = made     ? made
                                    : looked ? looked
                                             : std::make_error_code(std::errc::not_a_directory);
        refuse(settings_.outputFolder, why.value());
        return;
    }
    report.started = true;
    // What a run that was killed left behind; a temporary file being written is kept.
    (void)AtomicFile::removeLeftovers(settings_.outputFolder, startedAt);

    // The browser's own search, stopped by a cancel between files.
    phase_.store(static_cast<int>(BatchPhase::Scanning), std::memory_order_release);
    search_.decodeThreads = settings_.threads;
    // Storing 1 can cover the 0 of a cancel that came a moment earlier, so stop_ is looked at
    // again after the store.
    search_.run.store(1, std::memory_order_release);
    if (cancelRequested()) {
        return;
    }
    captureSearchThread(&search_, settings_.folder);
    if (cancelRequested()) {
        return;
    }
    WorkerInput input;
    // Moved out of search_, which is one reason why run can be called just once.
    input.entries = std::move(search_.entries);
    input.settings = settings_.line;
    input.overwrite = settings_.overwrite;
    // Each entry goes in, not just the one a line shows, and before the first picture is written.
    for (const CaptureListEntry& entry : input.entries) {
        for (const FileIdentity& identity : identitiesOf(entry.path)) {
            input.sources.insert(identity);
        }
    }
    const std::vector<CaptureListLine> lines = captureListLines(input.entries);
    const std::vector<std::string> names =
        batchFileNames(input.entries, lines, extensionOf(settings_.format));
    report.lines.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        BatchJob job;
        job.line = static_cast<int>(i);
        job.listLine = lines[i];
        // Index into entries; negative when the line has no chosen capture, and its source then
        // stays empty.
        const int shown = lines[i].chosen;
        job.target = joinPath(settings_.outputFolder, names[i]);
        report.lines[i].line = job.line;
        report.lines[i].source =
            shown >= 0 ? input.entries[static_cast<std::size_t>(shown)].path : std::string();
        report.lines[i].output = job.target;
        input.jobs.push_back(std::move(job));
    }
    total_.store(static_cast<int>(lines.size()), std::memory_order_release);
    phase_.store(static_cast<int>(BatchPhase::Exporting), std::memory_order_release);

    int threads = settings_.threads > 0 ? settings_.threads : usableCores();
    // No more threads than lines: 8 cores and 3 lines give 3 threads. With no lines it is 0, and
    // both the loop and the fallback below are skipped.
    threads = std::min(threads, static_cast<int>(input.jobs.size()));
    SharedCounters shared;
    shared.stop = &stop_;
    shared.written = &written_;
    shared.kept = &kept_;
    shared.failed = &failed_;
    {
        // Joined when the block ends, however it ends.
        std::vector<std::jthread> workers;
        workers.reserve(static_cast<std::size_t>(std::max(threads, 0)));
        for (int t = 0; t < threads; ++t) {
            try {
                // input is copied for the thread, while std::ref passes the counters and the
                // result list themselves. report.lines must not be resized while workers run.
                workers.emplace_back(runWorker, input, std::ref(shared), std::ref(report.lines));
            } catch (...) {
                // No more threads (or no memory for one's copy of the work): those running
                // share the lines.
                break;
            }
        }
        // Not one thread could be started, so the calling thread does all the lines itself.
        if (workers.empty() && threads > 0) {
            runWorker(input, shared, report.lines);
        }
    }
}

} // namespace vekss
