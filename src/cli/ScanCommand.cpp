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

void printText(const json& scan) {
    std::cout << terminalText(scan["folder"].get<std::string>()) << ": " << scan["entries"].size()
              << " capture files, " << scan["lines"].size() << " pictures\n";
    for (const json& line : scan["lines"]) {
        // Each line of the text is made safe on its own, so its line breaks stay.
        const std::string raw = line["text"].get<std::string>();
        std::string text;
        // For "a\nb" the first pass adds "a", a line break and the indent, and moves start to 2;
        // the second finds no break, adds "b" and stops. In that last pass end is npos and substr
        // cuts the oversized length to what remains.
        for (std::size_t start = 0;;) {
            const std::size_t end = raw.find('\n', start);
            text += terminalText(std::string_view(raw).substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            text += "\n    ";
            start = end + 1;
        }
        std::cout << "\n  [" << line["group"] << "] " << line["size"][0] << " x " << line["size"][1]
                  << "\n    " << text << '\n';
    }
}

} // namespace

void addScanCommand(CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("scan", "List the pictures of a folder as the browser does");
    // Shared pointers, because the callback runs after this function has returned.
    auto folder = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    command->add_option("DIR", *folder, "folder of captures")->required();
    command->add_flag("--json", *asJson, "one JSON document on standard output");
    command->callback([folder, asJson, &exitCode] {
        std::string reason;
        // Tested before the scan so that an unreadable folder is reported as a failure, not as a
        // folder without captures.
        if (!folderIsReadable(*folder, reason)) {
            printError(*folder + ": " + reason);
            exitCode = kFailed;
            return;
        }
        const json scan = scanJson(*folder, scanCaptureFolder(*folder));
        if (*asJson) {
            printJson(scan);
        } else {
            printText(scan);
        }
    });
}

} // namespace vekss::cli
