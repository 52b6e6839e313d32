#pragma once

#include "../core/DibCanvas.h"

#include <string>
#include <string_view>

namespace vekss {

enum class ExportFormat { None, Png, Jpeg, Bmp };

// The format named by the text from the last "." of name, compared without regard to case
// with ".png", ".jpg" and ".bmp"; None for anything else or no ".".
ExportFormat exportFormatOf(std::string_view name);

// The message shown when name's extension is refused.
std::string refusedExportMessage(std::string_view name);

// The export step of saving: writes the picture by the extension of name. A refused
// extension writes nothing and gives the refusal message; a writer failure gives
// "<path>: <reason>".
struct ExportResult {
    bool written = false;
    bool refused = false;
    std::string message;
};
ExportResult exportPicture(const std::string& name, const DibCanvas& picture);

} // namespace vekss
