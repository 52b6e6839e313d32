// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputPicture.h"

#include "CliOutput.h"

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

void printWriteFailure(const std::string& name, const ExportResult& result) {
    printMessage(result.refused ? refusedExportMessage(terminalText(name))
                                : failedExportMessage(terminalText(name), result.errorNumber));
}

bool writeOutputPicture(const std::string& name, const DibCanvas& picture) {
    const ExportResult result = exportPicture(name, picture);
    if (!result.written) {
        printWriteFailure(name, result);
    }
    return result.written;
}

} // namespace vekss::cli
