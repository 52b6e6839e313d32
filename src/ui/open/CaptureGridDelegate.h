// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace vekss {

class CaptureListView;

// Draws a cell of the capture list's grid: the thumbnail in the top box, and under it the
// first text line of the item (the in-game date and name of a photo), elided to the cell.
class CaptureGridDelegate : public QStyledItemDelegate {
public:
    explicit CaptureGridDelegate(CaptureListView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The first text line of an item's text: what a cell shows under its thumbnail.
    static QString cellText(const QString& text);

private:
    CaptureListView* view_;
};

} // namespace vekss
