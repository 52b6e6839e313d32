// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/ThumbnailWorkers.h"

#include <QListWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QMimeData;
class QPainter;
class QStyleOptionViewItem;

namespace vekss {

class ThumbnailLoader;

// The capture browser's list: one 64-pixel line per picture, white with the line decoration
// at its right end, the picture's thumbnail at its left and the line's three text lines
// centred over it; or, in grid mode, a grid of large thumbnails with the in-game date and
// name under each. Both modes show the same items, so selection, keys and double-click are
// the same.
class CaptureListView : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kLineHeight = 64;
    static constexpr int kDecorationWidth = 224;
    // The decoration's fence reaches this far in from the line's right end; no text is drawn
    // over it.
    static constexpr int kFenceReach = 129;
    static constexpr int kTextMargin = 4;
    // The thumbnail's box at a line's left end; the text stays right of it.
    static constexpr int kThumbnailWidth = 96;
    static constexpr int kThumbnailHeight = 56;
    static constexpr int kThumbnailColumn = kTextMargin + kThumbnailWidth + kTextMargin;
    // The grid: each cell a thumbnail box with a line of text under it.
    static constexpr int kGridThumbnailWidth = 160;
    static constexpr int kGridThumbnailHeight = 120;
    static constexpr int kGridMargin = 8;
    // Item data: the group a line stands for, and the id its thumbnail goes by.
    static constexpr int kGroupRole = Qt::UserRole;
    static constexpr int kThumbnailRole = Qt::UserRole + 1;

    explicit CaptureListView(QWidget* parent = nullptr);

    // Where a line of the given text width is drawn: centred on the line when it clears the
    // thumbnail and the fence, else moved against the nearer of them, and never wider than
    // the room between them (the text is then elided to that width).
    static QRect textRect(const QRect& line, int textWidth);
    // The text lines of text as a line of the list draws them in font: each whole where it
    // fits the room textRect leaves, else elided. With cut, whether any line was.
    static QStringList drawnLines(const QString& text, const QFont& font, const QRect& line,
                                  bool* cut = nullptr);
    // The width the widest text line of text takes in font, rounded up to whole pixels.
    static int textWidth(const QStringList& lines, const QFont& font);

    // Adds a line whose item data is the group it stands for; with a job, its thumbnail is
    // made from the job's parts. The whole text is the line's tooltip.
    void addLine(const QString& text, int group);
    void addLine(const QString& text, int group, ThumbnailJob job);
    void insertLine(int row, const QString& text, int group, ThumbnailJob job);
    // The line's files changed: its thumbnail is made again from job, the old one shown until
    // then.
    void renewThumbnail(int row, ThumbnailJob job);
    // Drops every line and the thumbnails being made for them.
    void clear();

    void setGridMode(bool grid);
    bool gridMode() const { return grid_; }
    ThumbnailLoader* thumbnails() const { return thumbnails_; }
    // The size of a grid cell.
    QSize gridCell() const;

    // For the delegates: the thumbnail of index drawn into box (centred, or a placeholder
    // while it is being made).
    void paintThumbnail(QPainter* painter, const QRect& box, const QModelIndex& index) const;
    // The selected and focused look of an item over rect.
    static void paintSelection(QPainter* painter, const QStyleOptionViewItem& option,
                               const QRect& rect);

    // What a line dragged out of the list carries to another program; null: no drag.
    using LineDragData = std::function<QMimeData*(int row)>;
    // Lines can be dragged out (of the list and of the grid) once one is set.
    void setLineDragData(LineDragData data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void updateThumbnailBox();
    // The thumbnails of the lines on screen, then of as many lines after them, so that the
    // next page is ready before it shows.
    std::vector<std::uint64_t> wantedThumbnails() const;

    ThumbnailLoader* thumbnails_ = nullptr;
    QAbstractItemDelegate* lineDelegate_ = nullptr;
    QAbstractItemDelegate* gridDelegate_ = nullptr;
    bool grid_ = false;
    std::uint64_t nextThumbnailId_ = 0;
    LineDragData lineDragData_;
};

} // namespace vekss
