// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureExport.h"

#include "core/ImageWriters.h"
#include "res/Strings.h"
#include "res/WriteFailureText.h"
#include "text/TextFormat.h"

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

namespace {

std::string saveFailedText(std::string_view name, const std::string& reason) {
    const std::string file(name);
    return formatText(loadString(StringId::SaveFailed), file) + "\n\n" + reason;
}

} // namespace

std::string refusedExportMessage(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    return saveFailedText(name, unsupportedExtensionReason(hasExtension ? name.substr(dot) : ""));
}

std::string failedExportMessage(std::string_view name, int errorNumber) {
    return saveFailedText(name, writeFailureReason(errorNumber));
}

ExportResult exportPicture(const std::string& name, const DibCanvas& picture, int jpegQuality) {
    ExportResult result;
    bool written = false;
    switch (exportFormatOf(name)) {
    case ExportFormat::Png:
        written = savePng(name, picture, result.detail, &result.errorNumber);
        break;
    case ExportFormat::Jpeg:
        written = saveJpeg(name, picture, result.detail, &result.errorNumber, jpegQuality);
        break;
    case ExportFormat::Bmp:
        written = saveBmp(name, picture, result.detail, &result.errorNumber);
        break;
    case ExportFormat::None:
        result.refused = true;
        result.message = refusedExportMessage(name);
        return result;
    }
    result.written = written;
    if (!written) {
        result.message = failedExportMessage(name, result.errorNumber);
    }
    return result;
}

} // namespace vekss
