// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryChartModel.h"
#include "history/HistoryRanch.h"

#include <gtest/gtest.h>

#include <set>

using namespace vekss;

namespace {

// Checks how history rows are grouped into ranches and how a chart is laid out from them: the
// count axis, the date axis, points that would cover each other, and the slots that give a series
// its look. Rows are made in memory and their counts go to category 0. chartOf() resets a fresh
// choice with the rows and then builds the model from both, so a chart shows the kinds that
// reset() picks.
RanchHistoryRow row(std::string name, std::string nickname, int month, int day,
                    std::vector<std::pair<int, int>> animals = {}) {
    RanchHistoryRow r;
    r.name = std::move(name);
    r.nickname = std::move(nickname);
    // The year is kept as an offset from 2000, so 9 reads back as 2009 in the summary.
    r.shotYear = 9;
    r.shotMonth = month;
    r.shotDay = day;
    // With days up to 31 each date gets a number of its own: 1/31 gives 62 and 2/1 gives 63. Rows
    // made with the same arguments therefore count as one moment.
    r.gameDay = month * 31 + day;
    for (const auto& [kind, count] : animals) {
        r.counts[static_cast<std::size_t>(historyKindIndex(0, kind))] =
            static_cast<std::uint16_t>(count);
    }
    return r;
}

HistoryChartModel chartOf(const std::vector<RanchHistoryRow>& rows) {
    HistoryChartChoice choice;
    choice.reset(rows);
    HistoryChartModel model;
    model.build(rows, 0, choice);
    return model;
}

} // namespace

TEST(HistoryRanch, RanchesByPhotosEachWithItsOwnRows) {
    std::vector<RanchHistoryRow> rows = {
        row("タロウ", "タロ", 1, 1, {{0, 1}}), row("ミドリ", "ミド", 1, 1, {{0, 1}}),
        row("タロウ", "タロ", 1, 1, {{0, 1}}), row("Ken", "K", 1, 2),
        row("ミドリ", "ミド", 1, 3),           row("ミドリ", "ミド", 1, 4),
        row("タロウ", "タロ2", 1, 5)};
    // Marking looks at neighbours: rows[2] equals rows[0], but rows[1] lies between them.
    // rowsOfRanch() has to work the marks out again for its shorter list.
    markRepeats(rows);
    const std::vector<HistoryRanch> ranches = historyRanches(rows);
    // Name and nickname together make a ranch, so タロ2 stands apart from タロ. More photos come
    // first; Ken and タロ2 have one each, and Ken has the earlier row.
    const std::vector<HistoryRanch> expected = {
        {"ミドリ", "ミド", 3}, {"タロウ", "タロ", 2}, {"Ken", "K", 1}, {"タロウ", "タロ2", 1}};
    EXPECT_EQ(ranches, expected);

    // タロウ's two photos of one moment are a repeat once ミドリ's row no longer lies between.
    EXPECT_FALSE(rows[2].repeat);
    const std::vector<RanchHistoryRow> taro = rowsOfRanch(rows, ranches[1]);
    ASSERT_EQ(taro.size(), 2u);
    EXPECT_FALSE(taro[0].repeat);
    EXPECT_TRUE(taro[1].repeat);

    EXPECT_EQ(ranchesNamed(ranches, "タロウ").size(), 2u);
    EXPECT_EQ(ranchesNamed(ranches, "タロウ", "タロ2"), std::vector<HistoryRanch>{ranches[3]});
    EXPECT_TRUE(ranchesNamed(ranches, "ハナコ").empty());
    EXPECT_EQ(ranchLabel(ranches[0]), "ミドリ (ミド)");
    EXPECT_EQ(ranchLabel({"", "", 1}), "(名前なし)");
}

TEST(HistoryChartModel, CountAxisLeavesRoomAboveTheHighestPoint) {
    struct Case {
        int highest, step, top;
    };
    // The step is the smallest of 1, 2 or 5 times a power of ten that goes into the highest count
    // at most five times, and the top is the next multiple above that count. For 26, step 5 goes
    // in 5.2 times, so the step is 10 and the top 30.
    for (const Case c : {Case{0, 1, 1}, Case{4, 1, 5}, Case{5, 1, 6}, Case{6, 2, 8},
                         Case{10, 2, 12}, Case{11, 5, 15}, Case{25, 5, 30}, Case{26, 10, 30},
                         Case{999, 200, 1000}, Case{65535, 20000, 80000}}) {
        // The later photo has no animals, so the axis must take its height from the earlier one.
        const HistoryChartModel model =
            chartOf({row("ハナコ", "ハナ", 1, 1, {{0, c.highest}}), row("ハナコ", "ハナ", 2, 1)});
        EXPECT_EQ(model.countStep(), c.step) << c.highest;
        EXPECT_EQ(model.countTop(), c.top) << c.highest;
        EXPECT_GT(model.countTop(), c.highest);
    }
}

