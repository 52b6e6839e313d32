// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveContactSheet.h"

#include "ResourceArchive.h"

#include "png/PngImage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vekss {

namespace {

// Builds one picture out of an archive's picture entries in two passes: the first adds up what the
// sheet would measure and decodes the pictures it keeps, the second paints them from top to
// bottom. The running width and height are raised only after a picture has loaded, so they
// describe exactly the pictures kept. Both limits are tested on declared sizes before an entry is
// unpacked, and exceeding one ends the call with a failure instead of a shorter sheet.
Failure cannotShow(const ResourceArchive& archive, const std::string& why) {
    return {FailureKind::BadData, 0, {}, archive.path() + ": " + why};
}

} // namespace

Failure buildContactSheet(const ResourceArchive& archive, PngImage& sheet) {
    sheet.reset();
    std::vector<std::unique_ptr<PngImage>> pictures;
    std::int64_t width = 0, height = 8, decoded = 0;
    std::uint64_t unpacked = 0;
    for (const auto& entry : archive.entries()) {
        std::uint32_t declaredWidth = 0, declaredHeight = 0;
        if (!archive.peekPictureSize(entry.name, declaredWidth, declaredHeight)) {
            continue; // no picture: never unpacked whole
        }
        // What the sheet would hold with this picture, checked before it is unpacked.
        const std::int64_t pixels = std::int64_t{declaredWidth} * declaredHeight;
        // Margins are part of both sums: pictures of 100x50 and 200x30 give a width of 216 and a
        // height of 8 + 50 + 8 + 30 + 8 = 104.
        const std::int64_t newWidth = std::max<std::int64_t>(width, declaredWidth + 16);
        const std::int64_t newHeight = height + declaredHeight + 8;
        if (decoded + pixels > kMaxContactSheetPixels ||
            newWidth * newHeight > kMaxContactSheetPixels) {
            return cannotShow(archive, "the pictures are too large to show on one sheet (over " +
                                           std::to_string(kMaxContactSheetPixels >> 20) +
                                           " megapixels)");
        }
        // A damaged entry counts too: its unpacking was work all the same.
        unpacked += entry.unpackedSize;
        if (unpacked > kMaxContactSheetUnpackedBytes) {
            return cannotShow(archive,
                              "the pictures hold too much data to show on one sheet (over " +
                                  std::to_string(kMaxContactSheetUnpackedBytes >> 20) +
                                  " MiB unpacked)");
        }
        auto picture = std::make_unique<PngImage>();
        // A picture whose decoded size differs from the declared one is left out, because the
        // sheet was measured with the declared size.
        if (!archive.loadPicture(entry.name, *picture) ||
            picture->width() != static_cast<int>(declaredWidth) ||
            picture->height() != static_cast<int>(declaredHeight)) {
            continue;
        }
        decoded += pixels;
        width = newWidth;
        height = newHeight;
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty() ||
        !sheet.create(PixelFormat::Rgb, static_cast<int>(width), static_cast<int>(height), 8)) {
        return cannotShow(archive, "no pictures to show");
    }
    std::fill(sheet.pixels(), sheet.pixels() + sheet.bufferSize(), 0x80);
    int y = 8;
    // Takes the same order and the same steps as the height sum above, so the last picture ends 8
    // pixels above the lower edge.
    for (const auto& picture : pictures) {
        sheet.blitAll(*picture, 8, y, false);
        y += picture->height() + 8;
    }
    return {};
}

} // namespace vekss
