// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/Failure.h"

#include <string>
#include <string_view>
#include <vector>

namespace vekss {

// The search pattern's folder part: the folder with a trailing "/" (added unless present).
std::string folderWithSeparator(const std::string& folder);

// Names of the regular files directly in folder whose names end in ".png" in any letter
// case, in ascending byte order. Empty when the folder cannot be read.
std::vector<std::string> listPngFiles(const std::string& folder);

// A capture file's base name: the text before the last "_", empty without one. The files of a
// panorama share it.
std::string_view captureBaseName(std::string_view fileName);

// Whether the file name has a "_", so that the file can share a group with the other files of
// its base name. A file whose name has none is a picture of its own.
bool namesAGroup(std::string_view fileName);

// The file name without its ".png" (in any letter case); the name itself without one.
std::string_view pictureFileStem(std::string_view fileName);

// listPngFiles restricted to the names that have a "_" and whose captureBaseName is baseName.
std::vector<std::string> listPngFilesOfBase(const std::string& folder, std::string_view baseName);

// The files a group holding fileName can be made of: listPngFilesOfBase of its base name, or
// fileName alone (when it is listed) for a name without "_".
std::vector<std::string> listPngFilesGroupedWith(const std::string& folder,
                                                 std::string_view fileName);

// 0 when folder is a folder whose entries can be listed, else the system's error number, so
// that an unreadable folder is not taken for an empty one.
int folderListingError(const std::string& folder);

// Nothing when folder can be listed (folderListingError); otherwise a system failure,
// "<folder>: <the system's reason>" as its detail.
Failure checkFolderReadable(const std::string& folder);

} // namespace vekss
