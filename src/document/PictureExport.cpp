// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureExport.h"

#include "core/ImageWriters.h"

#include <algorithm>
#include <cctype>

namespace vekss {

namespace {

// Picks an image writer from the extension of a file name and runs it. One format test serves both
// the early name check and the export itself, so the two refuse the same names. Refusals and the
// writers' own errors come back as the same failure type.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower takes only unsigned char values and EOF, so a char that may be
               // negative, as in a UTF-8 name, is cast first.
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
    // The dot stays in the extension: "a.PNG" matches, "a.png.txt" and "a.jpeg" do not.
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
    return saveFailedMessage(name, Failure{FailureKind::Refused, 0, {}, {}});
}

Failure checkExportName(const std::string& name) {
    if (exportFormatOf(name) != ExportFormat::None) {
        return {};
    }
    return {FailureKind::Refused, 0, refusedExportMessage(name),
            name + ": not a .png, .jpg or .bmp name"};
}

Failure exportPicture(const std::string& name, const DibCanvas& picture, int jpegQuality) {
    switch (exportFormatOf(name)) {
    case ExportFormat::Png:
        return savePng(name, picture);
    case ExportFormat::Jpeg:
        return saveJpeg(name, picture, jpegQuality);
    case ExportFormat::Bmp:
        return saveBmp(name, picture);
    case ExportFormat::None:
        break;
    }
    // Only a refused format gets here, so this returns the refusal and not the empty result.
    return checkExportName(name);
}

} // namespace vekss
