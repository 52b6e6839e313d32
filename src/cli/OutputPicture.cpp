// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputPicture.h"

#include "CliOutput.h"

#include "core/ImageWriters.h"
#include "document/PictureExport.h"

namespace vekss::cli {

bool acceptOutputName(const std::string& name) {
    if (exportFormatOf(name) != ExportFormat::None) {
        return true;
    }
    // The name is the user's: escaped where it is put into the program's own text.
    printMessage(refusedExportMessage(terminalText(name)));
    return false;
}

void printWriteFailure(const std::string& name, const Failure& failure) {
    printMessage(saveFailedMessage(terminalText(name), failure));
}

Failure writeOutputPicture(const std::string& name, const DibCanvas& picture) {
    const Failure failure = exportPicture(name, picture);
    if (!failure.ok()) {
        printWriteFailure(name, failure);
    }
    return failure;
}

} // namespace vekss::cli
