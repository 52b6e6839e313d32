// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open/CaptureListView.h"

#include "ui/edit/PictureMime.h"
#include "ui/open/CaptureGridDelegate.h"
#include "ui/open/ThumbnailLoader.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace vekss {

namespace {

// Shows captures as wide lines or as a grid, and ties painting to the making of thumbnails. A line
// added with a job gets a number that links its item to its picture in the loader. A paint sets
// the thumbnail box for the screen's density, lets the current delegate draw what is there, then
// asks the loader for the rows in view and the next ones; when pictures arrive, the viewport
// repaints. Both delegates draw through paintThumbnail and paintSelection, and a change of mode
// swaps delegate and layout while the items stay.
const QColor kLineBackground(0xFF, 0xFF, 0xFF);
const QColor kFocusFrame(0xC0, 0xFF, 0x80);
const QColor kLineText(0x32, 0x20, 0x10);
const QColor kPlaceholder(0xEC, 0xEA, 0xE4);
const QColor kPlaceholderFrame(0xD2, 0xCE, 0xC4);
// A line whose picture cannot be made: crossed out, so that it does not look as if it were
// still coming.
const QColor kNoPicture(0xF6, 0xF5, 0xF2);

// Draws every line itself: nothing of the style's item look is wanted.
class CaptureLineDelegate : public QStyledItemDelegate {
public:
    explicit CaptureLineDelegate(CaptureListView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), CaptureListView::kLineHeight};
    }

private:
    CaptureListView* view_;
    const QPixmap line_{QStringLiteral(":/vekssedit/list/131.png")};
    const QPixmap selectedLine_{QStringLiteral(":/vekssedit/list/132.png")};
};

void CaptureLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, kLineBackground);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // QRect's right() is the last pixel inside, hence the + 1: on a line from 0 to 499 the
    // decoration starts at 276.
    painter->drawPixmap(rect.right() + 1 - CaptureListView::kDecorationWidth, rect.top(),
                        selected ? selectedLine_ : line_);
    const QRect box(rect.left() + CaptureListView::kTextMargin,
                    rect.top() + (rect.height() - CaptureListView::kThumbnailHeight) / 2,
                    CaptureListView::kThumbnailWidth, CaptureListView::kThumbnailHeight);
    view_->paintThumbnail(painter, box, index);
    // Drawn before the text, so that the tint does not dull the letters. It changes the pen, which
    // is why the text's pen is set after it.
    CaptureListView::paintSelection(painter, option, rect);
    painter->setPen(kLineText);
    painter->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QStringList lines = CaptureListView::drawnLines(text, option.font, rect);
    // Measured again after eliding, so that the rectangle fits the text as drawn.
    const QRect textArea =
        CaptureListView::textRect(rect, CaptureListView::textWidth(lines, option.font));
    painter->drawText(textArea, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
    painter->restore();
}

} // namespace

CaptureListView::CaptureListView(QWidget* parent) : QListWidget(parent) {
    // The loader and both delegates are children of the view and go with it; setItemDelegate takes
    // no ownership. The loader has no box until the first paint sets one.
    thumbnails_ = new ThumbnailLoader(this);
    lineDelegate_ = new CaptureLineDelegate(this);
    gridDelegate_ = new CaptureGridDelegate(this);
    setItemDelegate(lineDelegate_);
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
    connect(thumbnails_, &ThumbnailLoader::picturesArrived, viewport(),
            qOverload<>(&QWidget::update));
}

QRect CaptureListView::textRect(const QRect& line, int textWidth) {
    const int left = line.left() + kThumbnailColumn;
    const int fence = line.right() + 1 - kFenceReach - kTextMargin;
    const int width = std::clamp(textWidth, 0, std::max(0, fence - left));
    const int centred = line.left() + (line.width() - width) / 2;
    return {std::max(left, std::min(centred, fence - width)), line.top(), width, line.height()};
}

int CaptureListView::textWidth(const QStringList& lines, const QFont& font) {
    // Advances have fractions: a width cut to whole pixels is narrower than the text.
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return static_cast<int>(std::ceil(widest));
}

