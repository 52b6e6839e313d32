// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureJson.h"
#include "CliOutput.h"
#include "Commands.h"

#include "core/CaptureImage.h"
#include "text/TextFormat.h"

#include <iostream>
#include <string>
#include <vector>

namespace vekss::cli {

namespace {

using nlohmann::json;

// Decodes the named files into JSON objects and prints them as one JSON document or as text.
// describeFile gives each file a status and, for an unreadable one, a problem text; the callback
// prints the problems as they come up and the report after the last file. The text form is made
// from the same objects as the JSON form, so a member renamed in recordJson must be renamed in
// printText too.
json describeFile(const std::string& path, std::string& problem) {
    json result = {{"path", path}};
    CaptureImage image;
    const ImageResult loaded = image.loadFile(path);
    if (loaded == ImageResult::OpenFailed) {
        problem = path + ": cannot be opened";
        result["status"] = "unreadable";
        return result;
    }
    // Tested before the load result, so that a file without a usable picture counts as unreadable
    // and not as a picture that is no capture.
    if (image.isEmpty()) {
        problem = path + ": not an 8-bit RGB or RGBA PNG picture";
        result["status"] = "unreadable";
        return result;
    }
    // A readable picture without a usable record is an answer, not an error: problem stays empty,
    // and the exit code is left alone.
    if (loaded != ImageResult::Ok || image.record() == nullptr) {
        result["status"] = "not-capture";
        return result;
    }
    result["status"] = "capture";
    // update merges the record's members in beside path and status; a member of the same name
    // would replace the one already there.
    result.update(recordJson(*image.record()));
    return result;
}

// [480,272] with the separator " x " gives "480 x 272", and a null pair gives "-". Anything else
// must be an array with at least two integers.
std::string pairText(const json& pair, const char* separator) {
    if (pair.is_null()) {
        return "-";
    }
    return std::to_string(pair[0].get<int>()) + separator + std::to_string(pair[1].get<int>());
}

// file is const, and operator[] on a const json object needs the key to exist. The members that
// only a capture has are therefore read after the status test.
void printText(const json& file) {
    std::cout << terminalText(file["path"].get<std::string>()) << ": "
              << file["status"].get<std::string>();
    if (file["status"] != "capture") {
        std::cout << '\n';
        return;
    }
    std::cout << ", " << file["kind"].get<std::string>() << ", part " << file["partIndex"] << " of "
              << file["partCount"] << '\n';
    std::cout << "  title:   " << terminalText(file["documentTitle"].get<std::string>()) << '\n';
    if (!file["name"].is_null()) {
        std::cout << "  name:    " << terminalText(file["name"].get<std::string>()) << '\n';
    }
    std::cout << "  picture: " << pairText(file["pictureSize"], " x ") << ", blocks "
              << pairText(file["blockLayout"], " x ") << '\n';
    const json& ranch = file["ranch"];
    if (ranch.is_null()) {
        return;
    }
    // Game year and day count from 0 and are shown from 1. The shot year has two digits, so year
    // 9, month 1, day 1 prints as 2009-01-01.
    std::cout << "  ranch:   " << terminalText(ranch["name"].get<std::string>()) << " ("
              << terminalText(ranch["nickname"].get<std::string>()) << "), year "
              << ranch["gameYear"].get<int>() + 1 << " "
              << terminalText(ranch["monthName"].get<std::string>()) << " day "
              << ranch["gameDay"].get<int>() + 1 << ", shot "
              << formatText("20%1-%2-%3", zeroPadded(ranch["shotYear"].get<int>(), 2),
                            zeroPadded(ranch["shotMonth"].get<int>(), 2),
                            zeroPadded(ranch["shotDay"].get<int>(), 2))
              << ", badge " << ranch["badgeValue"]
              << (ranch["badgeFlag"].get<bool>() ? " (flag)" : "") << ", layout " << ranch["layout"]
              << '\n';
    for (const json& kind : ranch["kinds"]) {
        std::cout << "    " << terminalText(kind["name"].get<std::string>()) << " x"
                  << kind["count"];
        if (!kind["marks"].empty()) {
            std::cout << "  marks";
            for (const json& mark : kind["marks"]) {
                std::cout << ' ' << mark;
            }
        }
        std::cout << '\n';
    }
}

} // namespace

void addInfoCommand(CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("info", "Decode capture files and show what they hold");
    auto files = std::make_shared<std::vector<std::string>>();
    auto asJson = std::make_shared<bool>(false);
    command->add_option("FILE", *files, "capture files")->required();
    command->add_flag("--json", *asJson, "one JSON document on standard output");
    command->callback([files, asJson, &exitCode] {
        json report = json::array();
        // A bad file does not stop the loop: the files after it are still described, and it keeps
        // its own entry in the report. One such file is enough to make the exit code kFailed.
        for (const std::string& path : *files) {
            std::string problem;
            report.push_back(describeFile(path, problem));
            if (!problem.empty()) {
                printError(problem);
                exitCode = kFailed;
            }
        }
        if (*asJson) {
            printJson(report);
        } else {
            for (const json& file : report) {
                printText(file);
            }
        }
    });
}

} // namespace vekss::cli
