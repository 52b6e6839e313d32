// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureListView.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <algorithm>

namespace vekss {

namespace {

// Paints the capture list and sets up its look. addLine() stores a line's text and group in an
// item, and the delegate paints that text over the background and decoration, in the place
// textRect() works out. The constructor installs the delegate, the palette and the font, which
// reaches the delegate through the style option.
const QColor kLineBackground(0xFF, 0xFF, 0xFF);
const QColor kFocusFrame(0xC0, 0xFF, 0x80);
const QColor kLineText(0x32, 0x20, 0x10);

// Draws every line itself: nothing of the style's item look is wanted.
class CaptureLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The same height for each line, as setUniformItemSizes() in the list's constructor requires.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), CaptureListView::kLineHeight};
    }

private:
    const QPixmap line_{QStringLiteral(":/vekssedit/list/131.png")};
    const QPixmap selectedLine_{QStringLiteral(":/vekssedit/list/132.png")};
};

void CaptureLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // Later steps cover earlier ones: background, decoration, selection tint and frame, focus
    // frame, then the text on top.
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, kLineBackground);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->drawPixmap(rect.right() + 1 - CaptureListView::kDecorationWidth, rect.top(),
                        selected ? selectedLine_ : line_);
    if (selected) {
        // The chosen line must be plain to see: a tint of the desktop's highlight over the
        // whole line and a frame in its full colour.
        QColor tint = option.palette.color(QPalette::Active, QPalette::Highlight);
        // Copied before the alpha is set, so the frame stays opaque.
        const QColor frame = tint;
        tint.setAlpha(70);
        painter->fillRect(rect, tint);
        painter->setPen(QPen(frame, 2));
        painter->setBrush(Qt::NoBrush);
        // A 2-pixel pen reaches one pixel to either side of its path; the inset keeps the whole
        // frame inside the line.
        painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    }
    if ((option.state & QStyle::State_HasFocus) != 0) {
        painter->setPen(kFocusFrame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->setPen(kLineText);
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    // Each text line is measured and elided separately; the widest one sets the width of the
    // shared text area.
    QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    int textWidth = 0;
    for (const QString& line : lines) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    }
    const QRect textArea = CaptureListView::textRect(rect, textWidth);
    for (QString& line : lines) {
        line = metrics.elidedText(line, Qt::ElideRight, textArea.width());
    }
    painter->drawText(textArea, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
    painter->restore();
}

} // namespace

CaptureListView::CaptureListView(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new CaptureLineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Below the last line the list shows the dialog's face colour.
    QPalette face = palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    setPalette(face);
    // One font that has every glyph of a line, so that the digits next to kanji do not come
    // from another font than the rest.
    for (const QString& family : {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                  QStringLiteral("Noto Sans CJK JP")}) {
        if (QFontDatabase::hasFamily(family)) {
            QFont lineFont = font();
            lineFont.setFamilies({family});
            setFont(lineFont);
            break;
        }
    }
}

QRect CaptureListView::textRect(const QRect& line, int textWidth) {
    const int left = line.left() + kTextMargin;
    const int fence = line.right() + 1 - kFenceReach - kTextMargin;
    // The inner max keeps the upper bound from falling below 0 on a narrow line, which std::clamp
    // does not allow.
    const int width = std::clamp(textWidth, 0, std::max(0, fence - left));
    const int centred = line.left() + (line.width() - width) / 2;
    return {std::max(left, std::min(centred, fence - width)), line.top(), width, line.height()};
}

void CaptureListView::addLine(const QString& text, int group) {
    auto* item = new QListWidgetItem(text);
    // The group travels beside the text, out of the delegate's reach, which draws only the display
    // role.
    item->setData(Qt::UserRole, group);
    addItem(item);
}

} // namespace vekss
