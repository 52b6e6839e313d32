// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"
#include "Commands.h"
#include "OutputPicture.h"
#include "PictureSource.h"

#include <memory>

namespace vekss::cli {

// Registers the compose subcommand, whose callback finds a picture source, composes it into a
// canvas and writes that to the output file. Each step runs only if the one before succeeded, and
// the first failure decides the exit status. The option values are shared with the callback
// because it runs after this function has returned.
void addComposeCommand(CLI::App& app, int& exitCode) {
    auto* command =
        app.add_subcommand("compose", "Write the picture the browser composes for a list line");
    auto path = std::make_shared<std::string>();
    auto line = std::make_shared<int>(0);
    auto output = std::make_shared<std::string>();
    command->add_option("PATH", *path, "folder of captures, or one capture file")->required();
    auto* lineOption = command->add_option("--line", *line, "list line of the folder, 0-based");
    command->add_option("-o,--output", *output, "file to write: .png, .jpg or .bmp")->required();
    command->callback([path, line, lineOption, output, &exitCode] {
        if (!acceptOutputName(*output)) {
            exitCode = kUsage;
            return;
        }
        PictureSource source;
        DibCanvas picture;
        // Whether --line was given is passed on, not just its value: the default 0 would otherwise
        // look like a request for the first line.
        Failure failure = findPicture(
            *path, lineOption->count() > 0 ? std::optional<int>(*line) : std::nullopt, source);
        if (failure.ok()) {
            failure = composePicture(source, picture);
        }
        if (!failure.ok()) {
            printError(failure.detail);
            exitCode = exitCodeOf(failure);
            return;
        }
        exitCode = exitCodeOf(writeOutputPicture(*output, picture));
    });
}

} // namespace vekss::cli
