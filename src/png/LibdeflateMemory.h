// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vekss {

// Has libdeflate map the tables of its compressors and decompressors in one call each instead of
// page by page (see PageFaults.h). Call before allocating either; safe from any thread.
void useMappedLibdeflateMemory();

} // namespace vekss
