// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/ThumbnailWorkers.h"
#include "browser/CaptureGroupIndex.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "support/SampleFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>

using namespace vekss;
using vekss::testing::sampleFolder;
using vekss::testing::TempFolder;

namespace {

std::vector<ThumbnailJob> sampleJobs(int boxWidth, int boxHeight) {
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    std::vector<ThumbnailJob> jobs;
    for (const CaptureListLine& line : captureListLines(entries)) {
        jobs.push_back(
            thumbnailJobOf(entries, line.group, line.width, line.height, boxWidth, boxHeight));
        jobs.back().id = jobs.size();
    }
    return jobs;
}

} // namespace

// Only the wanted lines come back, each the line's own thumbnail; every other line is made
// and cached all the same, so that a second run reads the whole folder from the cache.
TEST(ThumbnailWorkers, HandsBackWhatIsWantedAndCachesEveryLine) {
    TempFolder cacheFolder;
    const std::vector<ThumbnailJob> jobs = sampleJobs(96, 56);
    ASSERT_GE(jobs.size(), 6u);
    std::atomic<int> signals{0};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "cold" : "from the cache");
        ThumbnailWorkers workers(cacheFolder.path(), 2, [&signals] { ++signals; });
        for (const ThumbnailJob& job : jobs) {
            workers.add(job);
        }
        workers.want({jobs[4].id, jobs[1].id, 9999});
        workers.waitUntilIdle();
        EXPECT_TRUE(workers.idle());
        std::vector<ThumbnailResult> results = workers.takeResults();
        ASSERT_EQ(results.size(), 2u);
        EXPECT_GE(signals.load(), 1);
        for (const ThumbnailResult& result : results) {
            const ThumbnailJob& job = jobs[result.id - 1];
            ThumbnailPicture expected;
            ASSERT_TRUE(makeCaptureThumbnail(job.parts, job.group, 96, 56, expected));
            EXPECT_TRUE(result.made);
            EXPECT_EQ(result.picture.bgr, expected.bgr);
        }
        // A line wanted once it was made comes back too (read again from the cache).
        workers.want({jobs[0].id});
        workers.waitUntilIdle();
        results = workers.takeResults();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].id, jobs[0].id);
        EXPECT_TRUE(results[0].made);
        for (const ThumbnailJob& job : jobs) {
            ThumbnailPicture cached;
            int width = 0;
            int height = 0;
            fitThumbnail(job.width, job.height, 96, 56, width, height);
            EXPECT_TRUE(workers.cache().load(ThumbnailKey::of(job.parts, job.group, 96, 56), width,
                                             height, cached))
                << job.id;
        }
    }
}

// A line that composes nothing is tried once: wanted later, its failure comes back at once.
TEST(ThumbnailWorkers, ALineThatComposesNothingIsTriedOnce) {
    TempFolder cacheFolder;
    TempFolder gone;
    std::vector<ThumbnailJob> jobs = sampleJobs(96, 56);
    ThumbnailJob broken = jobs[2];
    broken.id = 100;
    broken.group = 12345; // no part of it belongs to this group
    ThumbnailWorkers workers(cacheFolder.path(), 1, nullptr);
    workers.add(broken);
    workers.waitUntilIdle();
    EXPECT_TRUE(workers.takeResults().empty());
    workers.want({100});
    std::vector<ThumbnailResult> results = workers.takeResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].made);
    EXPECT_TRUE(workers.idle());
}

// Clearing while the threads work drops everything they were making; the workers can be
// torn down with work still queued.
TEST(ThumbnailWorkers, ClearDropsWorkInProgress) {
    TempFolder cacheFolder;
    const std::vector<ThumbnailJob> jobs = sampleJobs(160, 120);
    ThumbnailWorkers workers(cacheFolder.path(), 3, nullptr);
    std::vector<std::uint64_t> everything;
    for (int round = 0; round < 20; ++round) {
        for (ThumbnailJob job : jobs) {
            job.id += static_cast<std::uint64_t>(round) * 100;
            everything.push_back(job.id);
            workers.add(std::move(job));
        }
    }
    workers.want(everything);
    workers.clear();
    workers.waitUntilIdle();
    EXPECT_TRUE(workers.takeResults().empty());
    for (const ThumbnailJob& job : jobs) {
        workers.add(job);
    }
    workers.want({jobs[0].id});
    // Destroyed here with most of the jobs still to do.
}

// A line's job given again (its files were written anew) hands back the new picture only,
// also when the old one already waits to be taken.
TEST(ThumbnailWorkers, AJobGivenAgainReplacesAPictureWaitingToBeTaken) {
    TempFolder cacheFolder;
    const std::vector<ThumbnailJob> jobs = sampleJobs(96, 56);
    ASSERT_GE(jobs.size(), 2u);
    ThumbnailWorkers workers(cacheFolder.path(), 2, nullptr);
    workers.add(jobs[0]);
    workers.want({jobs[0].id});
    workers.waitUntilIdle(); // its picture waits
    ThumbnailJob again = jobs[1];
    again.id = jobs[0].id;
    workers.add(again);
    workers.want({again.id});
    workers.waitUntilIdle();
    const std::vector<ThumbnailResult> results = workers.takeResults();
    ASSERT_EQ(results.size(), 1u);
    ThumbnailPicture expected;
    ASSERT_TRUE(makeCaptureThumbnail(again.parts, again.group, 96, 56, expected));
    EXPECT_TRUE(results[0].picture.bgr == expected.bgr); // the new job's, not the old one's
}

// The index finds each line the same parts as a look through every entry, and a line's source
// changes when one of its files is written anew, not when the box does.
TEST(ThumbnailWorkers, JobsThroughTheIndexAndTheirSource) {
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    const CaptureGroupIndex groups(entries);
    for (const CaptureListLine& line : captureListLines(entries)) {
        std::vector<std::string> scanned;
        for (const CaptureListEntry& entry : entries) {
            if (entry.group == line.group) {
                scanned.push_back(entry.path);
            }
        }
        const ThumbnailJob job =
            thumbnailJobOf(entries, groups, line.group, line.width, line.height, 96, 56);
        std::vector<std::string> indexed;
        for (const CaptureListEntry& part : job.parts) {
            indexed.push_back(part.path);
        }
        EXPECT_EQ(indexed, scanned) << line.text;
        EXPECT_EQ(job.width, line.width);
        EXPECT_EQ(job.height, line.height);
    }
    EXPECT_TRUE(groups.entriesOf(-7).empty());

    TempFolder folder;
    const std::string copy = folder.path() + "/Ranch1_0001.png";
    std::filesystem::copy_file(sampleFolder() + "/Ranch1_0001.png", copy);
    const std::vector<CaptureListEntry> one = scanCaptureFolder(folder.path());
    ASSERT_EQ(one.size(), 1u);
    const ThumbnailJob job = thumbnailJobOf(one, one[0].group, 480, 272, 96, 56);
    const std::string before = thumbnailSourceOf(job);
    EXPECT_EQ(thumbnailSourceOf(thumbnailJobOf(one, one[0].group, 480, 272, 160, 120)), before);
    std::filesystem::last_write_time(copy, std::filesystem::last_write_time(copy) +
                                               std::chrono::seconds(3));
    EXPECT_NE(thumbnailSourceOf(job), before);
}
