// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/RecentFolders.h"

#include <QComboBox>

namespace vekss {

// A folder field that also offers the folders searched recently (kept in the settings), newest
// first. A folder that is gone is shown greyed with a warning mark and says so when read out;
// Delete (or Shift+Delete) on a folder in the open list takes it out of the list. The field's
// text is the typed folder: filling the list never changes it.
class RecentFolderBox : public QComboBox {
    Q_OBJECT

public:
    // What a folder that is gone shows beside its name where only text can tell it.
    static QString missingMark();

    explicit RecentFolderBox(QWidget* parent = nullptr);

    // Reads the kept list again and shows it, the text staying as it is.
    void reload();
    // The folders it offers now.
    const RecentFolders& folders() const { return folders_; }

Q_SIGNALS:
    // A folder of the list was chosen; the field shows it already.
    void folderChosen(const QString& folder);
    // Enter was pressed in the field: search the typed folder (again). The key goes no further,
    // so it never presses the dialog's default button.
    void folderEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeShown(int index);

    RecentFolders folders_;
};

} // namespace vekss
