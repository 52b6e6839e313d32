// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/KindChecklist.h"

#include "profile/CustomSelectionModel.h"
#include "res/Strings.h"
#include "ui/support/CanvasBridge.h"

#include <QBitmap>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

namespace vekss {

namespace {

// Shows rows with self-drawn check boxes and funnels every way of ticking into one report. A click
// on a box or the space key calls toggleRow, which asks CustomSelectionModel for the next state
// and sets it on the item; Qt's itemChanged then reaches itemTickChanged, where changes by
// assistive tools enter too, and that emits tickChanged. Changes made by the program set
// settingTick_ meanwhile and are not reported. RowDelegate only reads this state, choosing the
// picture through pictureOf.
constexpr int kColumnWidths[] = {20, 180, 40};

// A box picture drawn by the style, so ticked and unticked boxes look like the desktop's.
QPixmap styleBox(const QWidget* widget, bool ticked) {
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 1.5 it holds
    // 24 by 24 pixels and still counts as 16 by 16, so the box stays sharp.
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap picture(QSize(KindChecklist::kBoxSize, KindChecklist::kBoxSize) * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, and the style paints only the box itself.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionViewItem option;
    option.initFrom(widget);
    option.rect = QRect(1, 1, 13, 13);
    option.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    widget->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &painter,
                                   widget);
    return picture;
}

// Draws every row itself: the window colour, the state picture in the first column and
// the texts on one line each, the count centred.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(KindChecklist* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        // Painted for selected rows too, so selection brings no highlight; the focus frame below
        // marks the current row.
        painter->fillRect(option.rect, option.palette.color(QPalette::Base));
        const QRect rect = option.rect;
        if (index.column() == 0) {
            const int picture = list_->pictureOf(index.row());
            painter->drawPixmap(rect.topLeft(), list_->statePicture(picture));
        } else {
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect textRect = rect.adjusted(1, 0, -1, 0);
            const QString shown =
                option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
            const Qt::Alignment align =
                (index.column() == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
            painter->setPen(option.palette.color(QPalette::Text));
            painter->drawText(textRect, static_cast<int>(align) | Qt::TextSingleLine, shown);
        }
        // The frame goes round the name alone, leaving the box and the count unframed.
        if ((option.state & QStyle::State_HasFocus) && index.column() == 1) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            list_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, list_);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The box picture must fit even with a small font: a 12-pixel font gives max(16, 12) + 2 =
        // 18, a 20-pixel one gives 22.
        const int height = std::max(KindChecklist::kBoxSize, option.fontMetrics.height()) + 2;
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }

    // Ticks go through the list's own rule, never the default toggle.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                     const QModelIndex&) override {
        return false;
    }

private:
    KindChecklist* list_;
};

} // namespace

KindChecklist::KindChecklist(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(3);
    setHeaderLabels(
        {QString(), loadText(StringId::KindHeaderName), loadText(StringId::KindHeaderCount)});
    header()->setDefaultAlignment(Qt::AlignCenter);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // The widths hold for the two fixed columns, 20 for the box and 40 for the count; the 180 of
    // the name column gives way to stretching.
    for (int column = 0; column < 3; ++column) {
        setColumnWidth(column, kColumnWidths[column]);
    }
    // The names take what the list is given beyond the box and the count.
    header()->setMinimumSectionSize(kColumnWidths[0]);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    header()->setSectionResizeMode(2, QHeaderView::Fixed);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new RowDelegate(this));
    // Only two pictures are made here; the greyed one stays null until addGreyedBox loads it.
    pictures_[Unticked] = styleBox(this, false);
    pictures_[Ticked] = styleBox(this, true);
    // itemChanged fires for any change of an item's data, whoever made it, so itemTickChanged has
    // to filter.
    connect(this, &QTreeWidget::itemChanged, this, &KindChecklist::itemTickChanged);
}

// If the resource cannot be loaded the picture stays null, and greyed rows then draw nothing in
// the box column. Calling this again just replaces the picture.
void KindChecklist::addGreyedBox() {
    QPixmap picture(QStringLiteral(":/vekssedit/list/157.png"));
    if (!picture.isNull()) {
        picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
    }
    pictures_[Greyed] = picture;
}

const QPixmap& KindChecklist::statePicture(int index) const {
    // Out-of-range numbers take the nearest picture: -1 gives Unticked, 7 gives Greyed.
    return pictures_[static_cast<std::size_t>(std::clamp(index, 0, 2))];
}

void KindChecklist::setCanTick(bool canTick) {
    if (canTick == canTick_) {
        return;
    }
    canTick_ = canTick;
    viewport()->update();
}

void KindChecklist::addRow(const QString& name, int count, bool ticked) {
    auto* item = new QTreeWidgetItem;
    item->setText(1, name);
    item->setText(2, QString::number(count));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    // The first column has no text of its own, so a screen reader on the box would otherwise have
    // no name to read.
    item->setData(0, Qt::AccessibleTextRole, name);
    settingTick_ = true;
    addTopLevelItem(item);
    settingTick_ = false;
}

// A row outside the list counts as unticked.
bool KindChecklist::isTicked(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item != nullptr && item->checkState(0) == Qt::Checked;
}

void KindChecklist::setTicked(int row, bool ticked) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr) {
        return;
    }
    // itemChanged is emitted inside setCheckState, so the flag needs to be up for this one call
    // only.
    settingTick_ = true;
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    settingTick_ = false;
}

// Ticked is tested first: at the limit, ticked rows keep their normal box because they can still
// be unticked, and only the others turn grey.
KindChecklist::StatePicture KindChecklist::pictureOf(int row) const {
    if (isTicked(row)) {
        return Ticked;
    }
    return canTick_ ? Unticked : Greyed;
}

QRect KindChecklist::boxRect(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr) {
        return {};
    }
    const QRect cell = visualItemRect(item);
    // Matches the spot where RowDelegate draws the picture, the cell's top-left corner, so the
    // clickable area is the visible box.
    return {cell.left(), cell.top(), kBoxSize, kBoxSize};
}

void KindChecklist::toggleRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr) {
        return;
    }
    // An empty result means the click changes nothing. A result goes through the item, not
    // setTicked, because this change has to be reported.
    const std::optional<bool> next = CustomSelectionModel::tickAfterClick(isTicked(row), canTick_);
    if (next.has_value()) {
        item->setCheckState(0, *next ? Qt::Checked : Qt::Unchecked); // reported below
    }
}

void KindChecklist::itemTickChanged(QTreeWidgetItem* item, int column) {
    // Skips the program's own changes and changes to the name or count columns.
    if (settingTick_ || column != 0) {
        return;
    }
    const int row = indexOfTopLevelItem(item);
    const bool ticked = item->checkState(0) == Qt::Checked;
    if (ticked && !canTick_) {
        // A tick from elsewhere (an assistive tool) beyond the limit: refused as a click is.
        setTicked(row, false);
        return;
    }
    viewport()->update(visualItemRect(item));
    // The item already holds the new state, so a receiver may read it or put it back with
    // setTicked.
    Q_EMIT tickChanged(row, ticked);
}

void KindChecklist::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Only the left button on the box toggles; a press elsewhere just selects. Rows are all
    // top-level, so the index row is also the list row.
    if (event->button() == Qt::LeftButton && index.isValid() && boxRect(index.row()).contains(at)) {
        toggleRow(index.row());
    }
    QTreeWidget::mousePressEvent(event);
}

void KindChecklist::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        toggleRow(currentIndex().row());
        // The key ends here, whether or not the box changed; the tree keeps handling all other
        // keys.
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace vekss
