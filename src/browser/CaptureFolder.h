// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// listPngFiles restricted to the names whose captureBaseName is baseName.
std::vector<std::string> listPngFilesOfBase(const std::string& folder, std::string_view baseName);

// True when folder is a folder whose entries can be listed; otherwise false with the system's
// reason, so that an unreadable folder is not taken for an empty one.
bool folderIsReadable(const std::string& folder, std::string& reason);

} // namespace vekss
