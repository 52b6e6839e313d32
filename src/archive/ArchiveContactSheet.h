// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/Failure.h"

#include <cstdint>

namespace vekss {

class PngImage;
class ResourceArchive;

// Pixels of all pictures a contact sheet decodes together, and of the sheet itself.
constexpr std::int64_t kMaxContactSheetPixels = std::int64_t{64} << 20;
// Bytes a contact sheet unpacks for its pictures together: the largest entry an archive may
// hold, some sixty times what all pictures of a delivered archive take.
constexpr std::uint64_t kMaxContactSheetUnpackedBytes = std::uint64_t{64} << 20;

// Every picture entry of the archive, one below the other on grey with an 8-pixel margin,
// magenta kept visible. An entry is unpacked whole only when its start is a picture header.
// A failure whose detail says why when the archive has no picture, or when its pictures
// together exceed kMaxContactSheetPixels or kMaxContactSheetUnpackedBytes: both are checked
// from what the entries declare, before each further picture is unpacked.
Failure buildContactSheet(const ResourceArchive& archive, PngImage& sheet);

} // namespace vekss
