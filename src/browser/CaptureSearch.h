#pragma once

#include "CaptureSearchState.h"

#include <string>
#include <vector>

namespace vekss {

// The search worker: scans folder, fills state->entries in the folder's order and stores
// done = 1 as its last action. Stops between files once run is 0. Files are decoded on
// state->decodeThreads threads; classification always runs in folder order, so the result
// is that of a one-thread scan.
int captureSearchThread(CaptureSearchState* state, std::string folder);

// Runs the search to its end on the calling thread (and its decode helpers).
std::vector<CaptureListEntry> scanCaptureFolder(const std::string& folder, int decodeThreads = 0);

} // namespace vekss
