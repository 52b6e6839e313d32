// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureJson.h"
#include "CliOutput.h"
#include "Commands.h"

#include "browser/CaptureFolder.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"

#include <iostream>

namespace vekss::cli {

namespace {

using nlohmann::json;

// Lists the captures of a folder and the picture lines they form, as JSON or as plain text. Both
// outputs come from the one document scanJson builds: the callback prints it whole or passes it to
// printText, which looks its values up by key. A key renamed in one function must therefore be
// renamed in the other.
json scanJson(const std::string& folder, const std::vector<CaptureListEntry>& entries) {
    json entryList = json::array();
    for (const CaptureListEntry& entry : entries) {
        entryList.push_back(entryJson(entry));
    }
    json lines = json::array();
    for (const CaptureListLine& line : captureListLines(entries)) {
        // chosen is an index into these same entries. It is written as that entry's path, or as
        // null when negative, so a reader needs no positions.
        lines.push_back(
            {{"group", line.group},
             {"text", line.text},
             {"chosen", line.chosen < 0
                            ? json(nullptr)
                            : json(entries[static_cast<std::size_t>(line.chosen)].path)},
             {"size", json::array({line.width, line.height})}});
    }
    return {{"folder", folder}, {"entries", entryList}, {"lines", lines}};
}

// The list line's text as the browser words it, with every text from the file or its payload
// made safe for a terminal before it is put in: only the line breaks of the wording itself stay,
// so a name cannot add lines of its own.
std::string terminalLineText(const CaptureListEntry& entry) {
    const std::string text = captureListLineText(entry, terminalText);
    std::string indented;
    for (const char c : text) {
        indented += c;
        if (c == '\n') {
            indented += "    ";
        }
    }
    return indented;
}

void printText(const std::string& folder, const std::vector<CaptureListEntry>& entries) {
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    std::cout << terminalText(folder) << ": " << entries.size() << " capture files, "
              << lines.size() << " pictures\n";
    // A list line is made for every shown entry, in order.
    std::size_t next = 0;
    for (const CaptureListEntry& entry : entries) {
        if (entry.show != 1 || next >= lines.size()) {
            continue;
        }
        const CaptureListLine& line = lines[next++];
        std::cout << "\n  [" << line.group << "] " << line.width << " x " << line.height << "\n    "
                  << terminalLineText(entry) << '\n';
    }
}

} // namespace

void addScanCommand(CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("scan", "List the pictures of a folder as the browser does");
    auto folder = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    command->add_option("DIR", *folder, "folder of captures")->required();
    command->add_flag("--json", *asJson, "one JSON document on standard output");
    command->callback([folder, asJson, &exitCode] {
        if (const Failure unreadable = checkFolderReadable(*folder); !unreadable.ok()) {
            printError(unreadable.detail);
            exitCode = exitCodeOf(unreadable);
            return;
        }
        const std::vector<CaptureListEntry> entries = scanCaptureFolder(*folder);
        if (*asJson) {
            printJson(scanJson(*folder, entries));
        } else {
            printText(*folder, entries);
        }
    });
}

} // namespace vekss::cli
