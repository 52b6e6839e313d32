// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveContactSheet.h"

#include "ResourceArchive.h"

#include "../png/PngImage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vekss {

// Decodes the pictures first, adding up the sheet's size, then creates the grey sheet and blits
// them in the same order. The layout is worked out twice: the drawing pass must step down by
// picture height plus 8 as the measuring pass did, or pictures would run off the sheet.
bool buildContactSheet(const ResourceArchive& archive, PngImage& sheet, std::string& error) {
    sheet.reset();
    std::vector<std::unique_ptr<PngImage>> pictures;
    std::int64_t width = 0, height = 8, decoded = 0;
    for (const auto& entry : archive.entries()) {
        auto picture = std::make_unique<PngImage>();
        if (!archive.loadPicture(entry.name, *picture)) {
            continue;
        }
        decoded += std::int64_t{picture->width()} * picture->height();
        width = std::max<std::int64_t>(width, picture->width() + 16);
        height += picture->height() + 8;
        // Both limits matter: a 10000x10 and a 10x10000 picture decode to only 200,000 pixels, yet
        // need a sheet of 10016x10034, over 100 million.
        if (decoded > kMaxContactSheetPixels || width * height > kMaxContactSheetPixels) {
            error = archive.path() + ": the pictures are too large to show on one sheet (over " +
                    std::to_string(kMaxContactSheetPixels >> 20) + " megapixels)";
            return false;
        }
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty() ||
        !sheet.create(PixelFormat::Rgb, static_cast<int>(width), static_cast<int>(height), 8)) {
        error = archive.path() + ": no pictures to show";
        return false;
    }
    std::fill(sheet.pixels(), sheet.pixels() + sheet.bufferSize(), 0x80);
    int y = 8;
    for (const auto& picture : pictures) {
        sheet.blitAll(*picture, 8, y, false);
        y += picture->height() + 8;
    }
    return true;
}

} // namespace vekss
