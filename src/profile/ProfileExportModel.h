// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProfileSheet.h"

#include <cstdint>
#include <string>

namespace vekss {

class DibCanvas;
class RanchData;
class ResourceArchive;

// What the profile export dialog shows and does, without the widgets: the sheet with the
// user's choices (kept in the ranch data at once), the output path, the background colour,
// the preview picture and the writing of the file.
class ProfileExportModel {
public:
    static constexpr std::uint32_t kBackgroundColours[2] = {0x00FFFFFF, 0x00000000};
    static constexpr int kCustomCategory = 3;

    // The sheet's proposed file: the document's path name (folder and base name) followed
    // by "_Profile.png".
    static std::string proposedPath(const std::string& documentPathName);

    // Builds the sheet from the ranch's last choices; the background starts white. False
    // when there is nothing to draw (no ranch, no data or missing artwork).
    bool open(const ResourceArchive* common, RanchData* ranch, const std::string& outputPath);

    const std::string& outputPath() const { return outputPath_; }
    void setOutputPath(const std::string& path) { outputPath_ = path; }

    // The ranch's choices; the defaults when there is no ranch.
    int design() const;
    bool useName() const;
    int category() const;
    // Each returns whether the sheet changed and the preview needs a redraw.
    bool setDesign(int design);
    bool setUseName(bool useName);
    bool setCategory(int category);
    // "設定" opens the custom selection: only for the custom category.
    bool customSettingsEnabled() const { return category() == kCustomCategory; }

    int backgroundIndex() const { return backgroundIndex_; }
    void setBackgroundIndex(int index) { backgroundIndex_ = index == 1 ? 1 : 0; }
    std::uint32_t backgroundColour() const { return kBackgroundColours[backgroundIndex_]; }

    ProfileSheet& sheet() { return sheet_; }
    const ProfileSheet& sheet() const { return sheet_; }
    bool hasPicture() const { return sheet_.sheet().hasPicture(); }
    // What the preview says instead of a sheet when the artwork is missing: which archive was
    // not found or is damaged. Empty while there is a picture.
    std::string previewNotice() const;

    // The preview of a width x height control: the sheet at (0, 0), 1:1, its transparent
    // parts showing the chosen background, cut at the control's edges; the face colour
    // around it.
    // False when the canvas cannot be made.
    bool drawPreview(DibCanvas& canvas, int width, int height, std::uint32_t faceColour) const;

    // The least size of the preview control, in its units of ratio device pixels each, that
    // holds the whole sheet 1:1, so that it scrolls to the sheet's last row and column; 0 x 0
    // without a picture. A ratio that is not positive counts as 1.
    struct Extent {
        int width = 0;
        int height = 0;
        bool operator==(const Extent&) const = default;
    };
    Extent previewExtent(double ratio) const;

    // Writing: whether the output file exists, the question that asks before replacing it,
    // and the write itself with the message that reports it.
    bool outputExists() const;
    std::string overwriteQuestion() const;
    struct WriteResult {
        enum class Status { NoPicture, Written, Failed };
        Status status = Status::NoPicture;
        std::string message; // what to tell the user; empty for NoPicture
        Failure failure;     // a failed write's own failure
    };
    WriteResult writeSheet() const;

private:
    ProfileSheet sheet_;
    const ResourceArchive* common_ = nullptr;
    RanchData* ranch_ = nullptr;
    std::string outputPath_;
    int backgroundIndex_ = 0;
};

} // namespace vekss
