// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryChartModel.h"

#include "profile/KindCatalogue.h"
#include "text/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vekss {

namespace {

using Marker = HistorySeriesStyle::Marker;
using Dash = HistorySeriesStyle::Dash;

// Told apart also by colour-blind eyes.
constexpr std::uint32_t kColours[] = {0x0072B2, 0xE69F00, 0x009E73, 0xCC79A7,
                                      0xD55E00, 0x56B4E9, 0x000000, 0xB8A000};
constexpr Marker kMarkers[] = {Marker::Circle,  Marker::Square, Marker::TriangleUp,
                               Marker::Diamond, Marker::Cross,  Marker::TriangleDown,
                               Marker::Plus,    Marker::Star};
constexpr Dash kDashes[] = {Dash::Solid, Dash::Dashes, Dash::Dots, Dash::DashDots};

// Series with equal counts would hide each other: each is moved aside by this share of the
// date axis, so that their points sit next to each other.
constexpr double kDodgeShare = 0.01;
// Room left and right of the outer points: this share of the dates' span, at least half a day.
constexpr double kPadShare = 0.05;
constexpr int kMaxDateTicks = 6;
constexpr int kMaxCountSteps = 5;

std::string slashDate(const RanchHistoryRow& row) {
    return formatText("%1/%2/%3", zeroPadded(2000 + row.shotYear, 4), zeroPadded(row.shotMonth, 2),
                      zeroPadded(row.shotDay, 2));
}

// Whole days stand for midnight, so the added half puts the point at midday: 1 January 2000 gives
// 0.5.
double noonOf(const RanchHistoryRow& row) {
    return daysSince2000(2000 + row.shotYear, row.shotMonth, row.shotDay) + 0.5;
}

} // namespace

// A negative slot gets the style of slot 0, and larger ones wrap round. The four dashes repeat
// within the eight slots: 0 and 4 are both solid and differ by colour and marker.
HistorySeriesStyle historySeriesStyle(int slot) {
    const std::size_t i = static_cast<std::size_t>(std::max(slot, 0));
    return {kColours[i % std::size(kColours)], kMarkers[i % std::size(kMarkers)],
            kDashes[i % std::size(kDashes)]};
}

int daysSince2000(int year, int month, int day) {
    // Days from the civil date, counted in 400-year eras that start on 1 March.
    const int y = year - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // falls in era -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Months count from March, which puts the leap day last in the year, where it moves no other
    // date. Five months from March hold 153 days, hence the fraction: January is month 10 and
    // starts at (1530 + 2) / 5 = 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    // The leap day due every 400 years is the last day of the era, so it needs no term here.
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr int kDaysTo2000 = 730425; // from 0000-03-01
    return era * 146097 + dayOfEra - kDaysTo2000;
}

// Tries 1, 2, 5, 10, 20, 50 … and takes the first whose five steps reach highest: for 37, 5 gives
// only 25 but 10 gives 50, so the step is 10. A highest of 0 gives 1.
int HistoryChartModel::countStepFor(int highest) {
    for (int power = 1;; power *= 10) {
        for (const int factor : {1, 2, 5}) {
            if (highest <= factor * power * kMaxCountSteps) {
                return factor * power;
            }
        }
    }
}

void HistoryChartModel::build(const std::vector<RanchHistoryRow>& rows, int category,
                              const HistoryChartChoice& choice) {
    *this = HistoryChartModel();
    std::vector<const RanchHistoryRow*> drawn;
    for (const RanchHistoryRow& row : rows) {
        if (row.validDate && !row.repeat) {
            drawn.push_back(&row);
        }
    }
    if (rows.empty() || drawn.empty()) {
        state_ = rows.empty() ? State::NoPhotos : State::NoValidDates;
        return;
    }
    state_ = State::Chart;
    photoCount_ = static_cast<int>(drawn.size());
    title_ = std::string(categoryName(category)) + "の数の移り変わり";

    // The ends of the axis come from the first and last drawn rows, not from a search, so the rows
    // must arrive in order of shot date.
    const double first = noonOf(*drawn.front());
    const double last = noonOf(*drawn.back());
    // A span of 100 days gets 5 days on each side, one of 4 days gets the minimum of 0.5. When all
    // the photos share one day, a full day on each side keeps the axis from having no width.
    const double pad = last > first ? std::max(0.5, (last - first) * kPadShare) : 1.0;
    firstDay_ = first - pad;
    lastDay_ = last + pad;
    dateTicks_ = std::clamp(photoCount_, 2, kMaxDateTicks);

    const auto table = kindCatalogue(category);
    const std::vector<int> kinds = choice.shownKinds(category);
    const double dodge = (lastDay_ - firstDay_) * kDodgeShare;
    int highest = 0;
    std::string latest;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int kind = kinds[i];
        const std::size_t column = static_cast<std::size_t>(historyKindIndex(category, kind));
        HistoryChartSeries series;
        series.kind = kind;
        series.name = std::string(table[static_cast<std::size_t>(kind)].name);
        series.style = historySeriesStyle(choice.seriesSlot(category, kind));
        // Centres the shifts around the true date: two series move by -0.5 and +0.5 of a dodge,
        // three by -1, 0 and +1. Eight series reach 3.5 dodges, 3.5% of the axis, which still fits
        // in the padding of at least 4.5% of it.
        const double offset =
            (static_cast<double>(i) - static_cast<double>(kinds.size() - 1) / 2) * dodge;
        for (const RanchHistoryRow* row : drawn) {
            const int count = row->counts[column];
            series.points.push_back({noonOf(*row) + offset, count});
            highest = std::max(highest, count);
        }
        latest += (latest.empty() ? "" : "、") + series.name + " " +
                  std::to_string(drawn.back()->counts[column]);
        series_.push_back(std::move(series));
    }
    countStep_ = countStepFor(highest);
    // Goes one step past the last full one: 37 with step 10 gives 40, and 40 gives 50. With no
    // counts at all the top is 1, so the axis still has a height.
    countTop_ = (highest / countStep_ + 1) * countStep_; // always above the highest point
    summary_ = slashDate(*drawn.front()) + " から " + slashDate(*drawn.back()) + " までの写真 " +
               std::to_string(photoCount_) + " 枚。最新の数: " + (latest.empty() ? "なし" : latest);
}

} // namespace vekss
