// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HistoryChartChoice.h"
#include "RanchHistory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vekss {

// How a series is told from the others: by colour, and for eyes that cannot tell the colours
// apart, or where lines lie on each other, by the shape of its points and the dashes of its
// line.
struct HistorySeriesStyle {
    enum class Marker { Circle, Square, Diamond, TriangleUp, TriangleDown, Plus, Cross, Star };
    enum class Dash { Solid, Dashes, Dots, DashDots };

    std::uint32_t rgb = 0; // 0xRRGGBB
    Marker marker = Marker::Circle;
    Dash dash = Dash::Solid;
};

// The style of series slot 0 … HistoryChartChoice::kMaxSeries - 1 (see
// HistoryChartChoice::seriesSlot); every slot differs from the others in colour and marker.
HistorySeriesStyle historySeriesStyle(int slot);

// A point of a series: the shot date as days since 2000-01-01 (noon of the day, moved a little
// to the side, see HistoryChartModel), and the count.
struct HistoryChartPoint {
    double day = 0;
    int count = 0;
};

struct HistoryChartSeries {
    int kind = 0; // index into the category's catalogue table
    std::string name;
    HistorySeriesStyle style;
    std::vector<HistoryChartPoint> points;
};

// The line chart of one ranch's history: the series of the shown kinds over the photos with a
// real shot date (each moment once) and how its axes run.
class HistoryChartModel {
public:
    enum class State {
        NoPhotos,     // the history is empty
        NoValidDates, // no photo has a real shot date
        Chart,
    };

    // Builds the chart of category from rows (the rows of one ranch).
    void build(const std::vector<RanchHistoryRow>& rows, int category,
               const HistoryChartChoice& choice);

    State state() const { return state_; }
    // In the order of the choice's list.
    const std::vector<HistoryChartSeries>& series() const { return series_; }
    // The date axis: from firstDay to lastDay (days since 2000-01-01), with room on each side
    // for the outer points, and its number of ticks.
    double firstDay() const { return firstDay_; }
    double lastDay() const { return lastDay_; }
    int dateTicks() const { return dateTicks_; }
    // The count axis runs from 0 to countTop in steps of countStep (whole numbers), with room
    // above the highest point so that no point is cut by the plot's top.
    int countStep() const { return countStep_; }
    int countTop() const { return countTop_; }
    // How many photos the chart draws.
    int photoCount() const { return photoCount_; }
    // "<category>の数の移り変わり".
    const std::string& title() const { return title_; }
    // What the chart shows, in words, for those who cannot see it.
    const std::string& summary() const { return summary_; }

    // The steps of a count axis whose highest value is highest: 1, 2 or 5 times a power of
    // ten, at most five steps up to it.
    static int countStepFor(int highest);

private:
    State state_ = State::NoPhotos;
    std::vector<HistoryChartSeries> series_;
    double firstDay_ = 0;
    double lastDay_ = 0;
    int dateTicks_ = 2;
    int countStep_ = 1;
    int countTop_ = 1;
    int photoCount_ = 0;
    std::string title_;
    std::string summary_;
};

// Days from 2000-01-01 to the given day of the calendar (negative before it).
int daysSince2000(int year, int month, int day);

} // namespace vekss
