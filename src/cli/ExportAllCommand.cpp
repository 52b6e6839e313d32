// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"
#include "Commands.h"
#include "CommonArchive.h"

#include "archive/ResourceArchive.h"
#include "export/BatchExport.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

namespace vekss::cli {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The signal that asked the export to stop, 0 while none did.
std::atomic<int> stopSignal{0};

// Only stores the signal number, because very little may be done inside a signal handler.
// runWatched polls the value and does the actual cancelling on a normal thread.
extern "C" void onStopSignal(int signalNumber) {
    stopSignal.store(signalNumber, std::memory_order_relaxed);
}

// Ctrl+C and a polite kill stop the export between pictures, so that no partial file stays.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in, so that a signal arriving right after they are
        // installed is not wiped out.
        stopSignal.store(0);
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &oldInterrupt_);
        ::sigaction(SIGTERM, &action, &oldTerminate_);
    }
    // Puts the earlier handlers back but leaves stopSignal set, since the command reads it
    // afterwards to work out its exit status.
    ~StopSignals() {
        ::sigaction(SIGINT, &oldInterrupt_, nullptr);
        ::sigaction(SIGTERM, &oldTerminate_, nullptr);
    }
    // A copy would restore the old handlers a second time, so copying is ruled out.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldInterrupt_ {};
    struct sigaction oldTerminate_ {};
};

