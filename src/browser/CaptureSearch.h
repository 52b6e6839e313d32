// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureSearchState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vekss {

// What the decodes of one search may hold at once, file bytes and pixels together and the
// buffers the decoding threads keep for their next files, however many cores there are. A file
// whose declared picture exceeds kSearchLargePixels (captures are far smaller) takes all of it, so
// such files are decoded one at a time.
constexpr std::uint64_t kSearchDecodeBudget = std::uint64_t{768} << 20;
constexpr std::uint64_t kSearchLargePixels = std::uint64_t{4} << 20;

// A thread decoding captures holds about this much between its files and while it decodes one
// (the file, its inflated rows and its pixels), and the threads of one search hold no more than
// kSearchThreadBytes together: so a search decodes on at most kSearchThreadLimit threads however
// many cores there are, and a whole scan stays within a small, fixed amount of memory.
constexpr std::uint64_t kSearchThreadHeldBytes = std::uint64_t{1280} << 10;
constexpr std::uint64_t kSearchThreadBytes = std::uint64_t{8} << 20;
constexpr int kSearchThreadLimit = static_cast<int>(kSearchThreadBytes / kSearchThreadHeldBytes);

// The share of the budget decoding the file at path takes: its size plus the pixels its
// header declares (within the limits a load accepts), all of the budget for a large picture.
std::uint64_t searchDecodeCost(const std::string& path);

// What a search's decodes held at most at the same time. peakBytes is what the budget
// counted: the decodes in flight and what the decoding threads kept between files for reuse.
// peakHeldBytes is measured, not counted: the decodes in flight and every byte the threads'
// images and decoders held between their files.
struct SearchDecodeStats {
    std::uint64_t peakBytes = 0;
    std::uint64_t peakHeldBytes = 0;
    int peakLargeDecodes = 0;
    int threads = 0; // that decoded
};

// The search worker: scans folder, fills state->entries in the folder's order and stores
// done = 1 as its last action. Stops between files once run is 0. Files are decoded on
// state->decodeThreads threads (at most kSearchThreadLimit), each taking the next file as soon
// as it is free; classification always runs in folder order, so the result is that of a
// one-thread scan.
int captureSearchThread(CaptureSearchState* state, const std::string& folder);

// Runs the search to its end on the calling thread (and its decode helpers); recordSeen, when
// given, sees every capture's whole record on the calling thread.
std::vector<CaptureListEntry> scanCaptureFolder(const std::string& folder, int decodeThreads = 0,
                                                SearchDecodeStats* stats = nullptr,
                                                CaptureRecordObserver recordSeen = {});

// The search over names, files of folder as listPngFiles gave them, maybe a while ago: a file
// that has gone or is no longer a regular file by the time it is read is skipped.
std::vector<CaptureListEntry> scanCaptureFiles(const std::string& folder,
                                               const std::vector<std::string>& names,
                                               int decodeThreads = 0,
                                               SearchDecodeStats* stats = nullptr);

// The search of folder restricted to the files that can share a group with fileName: those
// with the same base name (the text before the last "_"), or fileName alone when its name has
// no "_" (listPngFilesGroupedWith). Every group that holds fileName
// comes out as the whole-folder search gives it, apart from the group numbers. With
// fileRecord, the whole record fileName held when it was read (kind None when it holds no
// capture), so that a caller needs no second read.
std::vector<CaptureListEntry> scanCaptureGroupOf(const std::string& folder,
                                                 const std::string& fileName, int decodeThreads = 0,
                                                 CaptureRecord* fileRecord = nullptr);

} // namespace vekss
