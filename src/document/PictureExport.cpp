#include "PictureExport.h"

#include "../core/ImageWriters.h"
#include "../core/TextFormat.h"
#include "../res/Strings.h"

#include <algorithm>
#include <cctype>

namespace vekss {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

ExportFormat exportFormatOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return ExportFormat::None;
    }
    const std::string_view extension = name.substr(dot);
    if (equalsIgnoringCase(extension, ".png")) {
        return ExportFormat::Png;
    }
    if (equalsIgnoringCase(extension, ".jpg")) {
        return ExportFormat::Jpeg;
    }
    if (equalsIgnoringCase(extension, ".bmp")) {
        return ExportFormat::Bmp;
    }
    return ExportFormat::None;
}

std::string refusedExportMessage(std::string_view name) {
    const std::string file(name);
    return formatText(loadString(StringId::SaveFailed), file.c_str());
}

ExportResult exportPicture(const std::string& name, const DibCanvas& picture) {
    ExportResult result;
    bool written = false;
    switch (exportFormatOf(name)) {
    case ExportFormat::Png:
        written = savePng(name, picture, result.message);
        break;
    case ExportFormat::Jpeg:
        written = saveJpeg(name, picture, result.message);
        break;
    case ExportFormat::Bmp:
        written = saveBmp(name, picture, result.message);
        break;
    case ExportFormat::None:
        result.refused = true;
        result.message = refusedExportMessage(name);
        return result;
    }
    result.written = written;
    return result;
}

} // namespace vekss
