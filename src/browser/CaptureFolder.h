#pragma once

#include <string>
#include <vector>

namespace vekss {

// The search pattern's folder part: the folder with a trailing "/" (added unless present).
std::string folderWithSeparator(const std::string& folder);

// Names of the regular files directly in folder whose names end in ".png" in any letter
// case, in ascending byte order. Empty when the folder cannot be read.
std::vector<std::string> listPngFiles(const std::string& folder);

} // namespace vekss