// Formats minutes and seconds. Rounding comes before the split, so 59.6 gives 1:00 and not 0:60;
// hours are not split off, so 3725 gives 62:05.
std::string clockText(double seconds) {
    const long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// The progress line on a terminal: done/total, pictures per second, time left.
void showProgress(const BatchProgress& progress, Clock::time_point exportStart) {
    std::string text;
    if (progress.phase == BatchPhase::Scanning || progress.phase == BatchPhase::Waiting) {
        text = "scanning the folder...";
    } else {
        const int done = progress.done();
        const double seconds = std::chrono::duration<double>(Clock::now() - exportStart).count();
        const double rate = seconds > 0 ? done / seconds : 0;
        char line[160];
        std::snprintf(line, sizeof line, "%d/%d  %.1f files/s", done, progress.total, rate);
        text = line;
        // No estimate without a rate, which also avoids dividing by zero. With 30 of 120 done in
        // 10 seconds the rate is 3.0 and the 90 left show as 0:30.
        if (rate > 0 && done < progress.total) {
            text += "  " + clockText((progress.total - done) / rate) + " left";
        }
    }
    // Returns to the line start and erases what is left of a longer earlier text, so the line is
    // redrawn in place.
    std::fprintf(stderr, "\r%s\033[K", text.c_str());
    std::fflush(stderr);
}

// Empties the progress line so that the messages printed next start on a clean line.
void clearProgress() {
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

// Runs the export on its own thread while this one watches for a stop signal and, on a
// terminal, shows the progress.
BatchReport runWatched(BatchExport& batch) {
    StopSignals signals;
    // Declared before the thread that writes to it, so it is destroyed only after the thread has
    // been joined.
    BatchReport report;
    // run throws nothing: the thread's whole work ends in the report. Joined however this
    // function is left.
    std::jthread runner;
    try {
        runner = std::jthread([&]() noexcept { report = batch.run(); });
    } catch (const std::system_error&) {
        // When no thread can be started, the export runs on this one, without a progress line.
        return batch.run();
    }
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    Clock::time_point exportStart = Clock::now();
    bool exporting = false;
    for (int tick = 0;; ++tick) {
        const BatchProgress progress = batch.progress();
        if (progress.phase == BatchPhase::Finished) {
            break;
        }
        if (stopSignal.load(std::memory_order_relaxed) != 0) {
            // Cancelling does not leave the loop: it keeps polling until the batch reports
            // Finished, so the current picture can end properly.
            batch.cancel();
        }
        // The clock restarts when exporting is first seen, so the time spent scanning does not
        // lower the rate or stretch the time left.
        if (!exporting && progress.phase == BatchPhase::Exporting) {
            exporting = true;
            exportStart = Clock::now();
        }
        // Five times a second is enough for the eye.
        if (terminal && tick % 5 == 0) {
            showProgress(progress, exportStart);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    // The Finished phase can be seen before run has returned and its result is stored, so report
    // may be read only after the join.
    runner.join();
    if (terminal) {
        clearProgress();
    }
    return report;
}

// Every status other than Written comes out as "failed", so callers must pass only written or
// failed lines. The error key is present only for failures.
json lineJson(const BatchLineResult& line) {
    json object = {{"line", line.line},
                   {"source", line.source},
                   {"output", line.output},
                   {"status", line.status == BatchLineStatus::Written ? "written" : "failed"}};
    if (line.status == BatchLineStatus::Failed) {
        object["error"] = line.failure.detail;
    }
    return object;
}

// Why a line failed, naming the files it concerns.
std::string failureText(const BatchLineResult& line) {
    // A failed write names its file already.
    if (line.failedAt == LineExportStep::Write) {
        return line.failure.detail;
    }
    return line.source + " -> " + line.output + ": " + line.failure.detail;
}

} // namespace

// Registers export-all. The callback turns the options into batch settings, runs the batch under
// watch, then reports in a fixed order: JSON on standard output, kept files, failures, and last a
// closing message that goes with the exit status. The option values are shared pointers because
// the callback runs after this function has returned.
void addExportAllCommand(CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand(
        "export-all", "Export every picture the browser lists for a folder, each to its own file");
    auto settings = std::make_shared<BatchSettings>();
    auto type = std::make_shared<std::string>("png");
    auto reduce = std::make_shared<int>(100);
    auto frame = std::make_shared<int>(0);
    auto comment = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    command->add_option("DIR", settings->folder, "folder of captures")->required();
    command
        ->add_option("-o,--output", settings->outputFolder, "folder to write (made when missing)")
        ->required();
    command->add_option("--type", *type, "file type of every picture")
        ->check(CLI::IsMember({"png", "jpg", "bmp"}))
        ->capture_default_str();
    auto* reduceOption = command->add_option("--reduce", *reduce, "reduce each picture to PERCENT")
                             ->type_name("PERCENT")
                             ->check(CLI::Range(1, 100));
    auto* frameOption = command->add_option("--frame", *frame, "photo frame N of the frame list");
    // The parser rejects --comment without --frame, so the callback reads the comment only inside
    // the frame branch.
    auto* commentOption = command->add_option("--comment", *comment, "comment in the frame's box")
                              ->needs(frameOption);
    command->add_option("--quality", settings->line.jpegQuality, "quality of a JPEG, 1 to 100")
        ->check(CLI::Range(kLowestJpegQuality, kDefaultJpegQuality))
        ->capture_default_str();
    command->add_flag("--overwrite", settings->overwrite, "replace files that are there already");
    command->add_flag("--json", *asJson, "one JSON object per written or failed picture");
    command->callback([=, &exitCode] {
        settings->format = *type == "jpg"   ? ExportFormat::Jpeg
                           : *type == "bmp" ? ExportFormat::Bmp
                                            : ExportFormat::Png;
        // Tests whether the option was given, not its value: an explicit --reduce 100 still adds
        // an edit, while the default 100 adds none.
        if (reduceOption->count() > 0) {
            ExportEdit edit;
            edit.kind = ExportEdit::Kind::Reduce;
            edit.percent = *reduce;
            edit.label = "--reduce " + std::to_string(*reduce);
            settings->line.edits.push_back(std::move(edit));
        }
        // Frame 0 is also the default value, so only the count tells a chosen frame 0 from no
        // frame.
        if (frameOption->count() > 0) {
            ExportFrame chosen;
            chosen.index = *frame;
            if (commentOption->count() > 0) {
                chosen.comment = *comment;
            }
            settings->line.frame = std::move(chosen);
        }
        {
            // Only for its warning: every worker opens the archive for itself.
            ResourceArchive common;
            openCommonArchive(common);
        }
        BatchExport batch(*settings);
        const BatchReport report = runWatched(batch);
        // A batch that never started has no lines to report. One cancelled before it started goes
        // on instead, to get the message and status of a stop.
        if (!report.started && !report.cancelled) {
            printError(report.failure.detail);
            exitCode = exitCodeOf(report.failure);
            return;
        }
        if (*asJson) {
            json lines = json::array();
            for (const BatchLineResult& line : report.lines) {
                // Kept and unfinished lines are left out of the JSON; they show up only in the
                // messages on standard error.
                if (line.status == BatchLineStatus::Written ||
                    line.status == BatchLineStatus::Failed) {
                    lines.push_back(lineJson(line));
                }
            }
            printJson(lines);
        }
        for (const BatchLineResult& line : report.lines) {
            if (line.status == BatchLineStatus::Kept) {
                printWarning(line.output + ": already there, kept (--overwrite replaces it)");
            }
        }
        const int failed = report.count(BatchLineStatus::Failed);
        for (const BatchLineResult& line : report.lines) {
            if (line.status == BatchLineStatus::Failed) {
                printError(failureText(line));
            }
        }
        // A stop takes precedence over failed pictures in the exit status, though the failures
        // have been printed above.
        if (report.cancelled) {
            printError("stopped: " + std::to_string(report.count(BatchLineStatus::Written)) +
                       " written, " + std::to_string(report.count(BatchLineStatus::NotDone)) +
                       " not exported");
            const int signalNumber = stopSignal.load(std::memory_order_relaxed);
            // Follows the shell convention: SIGINT (2) gives 130 and SIGTERM (15) gives 143.
            exitCode = signalNumber != 0 ? 128 + signalNumber : kInterrupted;
        } else if (failed > 0) {
            printError(std::to_string(failed) + " of " + std::to_string(report.lines.size()) +
                       " pictures failed");
            exitCode = kFailed;
        } else if (report.lines.empty()) {
            // An empty folder is only a warning; exitCode stays as the caller set it, as it does
            // after a full success.
            printWarning(settings->folder + ": no pictures to export");
        } else if (::isatty(STDERR_FILENO) == 1) {
            std::fprintf(stderr, "%d written, %d kept\n", report.count(BatchLineStatus::Written),
                         report.count(BatchLineStatus::Kept));
        }
    });
}

} // namespace vekss::cli
