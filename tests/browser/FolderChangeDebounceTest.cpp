// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/FolderChangeDebounce.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vekss;

namespace {

// The times (ms) at which a refresh starts when the watcher reports changes at notices and the
// window asks every 50 ms up to endMs; busyUntil: a search runs until then.
std::vector<std::int64_t> refreshes(const std::vector<std::int64_t>& notices, std::int64_t endMs,
                                    std::int64_t busyUntil = -1) {
    FolderChangeDebounce debounce;
    std::vector<std::int64_t> started;
    std::size_t next = 0;
    for (std::int64_t now = 0; now <= endMs; now += 10) {
        while (next < notices.size() && notices[next] <= now) {
            debounce.noteChange(notices[next++]);
        }
        if (now % 50 == 0 && debounce.due(now, now < busyUntil)) {
            started.push_back(now);
        }
    }
    return started;
}

} // namespace

TEST(FolderChangeDebounce, OneRefreshPerBurstAndNoneWithoutChange) {
    EXPECT_TRUE(refreshes({}, 3000).empty());
    // One notice: after the quiet time.
    EXPECT_EQ(refreshes({100}, 3000), std::vector<std::int64_t>{350});
    // A burst of files copied within 200 ms: one refresh.
    EXPECT_EQ(refreshes({100, 120, 180, 300}, 3000), std::vector<std::int64_t>{550});
    // Two bursts apart: two refreshes.
    EXPECT_EQ(refreshes({100, 1500}, 3000), (std::vector<std::int64_t>{350, 1750}));
}

// A copy that keeps the folder busy for seconds still refreshes the list every second, so a new
// capture shows within 2 s of its arrival.
TEST(FolderChangeDebounce, ALongCopyRefreshesAtLeastEverySecond) {
    std::vector<std::int64_t> notices;
    for (std::int64_t t = 0; t <= 4000; t += 100) {
        notices.push_back(t);
    }
    EXPECT_EQ(refreshes(notices, 5000), (std::vector<std::int64_t>{1000, 2100, 3200, 4250}));
}

// Changes while the folder is still being searched wait for that search, then refresh once.
TEST(FolderChangeDebounce, ChangesDuringASearchWaitForItsEnd) {
    EXPECT_EQ(refreshes({100, 200}, 3000, 2000), std::vector<std::int64_t>{2000});
    FolderChangeDebounce debounce;
    debounce.noteChange(0);
    debounce.reset();
    EXPECT_FALSE(debounce.due(5000, false));
}
