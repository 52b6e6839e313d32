// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"
#include "Commands.h"

#include <malloc.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <exception>

namespace {

using vekss::cli::terminalText;

int run(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // A command runs once and exits: large buffers come from one heap that keeps what is freed
    // for the next one, instead of fresh mappings whose pages are faulted in again each time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_ARENA_MAX, 1);
    CLI::App app{"vekss: reads, composes and exports the game's captures"};
    app.require_subcommand(1);
    // A usage error repeats what was typed, which may be a file name a wildcard brought in.
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        const std::string simple = CLI::FailureMessage::simple(failed, e);
        const std::string what = e.what();
        return terminalText(what) + simple.substr(std::min(simple.size(), what.size()));
    });
    int exitCode = vekss::cli::kDone;
    vekss::cli::addInfoCommand(app, exitCode);
    vekss::cli::addScanCommand(app, exitCode);
    vekss::cli::addMakeCaptureCommand(app, exitCode);
    vekss::cli::addComposeCommand(app, exitCode);
    vekss::cli::addExportCommand(app, exitCode);
    vekss::cli::addExportAllCommand(app, exitCode);
    vekss::cli::addProfileCommand(app, exitCode);
    vekss::cli::addArchiveCommand(app, exitCode);
    vekss::cli::addHistoryCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e) == 0 ? vekss::cli::kDone : vekss::cli::kUsage;
    }
    // A report that never reached its file must not look like success.
    if (!vekss::cli::finishOutput() && exitCode == vekss::cli::kDone) {
        exitCode = vekss::cli::kFailed;
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    // The commands report their own failures; what still escapes (out of memory) ends the run
    // with a message and a failure code instead of an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        vekss::cli::printError(e.what());
    } catch (...) {
        std::fputs("vekss: unexpected failure\n", stderr);
    }
    return vekss::cli::kFailed;
}
