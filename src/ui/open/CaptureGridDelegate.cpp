// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open/CaptureGridDelegate.h"

#include "ui/open/CaptureListView.h"

#include <QPainter>

namespace vekss {

namespace {

// Paints one grid cell as a white tile: the view's thumbnail at the top, one elided text line
// below it and the selection look over both. The view supplies the cell size and the pictures, and
// the layout sums here have to agree with the view's gridCell.
const QColor kCellBackground(0xFF, 0xFF, 0xFF);
const QColor kCellText(0x32, 0x20, 0x10);

} // namespace

CaptureGridDelegate::CaptureGridDelegate(CaptureListView* view)
    : QStyledItemDelegate(view), view_(view) {}

QString CaptureGridDelegate::cellText(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0);
}

QSize CaptureGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return view_->gridCell();
}

void CaptureGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // The cell less a pixel each side, so that neighbours stay apart.
    const QRect cell = option.rect.adjusted(1, 1, -1, -1);
    painter->save();
    painter->fillRect(cell, kCellBackground);
    // In a grid cell 176 pixels wide, cell is 174 wide and the box starts (174 - 160) / 2 = 7
    // pixels in.
    const QRect box(cell.left() + (cell.width() - CaptureListView::kGridThumbnailWidth) / 2,
                    cell.top() + CaptureListView::kGridMargin, CaptureListView::kGridThumbnailWidth,
                    CaptureListView::kGridThumbnailHeight);
    // Comes before the text's pen is set, since drawing a placeholder changes the pen.
    view_->paintThumbnail(painter, box, index);
    const QFontMetrics metrics(option.font);
    const QRect textArea(cell.left() + CaptureListView::kTextMargin,
                         box.bottom() + 1 + CaptureListView::kTextMargin,
                         cell.width() - 2 * CaptureListView::kTextMargin, metrics.height());
    painter->setFont(option.font);
    painter->setPen(kCellText);
    const QString text = cellText(index.data(Qt::DisplayRole).toString());
    painter->drawText(textArea, Qt::AlignHCenter | Qt::AlignTop,
                      metrics.elidedText(text, Qt::ElideRight, textArea.width()));
    // Last, so that the tint covers thumbnail and text alike.
    CaptureListView::paintSelection(painter, option, cell);
    painter->restore();
}

} // namespace vekss
