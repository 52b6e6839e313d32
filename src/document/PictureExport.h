// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ImageWriters.h"
#include "image/DibCanvas.h"

#include <string>
#include <string_view>

namespace vekss {

enum class ExportFormat { None, Png, Jpeg, Bmp };

// The format named by the text from the last "." of name, compared without regard to case
// with ".png", ".jpg" and ".bmp"; None for anything else or no ".".
ExportFormat exportFormatOf(std::string_view name);

// The message shown when name's extension is refused: the save-failed text with name,
// then why.
std::string refusedExportMessage(std::string_view name);
// The message shown when writing name failed with the system's error number (0: the
// encoder's own failure): the save-failed text with name, then why, in Japanese.
std::string failedExportMessage(std::string_view name, int errorNumber);

// The export step of saving: writes the picture by the extension of name. A refused
// extension writes nothing and gives the refusal message; a writer failure gives the failure
// message, with the system's error number and the writer's "<path>: <reason>" in detail.
struct ExportResult {
    bool written = false;
    bool refused = false;
    int errorNumber = 0;
    std::string message;
    std::string detail;
};
// A JPEG is written at jpegQuality (1 ... 100).
ExportResult exportPicture(const std::string& name, const DibCanvas& picture,
                           int jpegQuality = kDefaultJpegQuality);

} // namespace vekss
