// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QTreeWidget>

#include <array>

namespace vekss {

// The kinds of the custom selection with a check box each: columns "", "名前" and "個数",
// one fixed-height row per kind. A box can always be unticked, but ticked only while
// canTick holds; otherwise it is drawn greyed. Every tick the user makes (by mouse, by the
// space key or through the accessibility interface) is reported with tickChanged.
class KindChecklist : public QTreeWidget {
    Q_OBJECT

public:
    enum StatePicture { Unticked = 0, Ticked = 1, Greyed = 2 };
    static constexpr int kBoxSize = 16;

    explicit KindChecklist(QWidget* parent = nullptr);

    // Adds the greyed box (picture 157, magenta transparent) as state picture 2.
    void addGreyedBox();
    const QPixmap& statePicture(int index) const;

    bool canTick() const { return canTick_; }
    // Redraws the list when the value changes.
    void setCanTick(bool canTick);

    // Adds a row: an empty first column, the name and the count.
    void addRow(const QString& name, int count, bool ticked);
    bool isTicked(int row) const;
    // Sets a box without reporting it (the dialog's own changes).
    void setTicked(int row, bool ticked);
    // The state picture a row shows.
    StatePicture pictureOf(int row) const;
    // The check box of a row, in viewport coordinates.
    QRect boxRect(int row) const;
    // A click on a row's box: untick, or tick when allowed.
    void toggleRow(int row);

Q_SIGNALS:
    void tickChanged(int row, bool ticked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void itemTickChanged(QTreeWidgetItem* item, int column);

    std::array<QPixmap, 3> pictures_;
    bool canTick_ = true;
    bool settingTick_ = false;
};

} // namespace vekss
