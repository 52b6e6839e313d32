// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureGroupIndex.h"
#include "CaptureListEntry.h"
#include "CaptureThumbnail.h"
#include "ThumbnailCache.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vekss {

// One list line's thumbnail to make: the entries of its group (a copy, so that the worker
// shares nothing with the list) and the box it is fitted into, in device pixels.
struct ThumbnailJob {
    std::uint64_t id = 0;
    std::vector<CaptureListEntry> parts;
    int group = -1;
    int width = 0; // the line's picture size, which the cached file must fit to
    int height = 0;
    int boxWidth = 0;
    int boxHeight = 0;
};

// A finished job: its picture, or made == false when the line composes nothing.
struct ThumbnailResult {
    std::uint64_t id = 0;
    bool made = false;
    ThumbnailPicture picture;
};

// The job of line in the box: the entries of its group, its picture size.
ThumbnailJob thumbnailJobOf(const std::vector<CaptureListEntry>& entries, int group, int width,
                            int height, int boxWidth, int boxHeight);
// The same, with the group's entries found through groups, an index of entries: for the lines
// of a whole list.
ThumbnailJob thumbnailJobOf(const std::vector<CaptureListEntry>& entries,
                            const CaptureGroupIndex& groups, int group, int width, int height,
                            int boxWidth, int boxHeight);

// What the job's picture is made from as the files are now: their paths, sizes and times and
// the picture's size, whatever the box. When it changes, the line's thumbnail is out of date.
std::string thumbnailSourceOf(const ThumbnailJob& job);

// Makes thumbnails on worker threads, each from the disk cache when it holds it and composed
// (then cached) when not. The lines the caller wants, in the order it wants them, come first
// and are handed back (takeResults); after them every other job is made in the order added,
// so that the whole folder ends up in the cache, but only stored. A line that composes
// nothing is tried once. resultsReady runs on a worker's thread when results wait to be taken.
class ThumbnailWorkers {
public:
    ThumbnailWorkers(std::string cacheFolder, int threads, std::function<void()> resultsReady,
                     std::int64_t cacheBytes = ThumbnailCache::kDefaultMaxBytes);
    ~ThumbnailWorkers(); // stops the threads after the jobs they are making
    ThumbnailWorkers(const ThumbnailWorkers&) = delete;
    ThumbnailWorkers& operator=(const ThumbnailWorkers&) = delete;

    // A new line; an id given before replaces its job, and what the job replaced made is
    // dropped, also when it waits to be taken.
    void add(ThumbnailJob job);
    // Drops every job and result; what the threads are making now is thrown away.
    void clear();
    // The lines whose pictures are wanted now, most wanted first; replaces the last list.
    // Lines already waiting to be taken are left out.
    void want(const std::vector<std::uint64_t>& ids);
    std::vector<ThumbnailResult> takeResults();

    // Whether every job was made (or tried) and nothing is being made.
    bool idle() const;
    // Waits until idle(); for benchmarks and tests.
    void waitUntilIdle();

    ThumbnailCache& cache() { return cache_; }
    static int defaultThreads();

private:
    enum class JobState { Pending, Running, Done, Failed };
    struct Slot {
        ThumbnailJob job;
        JobState state = JobState::Pending;
    };

    void run(const std::stop_token& stop);
    // The next job to make, under the lock: a wanted one first, then any pending one. Null
    // when there is none.
    Slot* nextJob(bool& wanted);
    bool hasWork() const;

    ThumbnailCache cache_;
    std::function<void()> resultsReady_;
    mutable std::mutex mutex_;
    std::condition_variable_any workAdded_;
    std::condition_variable_any becameIdle_;
    std::unordered_map<std::uint64_t, Slot> slots_;
    std::vector<std::uint64_t> order_;  // ids in the order added
    std::size_t nextInOrder_ = 0;       // no pending job lies before this index of order_
    std::vector<std::uint64_t> wanted_; // most wanted first
    std::vector<ThumbnailResult> results_;
    std::uint64_t generation_ = 0; // counts clear()s: a job made before one is dropped
    int pending_ = 0;              // slots in the Pending state
    int running_ = 0;
    std::vector<std::jthread> threads_; // last: they stop and join before the rest goes
};

} // namespace vekss
