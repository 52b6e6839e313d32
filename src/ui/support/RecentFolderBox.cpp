// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/RecentFolderBox.h"
#include "ui/support/ToQString.h"

#include "res/Strings.h"
#include "ui/app/AppSettings.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/PlainToolTip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>

namespace vekss {

// Keeps an editable combo box in step with the recent folders in the settings. Reloading and
// removing both rebuild or change the items with signals blocked, then put the typed text back.
// Event filters on the field and on the open list handle Enter and Delete before the widgets
// themselves see them.
QString RecentFolderBox::missingMark() {
    return loadText(StringId::FolderMissingMark);
}

RecentFolderBox::RecentFolderBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typing never adds to the list: only a folder searched does, through the settings.
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    // Names are shown as they are: no completion from the list while typing a path.
    setCompleter(nullptr);
    view()->installEventFilter(this);
    lineEdit()->installEventFilter(this);
    // The path comes from the item's data, and the field is set before the signal so that
    // receivers already find it there.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString folder = itemData(index).toString();
        lineEdit()->setText(folder);
        Q_EMIT folderChosen(folder);
    });
    reload();
}

void RecentFolderBox::reload() {
    // Saved first, because clearing the items and resetting the current index also change the
    // field's text.
    const QString text = lineEdit()->text();
    folders_ = AppSettings::readRecentFolders();
    // Keeps the box's own signals quiet while its items are replaced.
    const QSignalBlocker block(this);
    clear();
    // Every folder has a mark, so that the names line up.
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon missing = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (const std::string& kept : folders_.folders()) {
        const QString name = toQString(kept);
        const int index = count();
        // The name is both the shown text and the data that choosing and removing read back.
        addItem(name, name);
        if (!RecentFolders::exists(kept)) {
            setItemIcon(index, missing);
            setItemData(index, grey, Qt::ForegroundRole);
            setItemData(index, name + missingMark(), Qt::AccessibleTextRole);
            setItemData(index, plainToolTip(name + QLatin1Char('\n') + missingMark()),
                        Qt::ToolTipRole);
        } else {
            setItemIcon(index, folder);
            setItemData(index, plainToolTip(name), Qt::ToolTipRole);
        }
    }
    // Adding to an empty box may select the first item; no item is to count as chosen.
    setCurrentIndex(-1);
    lineEdit()->setText(text);
}

// Drops one folder from the settings and from the shown list; an index outside the list, such as
// -1 for no current row, does nothing.
void RecentFolderBox::removeShown(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    // Read afresh, so that folders stored since the last reload are not lost when the list is
    // written back.
    RecentFolders kept = AppSettings::readRecentFolders();
    kept.remove(itemData(index).toString().toStdString());
    AppSettings::writeRecentFolders(kept);
    folders_ = kept;
    const QString text = lineEdit()->text();
    const QSignalBlocker block(this);
    removeItem(index);
    setCurrentIndex(-1);
    lineEdit()->setText(text);
}

bool RecentFolderBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT folderEntered();
            return true;
        }
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            removeShown(view()->currentIndex().row());
            // An emptied list has nothing left to offer, so it closes; otherwise it stays open for
            // further removals.
            if (count() == 0) {
                hidePopup();
            }
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace vekss
