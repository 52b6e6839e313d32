// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureSearch.h"
#include "browser/UsableCores.h"
#include "capwriter/SampleCaptures.h"
#include "support/PngBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <png.h>
#include <sched.h>

#include <filesystem>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

// A PNG that declares a big RGB picture but holds only a few bytes of it.
std::string declaredPicture(std::uint32_t width, std::uint32_t height) {
    // The width and height go in as given while the stream stays five bytes long, so the file is
    // tiny whatever size it declares.
    const vekss::testing::Bytes png =
        vekss::testing::pngWithStream(width, height, 3, {0x78, 0x9c, 0x63, 0x00, 0x00});
    return {png.begin(), png.end()};
}

// Entries are compared by position, so the same entries in another order count as different. Only
// path, group, column, row and show take part.
bool sameEntries(const std::vector<CaptureListEntry>& a, const std::vector<CaptureListEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].group != b[i].group || a[i].column != b[i].column ||
            a[i].row != b[i].row || a[i].show != b[i].show) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(SearchMemory, CostFollowsFileAndDeclaredPixels) {
    TempFolder dir;
    const std::string capture = dir.file("capture.png");
    ASSERT_TRUE(vekss::testing::writeCaptureFile(
        capture, 480, 272, 0, 0, 480, 272, 7,
        vekss::testing::photoChunks("Farm", 480, 272, 1, 1, vekss::testing::sampleRanch(1))));
    const auto captureBytes = std::filesystem::file_size(capture);
    dir.writeBytes("big.png", declaredPicture(4096, 4096));
    dir.writeBytes("edge.png", declaredPicture(2048, 2048));
    dir.writeBytes("over.png", declaredPicture(20000, 20000));
    dir.writeBytes("junk.png", std::string(5000, 'x'));
    // 1,048,576 bytes, the allowance in every expected cost below except that of big.png.
    const std::uint64_t mib = 1u << 20;
    struct Case {
        std::string path;
        std::uint64_t cost;
    };
    const Case cases[] = {
        // A capture: the file, its pixels as Rgba and a little for the decoder.
        {capture, captureBytes + 480 * 272 * 4 + mib},
        {dir.file("edge.png"),
         std::filesystem::file_size(dir.file("edge.png")) + 2048ull * 2048 * 4 + mib},
        // Beyond a few megapixels the decode takes the whole budget: one at a time.
        {dir.file("big.png"), kSearchDecodeBudget},
        // Refused by the load before any pixels exist.
        {dir.file("over.png"), std::filesystem::file_size(dir.file("over.png")) + mib},
        {dir.file("junk.png"), 5000 + mib},
        {dir.file("missing.png"), mib},
    };
    // The capture costs its file size + 522,240 (480 x 272 x 4) + 1,048,576. The junk file has no
    // size to read, so only its 5,000 bytes and the allowance count, and a missing file counts as
    // 0 bytes plus the allowance.
    for (const Case& c : cases) {
        EXPECT_EQ(searchDecodeCost(c.path), c.cost) << c.path;
    }
}

TEST(SearchMemory, LargePicturesDecodeOneAtATimeWithTheSameResult) {
    TempFolder dir;
    const auto sampled = vekss::testing::writeSampleFolder(dir.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    for (int i = 0; i < 8; ++i) {
        dir.writeBytes("huge" + std::to_string(i) + ".png", declaredPicture(4096, 3000 + i));
    }
    const std::vector<CaptureListEntry> one = scanCaptureFolder(dir.path(), 1);
    ASSERT_FALSE(one.empty());
    for (int threads : {2, 8}) {
        SearchDecodeStats stats;
        const std::vector<CaptureListEntry> many = scanCaptureFolder(dir.path(), threads, &stats);
        EXPECT_TRUE(sameEntries(one, many)) << threads;
        EXPECT_EQ(stats.peakLargeDecodes, 1) << threads;
        EXPECT_LE(stats.peakBytes, kSearchDecodeBudget) << threads;
        EXPECT_GT(stats.peakBytes, 0u) << threads;
    }
}

// Every byte a search's threads hold between their files counts in the budget, not only the
// decodes in flight: the picture just decoded is not kept, and the buffers kept for the next
// file are given back as soon as a file waits for budget. Pictures above the large size take
// the whole budget, so any byte held beside such a decode would go over it.
TEST(SearchMemory, WhatTheThreadsKeepCountsInTheBudget) {
    TempFolder dir;
    const auto sampled = vekss::testing::writeSampleFolder(dir.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    // 4096 x 1100 Rgba: beyond the large size, 18 MB of pixels each, decoded in full.
    const std::vector<std::vector<std::uint8_t>> rows(1100, std::vector<std::uint8_t>(4096 * 4));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(vekss::testing::writeRawPng(dir.file("large" + std::to_string(i) + ".png"),
                                                4096, 1100, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows));
    }
    const std::vector<CaptureListEntry> one = scanCaptureFolder(dir.path(), 1);
    for (int threads : {1, 2, 8}) {
        SearchDecodeStats stats;
        const std::vector<CaptureListEntry> many = scanCaptureFolder(dir.path(), threads, &stats);
        EXPECT_TRUE(sameEntries(one, many)) << threads;
        EXPECT_EQ(stats.threads, std::min(threads, kSearchThreadLimit));
        EXPECT_EQ(stats.peakLargeDecodes, 1) << threads;
        EXPECT_LE(stats.peakBytes, kSearchDecodeBudget) << threads;
        EXPECT_LE(stats.peakHeldBytes, kSearchDecodeBudget) << threads;
        EXPECT_LE(stats.peakHeldBytes, stats.peakBytes) << threads;
    }
}

// The search starts one decoding thread per core the process may run on, not per core the
// machine has.
TEST(SearchMemory, ThreadsFollowTheCoresTheProcessMayUse) {
    cpu_set_t saved;
    ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const int cores = usableCores();
    TempFolder dir;
    const auto sampled = vekss::testing::writeSampleFolder(dir.path());
    SearchDecodeStats stats;
    scanCaptureFolder(dir.path(), 0, &stats);
    ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(stats.threads, 1);
    EXPECT_EQ(usableCores(), CPU_COUNT(&saved));
}

// However many cores there are, a search decodes on no more threads than its memory allows,
// and what they hold stays within a fixed amount (the decodes in flight counted at their cost).
TEST(SearchMemory, ManyCoresDecodeOnAFewThreadsWithTheSameResult) {
    TempFolder dir;
    const auto sampled = vekss::testing::writeSampleFolder(dir.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    const std::vector<CaptureListEntry> one = scanCaptureFolder(dir.path(), 1);
    for (int threads : {kSearchThreadLimit, 15, 64}) {
        SearchDecodeStats stats;
        EXPECT_TRUE(sameEntries(one, scanCaptureFolder(dir.path(), threads, &stats))) << threads;
        EXPECT_EQ(stats.threads, kSearchThreadLimit) << threads;
        EXPECT_LE(stats.peakHeldBytes,
                  static_cast<std::uint64_t>(kSearchThreadLimit) *
                          (kSearchThreadHeldBytes + searchDecodeCost(dir.file("Wide_0001.png"))) +
                      (std::uint64_t{1} << 20))
            << threads;
    }
    EXPECT_GE(kSearchThreadLimit, 4);
}