QStringList CaptureListView::drawnLines(const QString& text, const QFont& font, const QRect& line,
                                        bool* cut) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // The room is the widest line's width rounded up, or the space textRect has if that is less.
    // Without the rounding up, the widest line could exceed its own room and be elided for
    // nothing.
    const qreal room = textRect(line, textWidth(lines, font)).width();
    const QFontMetricsF metrics(font);
    bool anyCut = false;
    for (QString& drawn : lines) {
        if (metrics.horizontalAdvance(drawn) > room) {
            drawn = metrics.elidedText(drawn, Qt::ElideRight, room);
            anyCut = true;
        }
    }
    if (cut != nullptr) {
        *cut = anyCut;
    }
    return lines;
}

void CaptureListView::setLineDragData(LineDragData data) {
    lineDragData_ = std::move(data);
    setDragEnabled(lineDragData_ != nullptr);
    setDragDropMode(lineDragData_ != nullptr ? QAbstractItemView::DragOnly
                                             : QAbstractItemView::NoDragDrop);
}

// Replaces the base's drag, so that the function's data leaves the list and not the item's own.
// Nothing starts without a function, without a current row (-1) or when the function returns null.
void CaptureListView::startDrag(Qt::DropActions) {
    const int row = currentRow();
    if (lineDragData_ == nullptr || row < 0) {
        return;
    }
    QMimeData* data = lineDragData_(row);
    if (data == nullptr) {
        return;
    }
    dragOut(this, data);
}

void CaptureListView::addLine(const QString& text, int group) {
    auto* item = new QListWidgetItem(text);
    item->setData(kGroupRole, group);
    item->setToolTip(text);
    addItem(item);
}

void CaptureListView::addLine(const QString& text, int group, ThumbnailJob job) {
    insertLine(count(), text, group, std::move(job));
}

void CaptureListView::insertLine(int row, const QString& text, int group, ThumbnailJob job) {
    auto* item = new QListWidgetItem(text);
    item->setData(kGroupRole, group);
    // Every text line reads whole in the tooltip, also where the line has to cut one.
    item->setToolTip(text);
    // Ids start at 1 and go on rising through clear(), so none is used twice. They follow the
    // order of adding, not the row, and ThumbnailLoader::renew relies on that order to search its
    // jobs.
    job.id = ++nextThumbnailId_;
    item->setData(kThumbnailRole, QVariant::fromValue<quint64>(job.id));
    thumbnails_->add(std::move(job));
    insertItem(row, item);
}

// The new picture is made under the line's old id, so the item needs no change. A line added
// without a job reads as id 0, which no job has, and the loader ignores the call.
void CaptureListView::renewThumbnail(int row, ThumbnailJob job) {
    const QListWidgetItem* line = item(row);
    if (line == nullptr) {
        return;
    }
    job.id = line->data(kThumbnailRole).value<quint64>();
    thumbnails_->renew(std::move(job));
    viewport()->update(); // asks for the lines on screen again
}

void CaptureListView::clear() {
    thumbnails_->clear();
    QListWidget::clear();
}

QSize CaptureListView::gridCell() const {
    return {kGridThumbnailWidth + 2 * kGridMargin, kGridMargin + kGridThumbnailHeight +
                                                       kTextMargin + fontMetrics().height() +
                                                       kGridMargin};
}

void CaptureListView::setGridMode(bool grid) {
    if (grid == grid_) {
        return;
    }
    grid_ = grid;
    QListWidgetItem* current = currentItem();
    if (grid) {
        // The mode comes first because setting it may reset movement, flow and wrapping; the calls
        // after it then have the last word.
        setViewMode(QListView::IconMode);
        setMovement(QListView::Static);
        setResizeMode(QListView::Adjust);
        setWrapping(true);
        setFlow(QListView::LeftToRight);
        setGridSize(gridCell());
        setItemDelegate(gridDelegate_);
    } else {
        setViewMode(QListView::ListMode);
        // An empty grid size turns the grid off, so the line delegate's sizeHint counts again.
        setGridSize(QSize());
        setWrapping(false);
        setFlow(QListView::TopToBottom);
        setItemDelegate(lineDelegate_);
    }
    // Changing the mode sets the view's own drag and drop anew: lines stay draggable.
    setDragEnabled(lineDragData_ != nullptr);
    setDragDropMode(lineDragData_ != nullptr ? QAbstractItemView::DragOnly
                                             : QAbstractItemView::NoDragDrop);
    updateThumbnailBox();
    if (current != nullptr) {
        scrollToItem(current);
    }
}

