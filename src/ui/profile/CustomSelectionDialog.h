// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/CustomSelectionModel.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace vekss {

class ProfileSheet;
class KindChecklist;

// "カスタム設定": ticks up to 19 of the ranch's kinds for the custom profile sheet. The sheet
// changes at once, and says so for the parent's preview; OK keeps the selection, "キャンセル"
// goes back to the one saved before.
class CustomSelectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit CustomSelectionDialog(QWidget* parent = nullptr);
    ~CustomSelectionDialog() override;

    // Starts editing the sheet's selection and fills the list.
    void setSheet(ProfileSheet* sheet);

    KindChecklist* list() const { return list_; }

Q_SIGNALS:
    // The sheet was drawn again with another selection.
    void sheetChanged();

public Q_SLOTS:
    void accept() override;
    void reject() override;

private:
    void buildControls();
    void fillList();
    void updateCount();
    void selectionChanged(bool redrawList);
    void tickChanged(int row, bool ticked);
    void selectAll();
    void clearAll();

    std::unique_ptr<CustomSelectionModel> model_;
    bool filling_ = false;
    QLineEdit* count_ = nullptr;
    KindChecklist* list_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* clear_ = nullptr;
};

} // namespace vekss
