// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureList.h"
#include "browser/CaptureListEntry.h"
#include "image/DibCanvas.h"
#include "image/Failure.h"

#include <memory>
#include <string>
#include <vector>

namespace vekss {

class ResourceArchive;

// The picture exporting line without edits writes, into picture: the line opened as the
// browser opens it, with the corner mark. A failure, and no picture, when the line cannot be
// opened.
Failure listedLineExportPicture(const std::vector<CaptureListEntry>& entries,
                                const CaptureListLine& line, const ResourceArchive& common,
                                std::unique_ptr<DibCanvas>& picture);

// The file a line stands for when it is one capture file (a single photo or a title screen):
// that file's path. Empty for a panorama of several files or a line without a capture.
std::string listedLineOwnFile(const std::vector<CaptureListEntry>& entries,
                              const CaptureListLine& line);
// The same for the group of entry, one of entries.
std::string groupOwnFile(const std::vector<CaptureListEntry>& entries,
                         const CaptureListEntry& entry);

} // namespace vekss