TEST(HistoryChartModel, EqualSeriesLieSideBySideWithinTheDateAxis) {
    // Three kinds with the same counts on every photo: no point may hide another.
    std::vector<RanchHistoryRow> rows = {row("ハナコ", "ハナ", 1, 10, {{0, 3}, {1, 3}, {2, 3}}),
                                         row("ハナコ", "ハナ", 3, 1, {{0, 5}, {1, 5}, {2, 5}})};
    const HistoryChartModel model = chartOf(rows);
    ASSERT_EQ(model.state(), HistoryChartModel::State::Chart);
    ASSERT_EQ(model.series().size(), 3u);
    std::set<double> days;
    std::set<std::uint32_t> colours;
    std::set<HistorySeriesStyle::Marker> markers;
    for (const HistoryChartSeries& series : model.series()) {
        ASSERT_EQ(series.points.size(), 2u);
        for (const HistoryChartPoint& point : series.points) {
            days.insert(point.day);
            // The bounds are strict: a point moved aside must still not touch the edge of the
            // axis.
            EXPECT_GT(point.day, model.firstDay());
            EXPECT_LT(point.day, model.lastDay());
        }
        colours.insert(series.style.rgb);
        markers.insert(series.style.marker);
    }
    // Three series with two photos each give six different places, so no two points share one.
    EXPECT_EQ(days.size(), 6u);
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_EQ(markers.size(), 3u);
    // Each point stays near its shot date.
    const double jan10 = daysSince2000(2009, 1, 10) + 0.5;
    // The expected place is the middle of the date, 3297.5 here. The tolerance of one day leaves
    // room for the sideways shift.
    EXPECT_NEAR(model.series()[0].points[0].day, jan10, 1.0);
    EXPECT_EQ(
        model.summary(),
        "2009/01/10 から 2009/03/01 までの写真 2 枚。最新の数: マーモット 5、ウサギ 5、ニワトリ 5");
    EXPECT_EQ(model.title(), "動物の数の移り変わり");
}

TEST(HistoryChartModel, DatesStatesAndSlots) {
    EXPECT_EQ(daysSince2000(2000, 1, 1), 0);
    EXPECT_EQ(daysSince2000(2000, 3, 1), 60); // a leap year
    EXPECT_EQ(daysSince2000(2001, 1, 1), 366);
    EXPECT_EQ(daysSince2000(1999, 12, 31), -1);
    EXPECT_EQ(daysSince2000(2100, 3, 1) - daysSince2000(2100, 2, 28), 1); // no leap day

    // One date: a day of room on each side.
    const HistoryChartModel one = chartOf({row("ハナコ", "ハナ", 5, 5, {{0, 1}})});
    EXPECT_DOUBLE_EQ(one.lastDay() - one.firstDay(), 2.0);
    EXPECT_EQ(one.dateTicks(), 2);

    EXPECT_EQ(chartOf({}).state(), HistoryChartModel::State::NoPhotos);
    RanchHistoryRow bad = row("ハナコ", "ハナ", 13, 1, {{0, 1}});
    // row() does not check its date, so the flag is cleared by hand.
    bad.validDate = false;
    EXPECT_EQ(chartOf({bad}).state(), HistoryChartModel::State::NoValidDates);

    // Every slot looks different; a kind keeps its slot while another is hidden and shown.
    std::set<std::uint32_t> colours;
    std::set<HistorySeriesStyle::Marker> markers;
    for (int slot = 0; slot < HistoryChartChoice::kMaxSeries; ++slot) {
        colours.insert(historySeriesStyle(slot).rgb);
        markers.insert(historySeriesStyle(slot).marker);
    }
    EXPECT_EQ(colours.size(), 8u);
    EXPECT_EQ(markers.size(), 8u);
    HistoryChartChoice choice;
    // Latest counts 3, 2 and 1 give kinds 0, 1 and 2 the slots of the same number.
    choice.reset({row("ハナコ", "ハナ", 1, 1, {{0, 3}, {1, 2}, {2, 1}})});
    EXPECT_EQ(choice.seriesSlot(0, 2), 2);
    ASSERT_TRUE(choice.setShown(0, 0, false));
    EXPECT_EQ(choice.seriesSlot(0, 0), -1);
    EXPECT_EQ(choice.seriesSlot(0, 2), 2);
    ASSERT_TRUE(choice.setShown(0, 5, true));
    // Kind 5 takes the lowest free slot, the one kind 0 gave up. Kind 2 did not move, so its
    // colour and marker stay.
    EXPECT_EQ(choice.seriesSlot(0, 5), 0);
}
