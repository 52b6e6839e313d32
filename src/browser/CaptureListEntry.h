#pragma once

#include "../core/CaptureRecord.h"

#include <cstdint>
#include <string>

namespace vekss {

// One capture file found by the folder search, with its group and its cell in the grid.
struct CaptureListEntry {
    std::string path;
    std::string baseName;
    std::int32_t show = 0;
    std::int32_t group = -1;
    std::int32_t column = -1;
    std::int32_t row = -1;
    std::int32_t layout = 0;
    CaptureRecord record;
};

} // namespace vekss
