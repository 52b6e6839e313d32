// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureList.h"
#include "browser/CaptureListEntry.h"
#include "image/DibCanvas.h"
#include "image/Failure.h"

#include <optional>
#include <string>
#include <vector>

namespace vekss::cli {

// The list line a command works on and the folder search it came from.
struct PictureSource {
    std::vector<CaptureListEntry> entries;
    CaptureListLine line;
    // For a capture file: its path as listed and the whole record the search read from it.
    std::string filePath;
    CaptureRecord fileRecord;
};

// The whole record of the line's chosen entry: the one the search kept when the entry is the
// file that was named, else read again. False when the file no longer holds that capture.
bool chosenRecord(const PictureSource& source, CaptureRecord& record);

// PATH is a folder (the line is --line, 0 when not given) or a capture file (the line whose
// group holds it). A failure whose detail names the path when there is no such line.
Failure findPicture(const std::string& path, std::optional<int> line, PictureSource& source);

// The browser's composed picture of the line into canvas.
Failure composePicture(const PictureSource& source, DibCanvas& canvas);

} // namespace vekss::cli
