// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace vekss {

class DibCanvas;
class RanchData;
class WorkingImage;
struct CaptureListEntry;
struct CaptureRecord;

// The folder the capture browser starts in for a path: everything up to and including its
// last "/", or the whole path when it has none.
std::string browserFolderOf(const std::string& path);

// What an open leaves in the document.
struct OpenedDocument {
    std::string pathName; // folder and base name, no extension
    std::string title;
};

// Makes image anew at the size of a picture the browser composed, keeps the chosen entry's
// whole record (kind None: the line has no capture) and draws the picture in at 1:1: what
// opening a picture does to the working image, in the window and in `vekss export`. False
// when there is no memory for the picture.
bool openComposedPicture(WorkingImage& image, const DibCanvas& picture,
                         const CaptureRecord& record);

// Takes a picture the browser composed into a fresh working image of its size: the chosen
// entry's whole record is kept and the picture drawn in 1:1. A photo's ranch data is parsed
// (created when there is none), a title screen's dropped; other kinds leave it alone. folder
// ends in "/".
OpenedDocument openComposedPicture(WorkingImage& image, const DibCanvas& picture,
                                   const CaptureListEntry& entry, const CaptureRecord& record,
                                   const std::string& folder,
                                   std::unique_ptr<RanchData>& ranchData);

// The name the export prompt proposes: the path name, or with none the title cut before its
// first ":", "/" or "\" followed by ".png".
std::string proposedExportName(const std::string& pathName, const std::string& title);

// The document's path name after an export to name: name cut at its last ".".
std::string pathNameAfterExport(const std::string& name);

// The part of a path name after its last "/": what the caption shows after an export.
std::string fileTitleOf(const std::string& pathName);

} // namespace vekss