void CaptureListView::updateThumbnailBox() {
    const qreal ratio = devicePixelRatioF();
    const QSize logical = grid_ ? QSize(kGridThumbnailWidth, kGridThumbnailHeight)
                                : QSize(kThumbnailWidth, kThumbnailHeight);
    // Rounded up, so that the box does not fall short of the logical one: at a ratio of 1.2, 96 x
    // 56 becomes 116 x 68. The loader returns at once when the box is unchanged, which makes this
    // cheap enough for each paint.
    thumbnails_->setBox({static_cast<int>(std::ceil(logical.width() * ratio)),
                         static_cast<int>(std::ceil(logical.height() * ratio))});
}

void CaptureListView::paintThumbnail(QPainter* painter, const QRect& box,
                                     const QModelIndex& index) const {
    const QVariant id = index.data(kThumbnailRole);
    const QImage* picture = id.isValid() ? thumbnails_->picture(id.value<quint64>()) : nullptr;
    if (picture == nullptr) {
        // No id, or a job that failed: no picture will come, so the box is crossed out. Otherwise
        // the picture is still to be made or was dropped from the loader's cache, and the plain
        // placeholder stands in.
        const bool never = !id.isValid() || thumbnails_->failed(id.value<quint64>());
        painter->fillRect(box, never ? kNoPicture : kPlaceholder);
        painter->setPen(kPlaceholderFrame);
        painter->setBrush(Qt::NoBrush);
        const QRect frame = box.adjusted(0, 0, -1, -1);
        painter->drawRect(frame);
        if (never) {
            painter->drawLine(frame.topLeft(), frame.bottomRight());
            painter->drawLine(frame.bottomLeft(), frame.topRight());
        }
        return;
    }
    // Centred on whole device pixels, so that the picture is drawn 1:1.
    const qreal ratio = devicePixelRatioF();
    const int boxWidth = static_cast<int>(std::lround(box.width() * ratio));
    const int boxHeight = static_cast<int>(std::lround(box.height() * ratio));
    // At a ratio of 1.5 a box at 4, 96 wide, spans 144 device pixels from 6; a picture 100 wide
    // goes to 6 + 22 = 28. Dividing by the ratio turns that back into the painter's logical units.
    const QPointF at(std::lround(box.left() * ratio) + (boxWidth - picture->width()) / 2,
                     std::lround(box.top() * ratio) + (boxHeight - picture->height()) / 2);
    painter->drawImage(QRectF(at / ratio, QSizeF(picture->size()) / ratio), *picture);
}

void CaptureListView::paintSelection(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QRect& rect) {
    if ((option.state & QStyle::State_Selected) != 0) {
        // The chosen line must be plain to see: a tint of the desktop's highlight over the
        // whole line and a frame in its full colour.
        QColor tint = option.palette.color(QPalette::Active, QPalette::Highlight);
        const QColor frame = tint;
        tint.setAlpha(70);
        painter->fillRect(rect, tint);
        painter->setPen(QPen(frame, 2));
        painter->setBrush(Qt::NoBrush);
        // A 2-pixel pen straddles its line, so moving in by 1 keeps the frame inside rect.
        painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    }
    if ((option.state & QStyle::State_HasFocus) != 0) {
        painter->setPen(kFocusFrame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

std::vector<std::uint64_t> CaptureListView::wantedThumbnails() const {
    std::vector<std::uint64_t> ids;
    if (count() == 0) {
        return ids;
    }
    const QModelIndex top = indexAt(QPoint(1, 1));
    const int first = top.isValid() ? top.row() : 0;
    int last = first;
    while (last < count() && visualItemRect(item(last)).top() < viewport()->height()) {
        ++last;
    }
    // With lines of 64 pixels in a viewport 320 high and row 10 exactly at the top, last ends at
    // 15 and after at 20, or at count() if that is less. The max asks for at least one row.
    const int after = std::min(count(), last + std::max(1, last - first));
    for (int row = first; row < after; ++row) {
        ids.push_back(item(row)->data(kThumbnailRole).value<quint64>());
    }
    return ids;
}

// The box must be set before the base paints, since another box drops the pictures held. The
// request comes last, so a scroll or an arrival that repaints also brings it up to date.
void CaptureListView::paintEvent(QPaintEvent* event) {
    updateThumbnailBox(); // the window may have moved to a screen of another density
    QListWidget::paintEvent(event);
    thumbnails_->want(wantedThumbnails());
}

} // namespace vekss
