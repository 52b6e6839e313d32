// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ImageWriters.h"
#include "image/DibCanvas.h"
#include "image/Failure.h"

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

// Whether name can be exported at all: the Refused failure exportPicture gives for it (its
// message the refusal), or none. Asked before the picture is made.
Failure checkExportName(const std::string& name);

// The export step of saving: writes the picture by the extension of name; a JPEG at
// jpegQuality (1 ... 100). A refused name writes nothing and gives checkExportName's failure;
// a writer's failure is the writer's own (its message for the user, the system's error number
// and "<path>: <reason>").
Failure exportPicture(const std::string& name, const DibCanvas& picture,
                      int jpegQuality = kDefaultJpegQuality);

} // namespace vekss
