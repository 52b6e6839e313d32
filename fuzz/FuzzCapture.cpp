// SPDX-License-Identifier: GPL-3.0-or-later
// PNG bytes -> capture load -> record -> everything that reads a record.
#include "FuzzRecord.h"

#include "core/CaptureImage.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return 0;
    }
    vekss::CaptureImage image;
    image.loadStream(file);
    std::fclose(file);
    if (const vekss::CaptureRecord* record = image.record()) {
        vekss::fuzz::exerciseRecord(*record);
    }
    return 0;
}
