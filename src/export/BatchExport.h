// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LineExport.h"
#include "browser/CaptureSearchState.h"
#include "document/PictureExport.h"

#include <atomic>
#include <string>
#include <vector>

namespace vekss {

// What a whole-folder export does.
struct BatchSettings {
    // The folder of captures and the folder the pictures go to (made when missing).
    std::string folder;
    std::string outputFolder;
    ExportFormat format = ExportFormat::Png;
    // Edits and frame, the same for every line.
    LineExportSettings line;
    // Replace files that are there already; otherwise they are kept and reported.
    bool overwrite = false;
    // Threads that export (and scan); 0 means one per core.
    int threads = 0;
};

enum class BatchLineStatus { NotDone, Written, Kept, Failed };

// How one list line fared.
struct BatchLineResult {
    int line = 0;
    // The capture the line was opened from, and the file it went to.
    std::string source;
    std::string output;
    BatchLineStatus status = BatchLineStatus::NotDone;
    // For a failure: the step, and why (its detail for a log; the system's error number of a
    // failed write, or ENOMEM when memory ran out).
    LineExportStep failedAt = LineExportStep::Done;
    Failure failure;
    // Failed because the output is one of the files this export reads (the same file, under
    // its own name or another): it is never written over.
    bool outputIsSource = false;
};

enum class BatchPhase { Waiting, Scanning, Exporting, Finished };

// A snapshot of a running export; total is known once the scan has ended.
struct BatchProgress {
    BatchPhase phase = BatchPhase::Waiting;
    int total = 0;
    int written = 0;
    int kept = 0;
    int failed = 0;
    int done() const { return written + kept + failed; }
};

struct BatchReport {
    // False when nothing could start: the folder cannot be read or the output folder cannot
    // be made, or the export failed as a whole (out of memory). failure says why (its detail
    // "<folder>: <reason>" for a log, the system's reason, errno, 0 for none); errorFolder is
    // the folder at fault.
    bool started = false;
    Failure failure;
    std::string errorFolder;
    bool cancelled = false;
    // Every list line in list order; lines a cancel left out are NotDone.
    std::vector<BatchLineResult> lines;
    int count(BatchLineStatus status) const;
    // Whether the export could not start or a line failed: the summary is then a warning, and
    // the user may want to try again.
    bool troubled() const;
};

// Exports every line the capture browser lists for a folder, each exactly as a single export
// of that line writes it, to <output folder>/<base name>.<type>, on several threads. Every
// file is written through a temporary file, so a failure or a cancel leaves no partial file;
// the temporary files an earlier run left when it was killed are removed first. No file the
// export reads is ever written over, whatever the overwrite setting.
class BatchExport {
public:
    explicit BatchExport(BatchSettings settings);
    BatchExport(const BatchExport&) = delete;
    BatchExport& operator=(const BatchExport&) = delete;

    // Scans the folder, then exports its lines; returns when every line is done or a cancel
    // stopped the work (lines being written then are finished first). Call once. Throws
    // nothing, so it may be a thread's whole work: a failure is in the report.
    BatchReport run() noexcept;
    // Asks run to stop: no further line is started. Any thread; only a lock-free atomic store,
    // so a signal handler may call it.
    void cancel();
    bool cancelRequested() const { return stop_.load(std::memory_order_acquire); }
    // Any thread, while run works.
    BatchProgress progress() const;

private:
    void runSteps(BatchReport& report);
    void failWhole(BatchReport& report, int errorNumber, const char* what) noexcept;

    BatchSettings settings_;
    std::atomic<bool> stop_{false};
    std::atomic<int> phase_{static_cast<int>(BatchPhase::Waiting)};
    std::atomic<int> total_{0};
    std::atomic<int> written_{0};
    std::atomic<int> kept_{0};
    std::atomic<int> failed_{0};
    CaptureSearchState search_;
};

} // namespace vekss
