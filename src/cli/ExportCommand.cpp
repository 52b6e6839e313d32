#include "CliOutput.h"
#include "Commands.h"
#include "PictureSource.h"

#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "document/PictureExport.h"
#include "document/WorkingImage.h"
#include "frames/ExportPicture.h"
#include "frames/FrameComment.h"
#include "frames/FrameMode.h"
#include "frames/PhotoFrameState.h"

#include <memory>
#include <sstream>

namespace vekss::cli {

namespace {

bool parseTrim(const std::string& text, int (&values)[4]) {
    std::istringstream in(text);
    char comma = 0;
    return (in >> values[0] >> comma) && comma == ',' && (in >> values[1] >> comma) &&
           comma == ',' && (in >> values[2] >> comma) && comma == ',' && (in >> values[3]) &&
           in.peek() == std::char_traits<char>::eof();
}

// Opens the line's picture as the open flow does: a fresh working image of the composed
// picture's size, the chosen entry's record, the picture drawn in at 1:1.
bool openPicture(const PictureSource& source, WorkingImage& working, std::string& error) {
    DibCanvas picture;
    CaptureRecord record;
    if (!composePicture(source, picture, error, &record)) {
        return false;
    }
    if (!working.create(picture.width(), picture.height())) {
        error = "no memory for a picture of " + std::to_string(picture.width()) + " x " +
                std::to_string(picture.height());
        return false;
    }
    if (source.line.chosen >= 0) {
        working.setRecord(record);
    }
    picture.draw(*working.currentCanvas(), 0, 0);
    return true;
}

bool parsePoint(const std::string& text, int& x, int& y) {
    std::istringstream in(text);
    char comma = 0;
    return (in >> x >> comma) && comma == ',' && (in >> y) &&
           in.peek() == std::char_traits<char>::eof();
}

// The picture an export writes: framed as the window frames it (the frame's top-left at
// `at`, shifted inside the picture), or the whole picture with the corner mark.
std::unique_ptr<DibCanvas> exportComposition(WorkingImage& working, std::optional<int> frameIndex,
                                             const std::string* comment, int atX, int atY,
                                             std::string& error) {
    // The picture is still written without what the archive lacks, but never silently.
    if (const ArchiveReport report = checkArchive(kCommonArchiveName);
        report.state != ArchiveState::Ok) {
        printWarning(archiveProblemText(report));
    }
    ResourceArchive common;
    common.open(kCommonArchiveName);
    PhotoFrameState state;
    const DibCanvas* current = working.currentCanvas();
    if (frameIndex) {
        const std::vector<FrameEntry> frames = readFrameList(common);
        if (*frameIndex < 0 || *frameIndex >= static_cast<int>(frames.size())) {
            error = "--frame " + std::to_string(*frameIndex) + ": the frame list has " +
                    std::to_string(frames.size()) + " frames" +
                    (common.isOpen() ? "" : " (Common.dlz was not found)");
            return nullptr;
        }
        if (current == nullptr ||
            !frameCommandState(FrameCommand::Use, state, true, current->width(), current->height())
                 .enabled) {
            error = "a photo frame needs a picture of at least 480 x 272";
            return nullptr;
        }
        const FrameEntry& entry = frames[static_cast<std::size_t>(*frameIndex)];
        FrameChoice choice;
        if (!makeFrameChoice(common, frames, *frameIndex,
                             comment != nullptr ? commentWithCrLf(*comment) : state.comment,
                             choice)) {
            error = "frame " + entry.name + ": its picture " + entry.pictureEntry +
                    " is missing from Common.dlz or damaged";
            return nullptr;
        }
        enterFrameMode(state, std::move(choice), atX, atY, current->width(), current->height());
    }
    auto picture = composeExportPicture(current, working.recordIfCapture(), state,
                                        common.isOpen() ? &common : nullptr);
    if (picture == nullptr) {
        error = "there is no captured picture to export";
    }
    return picture;
}

} // namespace

void addExportCommand(CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand(
        "export", "Open a picture, apply edits in the order given and export it");
    auto path = std::make_shared<std::string>();
    auto line = std::make_shared<int>(0);
    auto trims = std::make_shared<std::vector<std::string>>();
    auto reductions = std::make_shared<std::vector<int>>();
    auto output = std::make_shared<std::string>();
    command->add_option("PATH", *path, "folder of captures, or one capture file")->required();
    auto* lineOption = command->add_option("--line", *line, "list line of the folder, 0-based");
    auto* trimOption = command->add_option("--trim", *trims, "trim to X,Y,W,H")
                           ->type_name("X,Y,W,H")
                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                           ->allow_extra_args(false);
    auto* reduceOption = command->add_option("--reduce", *reductions, "reduce to PERCENT")
                             ->type_name("PERCENT")
                             ->check(CLI::Range(1, 100))
                             ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                             ->allow_extra_args(false);
    auto* undoFlag = command->add_flag("--undo")->description("undo the last edit");
    auto* redoFlag = command->add_flag("--redo")->description("redo the undone edit");
    auto frame = std::make_shared<int>(0);
    auto comment = std::make_shared<std::string>();
    auto* frameOption = command->add_option("--frame", *frame, "photo frame N of the frame list");
    auto* commentOption = command->add_option("--comment", *comment, "comment in the frame's box")
                              ->needs(frameOption);
    auto frameAt = std::make_shared<std::string>();
    command->add_option("--frame-at", *frameAt, "the frame's top-left picture point (default 0,0)")
        ->type_name("X,Y")
        ->needs(frameOption);
    command->add_option("-o,--output", *output, "file to write: .png, .jpg or .bmp")->required();
    command->callback([=, &exitCode] {
        PictureSource source;
        std::string error;
        WorkingImage working;
        if (!findPicture(*path, lineOption->count() > 0 ? std::optional<int>(*line) : std::nullopt,
                         source, error) ||
            !openPicture(source, working, error)) {
            printError(error);
            exitCode = kFailed;
            return;
        }
        std::size_t trimIndex = 0;
        std::size_t reduceIndex = 0;
        for (const CLI::Option* option : command->parse_order()) {
            if (option == trimOption) {
                int values[4] = {};
                if (!parseTrim((*trims)[trimIndex++], values)) {
                    printError("--trim wants X,Y,W,H");
                    exitCode = kUsage;
                    return;
                }
                if (!working.trimFits(values[0], values[1], values[2], values[3])) {
                    const DibCanvas& current = *working.currentCanvas();
                    printError("--trim " + (*trims)[trimIndex - 1] +
                               ": the rectangle must lie inside the " +
                               std::to_string(current.width()) + " x " +
                               std::to_string(current.height()) + " picture");
                    exitCode = kFailed;
                    return;
                }
                if (!working.trim(values[0], values[1], values[2], values[3])) {
                    printError("--trim " + (*trims)[trimIndex - 1] + ": no memory for the picture");
                    exitCode = kFailed;
                    return;
                }
            } else if (option == reduceOption) {
                const int percent = (*reductions)[reduceIndex++];
                if (!working.reduce(static_cast<float>(percent) * 0.01f)) {
                    printError("--reduce " + std::to_string(percent) +
                               ": the picture would have no pixels left");
                    exitCode = kFailed;
                    return;
                }
            } else if (option == undoFlag) {
                working.undo();
            } else if (option == redoFlag) {
                working.redo();
            }
        }
        int atX = 0;
        int atY = 0;
        if (!frameAt->empty() && !parsePoint(*frameAt, atX, atY)) {
            printError("--frame-at wants X,Y");
            exitCode = kUsage;
            return;
        }
        std::unique_ptr<DibCanvas> picture = exportComposition(
            working, frameOption->count() > 0 ? std::optional<int>(*frame) : std::nullopt,
            commentOption->count() > 0 ? comment.get() : nullptr, atX, atY, error);
        if (picture == nullptr) {
            printError(error);
            exitCode = kFailed;
            return;
        }
        const ExportResult result = exportPicture(*output, *picture);
        if (!result.written) {
            printError(result.message);
            exitCode = kFailed;
        }
    });
}

} // namespace vekss::cli
