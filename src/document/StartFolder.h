// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vekss {

// The nearest folder that exists for a path that may not: the path itself when it is a
// folder, else its closest existing parent, always ending in "/". A relative path is taken
// from the current folder. Empty only for an empty path.
std::string nearestExistingFolder(const std::string& path);

// A folder as the user typed or pasted it, made into the browser's form: surrounding blanks
// and a "file://" prefix dropped, a leading "~" taken as home, "%20"-style escapes of a
// pasted address decoded, and a "/" at the end. Empty stays empty.
std::string typedFolder(const std::string& text, const std::string& home);

} // namespace vekss
