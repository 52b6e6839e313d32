// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentOpen.h"

#include "DocumentTitle.h"
#include "WorkingImage.h"
#include "browser/CaptureListEntry.h"
#include "image/DibCanvas.h"
#include "profile/RanchData.h"

namespace vekss {

// Puts a composed picture and its capture record into the working image, and derives the names
// that an open or an export leaves in the document. Both opening overloads set the record first
// and then draw into the current canvas; only the one returning bool creates that canvas itself.
// The name helpers are plain string cuts and never touch the disk.
std::string browserFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

namespace {

void drawOpenedPicture(WorkingImage& image, const DibCanvas& picture) {
    // Without a canvas the draw is skipped silently, so the canvas must exist before this call.
    if (DibCanvas* canvas = image.currentCanvas(); canvas != nullptr) {
        picture.draw(*canvas, 0, 0);
    }
}

} // namespace

bool openComposedPicture(WorkingImage& image, const DibCanvas& picture,
                         const CaptureRecord& record) {
    // The record before the pictures: those made anew carry it, and a line without a capture
    // keeps none of the one opened before.
    image.setRecord(record);
    if (!image.create(picture.width(), picture.height())) {
        return false;
    }
    drawOpenedPicture(image, picture);
    return true;
}

OpenedDocument openComposedPicture(WorkingImage& image, const DibCanvas& picture,
                                   const CaptureListEntry& entry, const CaptureRecord& record,
                                   const std::string& folder,
                                   std::unique_ptr<RanchData>& ranchData) {
    image.setRecord(record);
    drawOpenedPicture(image, picture);
    if (record.kind == CaptureKind::Photo) {
        if (ranchData == nullptr) {
            ranchData = std::make_unique<RanchData>();
        }
        // Invalid data is parsed with length 0; the record's length is used only when its data is
        // valid.
        const int length = record.data.isValid() ? record.data.length : 0;
        ranchData->parse(record.data.data(), static_cast<std::size_t>(length));
    } else if (record.kind == CaptureKind::TitleScreen) {
        ranchData.reset();
    }
    return {folder + entry.baseName, documentTitle(record)};
}

std::string proposedExportName(const std::string& pathName, const std::string& title) {
    if (!pathName.empty()) {
        return pathName;
    }
    // With none of the three characters found the whole title is kept; "Emi: spring" gives
    // "Emi.png".
    return title.substr(0, title.find_first_of(":/\\")) + ".png";
}

std::string pathNameAfterExport(const std::string& name) {
    // Only the last dot counts: "/a/b.c.png" becomes "/a/b.c".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string fileTitleOf(const std::string& pathName) {
    const std::size_t slash = pathName.rfind('/');
    return slash == std::string::npos ? pathName : pathName.substr(slash + 1);
}

} // namespace vekss
