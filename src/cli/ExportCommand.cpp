// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"
#include "Commands.h"
#include "CommonArchive.h"
#include "OutputPicture.h"
#include "PictureSource.h"

#include "archive/ResourceArchive.h"
#include "export/LineExport.h"

#include <memory>
#include <sstream>

namespace vekss::cli {

namespace {

// Turns the export command line into an ordered list of edits and runs them on one picture.
// Nothing happens while the options are declared; the work sits in the callback, which walks the
// options in the order they were typed, builds one ExportEdit for each edit option and adds the
// frame settings. Only then does it find the picture and run the export. The small parsers above
// it accept a text only when nothing is left over after the last number. A refusal prints its
// reason, sets exitCode and returns.
bool parseTrim(const std::string& text, int (&values)[4]) {
    std::istringstream in(text);
    char comma = 0;
    return (in >> values[0] >> comma) && comma == ',' && (in >> values[1] >> comma) &&
           comma == ',' && (in >> values[2] >> comma) && comma == ',' && (in >> values[3]) &&
           in.peek() == std::char_traits<char>::eof();
}

// "10,-5" gives x 10 and y -5, while "10", "10;5" and "10,5px" fail. x may already be overwritten
// when false comes back, so the caller must drop both values then.
bool parsePoint(const std::string& text, int& x, int& y) {
    std::istringstream in(text);
    char comma = 0;
    return (in >> x >> comma) && comma == ',' && (in >> y) &&
           in.peek() == std::char_traits<char>::eof();
}

// A step count of --undo or --redo; none given means one step.
bool parseSteps(const std::string& text, int& steps) {
    // Handled apart, because extraction from an empty stream would fail and refuse the option.
    if (text.empty()) {
        steps = 1;
        return true;
    }
    std::istringstream in(text);
    // "3" passes, "3x" fails on the leftover character, and "0" and "1001" fail on the range. A
    // number too large for an int already fails the extraction.
    return (in >> steps) && in.peek() == std::char_traits<char>::eof() && steps >= 1 &&
           steps <= 1000;
}

} // namespace

// exitCode is kept by reference until the callback runs, so it must outlive the parse. It is
// written only when something fails; on success the caller's starting value stands.
void addExportCommand(CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand(
        "export", "Open a picture, apply edits in the order given and export it");
    // Shared pointers, because the parse writes into these values after this function has
    // returned. The callback holds copies of the pointers and so keeps the targets alive.
    auto path = std::make_shared<std::string>();
    auto line = std::make_shared<int>(0);
    auto trims = std::make_shared<std::vector<std::string>>();
    auto reductions = std::make_shared<std::vector<int>>();
    auto output = std::make_shared<std::string>();
    command->add_option("PATH", *path, "folder of captures, or one capture file")->required();
    auto* lineOption = command->add_option("--line", *line, "list line of the folder, 0-based");
    // TakeAll keeps the value of every repetition, and allow_extra_args(false) holds each one to a
    // single value. The callback pairs occurrences with values by counting, so an occurrence that
    // took two values would upset that pairing.
    auto* trimOption = command->add_option("--trim", *trims, "trim to X,Y,W,H")
                           ->type_name("X,Y,W,H")
                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                           ->allow_extra_args(false);
    auto* reduceOption = command->add_option("--reduce", *reductions, "reduce to PERCENT")
                             ->type_name("PERCENT")
                             ->check(CLI::Range(1, 100))
                             ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                             ->allow_extra_args(false);
    // Each --undo or --redo takes N steps, 1 when no number follows.
    auto undos = std::make_shared<std::vector<std::string>>();
    auto redos = std::make_shared<std::vector<std::string>>();
    // The count is collected as text, not as int, so that parseSteps can tell a missing number
    // from a typed one.
    auto* undoOption = command->add_option("--undo", *undos, "undo the last N edits (default 1)")
                           ->type_name("[N]")
                           ->expected(0, 1)
                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                           ->allow_extra_args(false);
    auto* redoOption = command->add_option("--redo", *redos, "redo N undone edits (default 1)")
                           ->type_name("[N]")
                           ->expected(0, 1)
                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                           ->allow_extra_args(false);
    auto frame = std::make_shared<int>(0);
    auto comment = std::make_shared<std::string>();
    auto* frameOption = command->add_option("--frame", *frame, "photo frame N of the frame list");
    // needs makes the parse fail when --comment comes without --frame, as for --frame-at below, so
    // the callback reads both only inside its --frame branch.
    auto* commentOption = command->add_option("--comment", *comment, "comment in the frame's box")
                              ->needs(frameOption);
    auto frameAt = std::make_shared<std::string>();
    command->add_option("--frame-at", *frameAt, "the frame's top-left picture point (default 0,0)")
        ->type_name("X,Y")
        ->needs(frameOption);
    // The default is also the top of the accepted range, so the option can only lower the quality.
    auto quality = std::make_shared<int>(kDefaultJpegQuality);
    command->add_option("--quality", *quality, "quality of a JPEG, 1 to 100")
        ->check(CLI::Range(kLowestJpegQuality, kDefaultJpegQuality))
        ->capture_default_str();
    command->add_option("-o,--output", *output, "file to write: .png, .jpg or .bmp")->required();
    command->callback([=, &exitCode] {
        if (!acceptOutputName(*output)) {
            exitCode = kUsage;
            return;
        }
        // Every option is checked before any picture is read.
        LineExportSettings settings;
        settings.jpegQuality = *quality;
        // parse_order names the option but not its value, so each list has its own cursor: --trim
        // A --reduce 50 --trim B reads trims[0], reductions[0], trims[1].
        std::size_t trimIndex = 0;
        std::size_t reduceIndex = 0;
        std::size_t undoIndex = 0;
        std::size_t redoIndex = 0;
        for (const CLI::Option* option : command->parse_order()) {
            ExportEdit edit;
            if (option == trimOption) {
                const std::string& text = (*trims)[trimIndex++];
                int values[4] = {};
                if (!parseTrim(text, values)) {
                    printError("--trim wants X,Y,W,H");
                    exitCode = kUsage;
                    return;
                }
                edit.kind = ExportEdit::Kind::Trim;
                edit.x = values[0];
                edit.y = values[1];
                edit.width = values[2];
                edit.height = values[3];
                edit.label = "--trim " + text;
            } else if (option == reduceOption) {
                edit.kind = ExportEdit::Kind::Reduce;
                edit.percent = (*reductions)[reduceIndex++];
                edit.label = "--reduce " + std::to_string(edit.percent);
            } else if (option == undoOption || option == redoOption) {
                const bool undo = option == undoOption;
                const std::string& text = undo ? (*undos)[undoIndex++] : (*redos)[redoIndex++];
                if (!parseSteps(text, edit.steps)) {
                    printError(undo ? "--undo wants a number of steps from 1 to 1000"
                                    : "--redo wants a number of steps from 1 to 1000");
                    exitCode = kUsage;
                    return;
                }
                edit.kind = undo ? ExportEdit::Kind::Undo : ExportEdit::Kind::Redo;
            } else {
                // The parse order also holds options that are no edits, such as PATH and --output;
                // they must not add an entry to the list.
                continue;
            }
            settings.edits.push_back(std::move(edit));
        }
        // count tells a typed option from an untouched default, so --frame 0 still asks for a
        // frame.
        if (frameOption->count() > 0) {
            ExportFrame chosen;
            chosen.index = *frame;
            if (commentOption->count() > 0) {
                chosen.comment = *comment;
            }
            if (!frameAt->empty() && !parsePoint(*frameAt, chosen.atX, chosen.atY)) {
                printError("--frame-at wants X,Y");
                exitCode = kUsage;
                return;
            }
            settings.frame = std::move(chosen);
        }
        PictureSource source;
        if (const Failure failure = findPicture(
                *path, lineOption->count() > 0 ? std::optional<int>(*line) : std::nullopt, source);
            !failure.ok()) {
            printError(failure.detail);
            exitCode = exitCodeOf(failure);
            return;
        }
        ResourceArchive common;
        openCommonArchive(common);
        const LineExportResult result =
            exportListedLine(source.entries, source.line, settings, common, *output);
        if (!result.written()) {
            // A failed write says so in the program's own words, with their line breaks.
            if (result.failedAt == LineExportStep::Write) {
                printWriteFailure(*output, result.failure);
            } else {
                printError(result.failure.detail);
            }
            exitCode = exitCodeOf(result.failure);
        }
    });
}

} // namespace vekss::cli
