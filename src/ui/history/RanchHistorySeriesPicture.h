// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryChartModel.h"

#include <QIcon>
#include <QImage>
#include <QPen>

namespace vekss {

// What a chart series looks like on screen: its pen, its point marker and the small picture
// of both that the list of kinds shows beside a shown kind, matching the legend.
QPen seriesPen(const HistorySeriesStyle& style);
// The marker of a point, size pixels wide and high, with a thin light outline so that it
// stands out from a line of the same colour.
QImage seriesMarker(const HistorySeriesStyle& style, int size);
// A stretch of the series' line with its marker in the middle; an empty picture of the same
// size for a kind without a series.
QIcon seriesIcon(const HistorySeriesStyle* style, QSize size, qreal devicePixelRatio);

} // namespace vekss
