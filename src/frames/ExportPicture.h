// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace vekss {

class DibCanvas;
class PhotoFrameState;
class ResourceArchive;
struct CaptureRecord;

// The picture an export writes: in frame mode the area under the frame with the frame
// combined over it (the frame's size, whatever the photo's), otherwise the whole picture
// with the corner mark in its bottom-right corner (no mark when the archive lacks it). None
// without a picture or a capture record.
std::unique_ptr<DibCanvas> composeExportPicture(const DibCanvas* current,
                                                const CaptureRecord* record,
                                                const PhotoFrameState& frame,
                                                const ResourceArchive* archive);

// Puts the corner mark of the archive on the picture; false when the archive lacks it.
bool stampCornerMark(DibCanvas& picture, const ResourceArchive& archive);

} // namespace vekss
