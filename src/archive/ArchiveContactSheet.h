// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vekss {

class PngImage;
class ResourceArchive;

// Pixels of all pictures a contact sheet decodes together, and of the sheet itself.
constexpr std::int64_t kMaxContactSheetPixels = std::int64_t{64} << 20;

// Every picture entry of the archive, one below the other on grey with an 8-pixel margin,
// magenta kept visible. False with a reason when the archive has no picture or its pictures
// together exceed kMaxContactSheetPixels (checked before each further picture is kept).
bool buildContactSheet(const ResourceArchive& archive, PngImage& sheet, std::string& error);

} // namespace vekss
