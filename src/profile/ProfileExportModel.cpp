// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileExportModel.h"

#include "RanchData.h"

#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "res/Strings.h"
#include "text/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace vekss {

// Keeps the state of an export dialog around a ProfileSheet. The ranch holds the design, name and
// category choices, the sheet draws them, and the output path and background index stay here.
// open() comes first: it stores the archive and ranch pointers, which have to stay valid while the
// model is in use. The setters go through the sheet once it is built and straight to the ranch
// before that. drawPreview() and writeSheet() take the same background colour, so the preview
// shows what the file will get.
std::string ProfileExportModel::proposedPath(const std::string& documentPathName) {
    return documentPathName + std::string(loadString(StringId::ProfileSuffix));
}

bool ProfileExportModel::open(const ResourceArchive* common, RanchData* ranch,
                              const std::string& outputPath) {
    common_ = common;
    ranch_ = ranch;
    outputPath_ = outputPath;
    backgroundIndex_ = 0;
    return sheet_.build(common, ranch);
}

int ProfileExportModel::design() const {
    return ranch_ != nullptr ? ranch_->design() : 0;
}

bool ProfileExportModel::useName() const {
    return ranch_ != nullptr ? ranch_->useName() : true;
}

int ProfileExportModel::category() const {
    return ranch_ != nullptr ? ranch_->category() : 0;
}

bool ProfileExportModel::setDesign(int design) {
    // Picking the current design again changes nothing, so no redraw is asked for.
    if (design == this->design() || design < 0 || design > 1) {
        return false;
    }
    if (sheet_.isBuilt()) {
        sheet_.setDesign(design);
    } else if (ranch_ != nullptr) {
        // A design whose artwork was missing left the sheet empty: the other may draw.
        ranch_->setDesign(design);
        // The choice is stored first because the build takes the design from the ranch.
        sheet_.build(common_, ranch_);
    }
    return true;
}

bool ProfileExportModel::setUseName(bool useName) {
    if (useName == this->useName()) {
        return false;
    }
    if (sheet_.isBuilt()) {
        sheet_.setUseName(useName);
    } else if (ranch_ != nullptr) {
        // Only the choice is stored: unlike a new design, it brings in no other artwork, so no
        // build is tried.
        ranch_->setUseName(useName);
    }
    return true;
}

bool ProfileExportModel::setCategory(int category) {
    if (category == this->category() || category < 0 || category > kCustomCategory) {
        return false;
    }
    if (sheet_.isBuilt()) {
        sheet_.setCategory(category);
    } else if (ranch_ != nullptr) {
        ranch_->setCategory(category);
    }
    return true;
}

bool ProfileExportModel::drawPreview(DibCanvas& canvas, int width, int height,
                                     std::uint32_t faceColour) const {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The canvas is reused while the control keeps its size; only a new size or a canvas without a
    // picture makes a new one.
    if (canvas.width() != width || canvas.height() != height || !canvas.hasPicture()) {
        if (!canvas.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height)) {
            return false;
        }
    }
    RasterImage& target = *canvas.image();
    // The face colour covers everything first, then the background goes under the sheet alone: a
    // 300-pixel-wide sheet in a 400-pixel-wide control leaves 100 columns of face colour at its
    // right.
    fillRect(target, {0, 0, width, height}, faceColour);
    if (const RasterImage* picture = sheet_.sheet().image(); picture != nullptr) {
        // The sheet's transparent parts show the background it will be written with.
        fillRect(target,
                 {0, 0, std::min(width, picture->width()), std::min(height, picture->height())},
                 backgroundColour());
        target.blitAll(*picture, 0, 0, true); // clipped to the canvas, never scaled
    }
    return true;
}

ProfileExportModel::Extent ProfileExportModel::previewExtent(double ratio) const {
    const RasterImage* picture = sheet_.sheet().image();
    if (picture == nullptr || picture->isEmpty()) {
        return {};
    }
    // Written as a negation so that NaN, for which every such comparison is false, also becomes 1.
    if (!(ratio > 0)) {
        ratio = 1;
    }
    // Rounded up: a part of a unit left over still holds the sheet's last device pixels.
    const auto units = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
    // 1001 pixels at a ratio of 1.5 make 667.33 and so 668 units.
    return {units(picture->width()), units(picture->height())};
}

std::string ProfileExportModel::previewNotice() const {
    // No picture while the artwork state is Ok means that the archives are not the cause, so there
    // is no archive to name.
    if (hasPicture() || sheet_.artworkProblem().state == ArchiveState::Ok) {
        return {};
    }
    const ArchiveReport& problem = sheet_.artworkProblem();
    std::string text = problem.fileName;
    text += problem.state == ArchiveState::Missing ? " が見つからないので、\n"
                                                   : " が壊れているので、\n";
    // The common archive serves both designs, so a design is named only when its own archive is at
    // fault.
    if (problem.fileName != kCommonArchiveName) {
        text += design() == 1 ? "デザイン「黒板」の" : "デザイン「布」の";
    }
    text += "プロフィールを表示できません。";
    return text;
}

bool ProfileExportModel::outputExists() const {
    // The error_code overload reports a failed lookup as false instead of throwing, so such a path
    // counts as not existing.
    std::error_code error;
    return !outputPath_.empty() && std::filesystem::exists(outputPath_, error);
}

std::string ProfileExportModel::overwriteQuestion() const {
    return substituteArgument(loadString(StringId::ProfileOverwrite), outputPath_);
}

ProfileExportModel::WriteResult ProfileExportModel::writeSheet() const {
    WriteResult result;
    // Nothing is written and the result keeps its NoPicture status and empty message.
    if (!hasPicture()) {
        return result;
    }
    result.failure = sheet_.writePicture(outputPath_, backgroundColour());
    if (result.failure.ok()) {
        result.status = WriteResult::Status::Written;
        result.message = std::string(loadString(StringId::ProfileSaved));
    } else {
        result.status = WriteResult::Status::Failed;
        // In the same words as a failed export of the picture.
        result.message = result.failure.message;
    }
    return result;
}

} // namespace vekss
