// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"
#include "Commands.h"

#include "archive/ArchiveContactSheet.h"
#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "image/AtomicFile.h"
#include "png/PngImage.h"

#include <algorithm>
#include <memory>

#include <cstdio>
#include <iostream>

namespace vekss::cli {

namespace {

using nlohmann::json;

// Backs the archive subcommand, which opens one archive and does a single job with it: writes a
// contact sheet, extracts an entry or lists the contents. The parser fills these options, and the
// callback registered at the end of the file reads them once parsing reaches it. The two writing
// jobs return an exit status that the callback stores, while listing leaves the status as the
// caller set it. An empty string here means that the option was not given.
struct ArchiveOptions {
    std::string file;
    std::string extract;
    std::string output;
    std::string contactSheet;
    bool asJson = false;
};

int writeContactSheet(const ResourceArchive& archive, const std::string& path) {
    PngImage sheet;
    if (const Failure failure = buildContactSheet(archive, sheet); !failure.ok()) {
        printError(failure.detail);
        return exitCodeOf(failure);
    }
    // The detail is filled in even when the save succeeds, so ok() has to be tested before the
    // text is printed.
    const Failure failure{failureKindOf(sheet.saveFile(path)), 0, {}, path + ": cannot be written"};
    if (!failure.ok()) {
        printError(failure.detail);
    }
    return exitCodeOf(failure);
}

int extractEntry(const ResourceArchive& archive, const ArchiveOptions& o) {
    // The parser does not tie --extract to -o, so the missing output name is caught here, before
    // anything is unpacked.
    if (o.output.empty()) {
        printError("--extract needs -o OUT");
        return kUsage;
    }
    std::vector<std::uint8_t> data;
    std::uint32_t size = 0;
    if (!archive.loadEntry(o.extract, data, size)) {
        printError(o.file + ": entry " + o.extract + " is missing or damaged");
        return kFailed;
    }
    // fwrite counts single bytes here, so a short write shows as a smaller number: 4096 of 5000
    // bytes gives a failure, while an empty entry passes as 0 == 0.
    const Failure failure = writeAtomically(o.output, [&](std::FILE* out) {
        return std::fwrite(data.data(), 1, size, out) == size ? Failure{}
                                                              : encoderFailure("cannot be written");
    });
    if (!failure.ok()) {
        printError(failure.detail);
        return exitCodeOf(failure);
    }
    return kDone;
}

void listArchive(const ResourceArchive& archive, bool asJson) {
    // Both output forms are built from the same JSON arrays. Names keep their true text in them
    // and are escaped with terminalText only for the plain listing.
    json entries = json::array();
    for (const auto& entry : archive.entries()) {
        entries.push_back({{"name", entry.name},
                           {"packedSize", entry.packedSize},
                           {"unpackedSize", entry.unpackedSize},
                           {"valid", entry.headerValid}});
    }
    json strings = json::array();
    for (const auto& [id, text] : archive.strings()) {
        strings.push_back({{"id", id}, {"text", text}});
    }
    if (asJson) {
        printJson({{"path", archive.path()}, {"entries", entries}, {"strings", strings}});
        return;
    }
    std::cout << terminalText(archive.path()) << ": " << entries.size() << " entries, "
              << strings.size() << " strings\n";
    for (const json& entry : entries) {
        const std::string name = terminalText(entry["name"].get<std::string>());
        // 16 is a minimum width: a longer name is printed whole and pushes its columns to the
        // right.
        std::printf("  %-16s %9u packed %9u unpacked%s\n", name.c_str(),
                    entry["packedSize"].get<unsigned>(), entry["unpackedSize"].get<unsigned>(),
                    entry["valid"].get<bool>() ? "" : "  (damaged header)");
    }
    for (const json& string : strings) {
        std::printf("  %5d  %s\n", string["id"].get<int>(),
                    terminalText(string["text"].get<std::string>()).c_str());
    }
}

} // namespace

void addArchiveCommand(CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("archive", "List or extract the entries of a .dlz archive");
    auto o = std::make_shared<ArchiveOptions>();
    command->add_option("FILE", o->file, "archive file (a bare name is searched for)")->required();
    command->add_option("--extract", o->extract, "entry to write unpacked");
    command->add_option("-o,--output", o->output, "file for --extract");
    command->add_option("--contact-sheet", o->contactSheet, "write all pictures into one PNG");
    command->add_flag("--json", o->asJson, "one JSON document on standard output");
    // The callback runs after this function has returned, so it shares ownership of the options;
    // exitCode is held by reference and must outlive the parse.
    command->callback([o, &exitCode] {
        ResourceArchive archive;
        if (!archive.open(o->file)) {
            // The archive is checked again only after opening failed, to tell a missing file from
            // a damaged one in the message.
            printError(o->file + (checkArchive(o->file).state == ArchiveState::Missing
                                      ? ": not found"
                                      : ": damaged or not a resource archive"));
            exitCode = kFailed;
            return;
        }
        // The order sets the precedence: --contact-sheet wins over --extract, and --json matters
        // only when neither was given.
        if (!o->contactSheet.empty()) {
            exitCode = writeContactSheet(archive, o->contactSheet);
            return;
        }
        if (!o->extract.empty()) {
            exitCode = extractEntry(archive, *o);
            return;
        }
        listArchive(archive, o->asJson);
    });
}

} // namespace vekss::cli
