// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/CustomSelectionDialog.h"
#include "ui/support/ToQString.h"

#include "profile/ProfileSheet.h"
#include "res/Strings.h"
#include "ui/profile/CustomSelectionControls.h"
#include "ui/profile/KindChecklist.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vekss {

// Lets the user tick rows of a list and passes each change to a CustomSelectionModel, which
// decides what the boxes, the count and the buttons may show. The constructor only builds the
// widgets; setSheet must then supply a sheet, and until it does the slots find no model and change
// nothing. User ticks arrive in tickChanged, the two buttons in selectAll and clearAll, and all
// three end in selectionChanged, which refreshes the widgets and emits sheetChanged. Closing goes
// through accept or reject, which settle the model before the dialog ends.
CustomSelectionDialog::CustomSelectionDialog(QWidget* parent) : QDialog(parent) {
    nameDialog(this, QStringLiteral("CustomSelectionDialog"),
               loadText(StringId::CustomSelectionTitle), CustomSelectionControls::DialogHelp);
    buildControls();
}

CustomSelectionDialog::~CustomSelectionDialog() = default;

void CustomSelectionDialog::buildControls() {
    count_ = new QLineEdit(this);
    nameControl(count_, CustomSelectionControls::Count);
    count_->setReadOnly(true);
    count_->setAlignment(Qt::AlignCenter);
    // Sized from the font, so five characters fit at any text size; the extra 24 pixels leave room
    // for the frame and margins.
    count_->setFixedWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("00/00")) + 24);
    QLabel* countLabel = labelFor(count_, loadText(StringId::CustomSelectionCount), this);
    list_ = named(new KindChecklist(this), CustomSelectionControls::List,
                  loadText(StringId::CustomSelectionList));
    list_->setMinimumSize(260, 300);
    selectAll_ = dialogButton(loadText(StringId::CustomSelectionAll),
                              CustomSelectionControls::SelectAll, this);
    clear_ = dialogButton(loadText(StringId::CustomSelectionClear), CustomSelectionControls::Clear,
                          this);
    QPushButton* ok = defaultButton(loadText(StringId::Ok), CustomSelectionControls::Ok, this);
    QPushButton* cancel =
        dialogButton(loadText(StringId::Cancel), CustomSelectionControls::Cancel, this);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel);
    countRow->addWidget(count_);
    countRow->addStretch(1);
    countRow->addWidget(selectAll_);
    countRow->addWidget(clear_);
    auto* layout = new QGridLayout(this);
    layout->addLayout(countRow, 0, 0);
    layout->addWidget(list_, 1, 0);
    layout->addLayout(buttonRow({ok, cancel}), 2, 0);

    connect(list_, &KindChecklist::tickChanged, this, &CustomSelectionDialog::tickChanged);
    connect(selectAll_, &QPushButton::clicked, this, &CustomSelectionDialog::selectAll);
    connect(clear_, &QPushButton::clicked, this, &CustomSelectionDialog::clearAll);
    connect(ok, &QPushButton::clicked, this, &CustomSelectionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CustomSelectionDialog::reject);
    openHelpOnF1(this);
}

void CustomSelectionDialog::setSheet(ProfileSheet* sheet) {
    model_.reset();
    if (sheet == nullptr) {
        return;
    }
    model_ = std::make_unique<CustomSelectionModel>(*sheet);
    model_->begin();
    list_->setCanTick(model_->canTick());
    // Makes tickChanged ignore reports while the rows are built, so filling the list is not taken
    // for the user's edits.
    filling_ = true;
    updateCount();
    fillList();
    filling_ = false;
}

void CustomSelectionDialog::fillList() {
    list_->addGreyedBox();
    list_->clear();
    for (const CustomSelectionModel::Row& row : model_->rows()) {
        list_->addRow(toQString(row.name), row.count, row.ticked);
    }
    // Gives the space key a row to act on straight away; an empty list has no current row.
    if (list_->topLevelItemCount() > 0) {
        list_->setCurrentItem(list_->topLevelItem(0));
    }
}

void CustomSelectionDialog::updateCount() {
    if (model_ == nullptr) {
        count_->clear();
        selectAll_->setEnabled(false);
        clear_->setEnabled(false);
        return;
    }
    count_->setText(toQString(model_->countText()));
    selectAll_->setEnabled(model_->selectAllEnabled());
    clear_->setEnabled(model_->clearEnabled());
}

// Shared end of each edit. The limit goes to the list first, as it decides between plain and
// greyed boxes; redrawList forces a repaint even when that limit did not change.
void CustomSelectionDialog::selectionChanged(bool redrawList) {
    list_->setCanTick(model_->canTick());
    if (redrawList) {
        list_->viewport()->update();
    }
    updateCount();
    Q_EMIT sheetChanged();
}

void CustomSelectionDialog::tickChanged(int row, bool ticked) {
    if (filling_ || model_ == nullptr) {
        return;
    }
    const bool redraw = model_->setTicked(row, ticked);
    // The list has already shown the tick, so a refusal has to be undone here.
    // KindChecklist::setTicked does not report back, so this cannot re-enter the slot.
    if (ticked && !model_->isTicked(row)) {
        list_->setTicked(row, false); // the model refused it
    }
    selectionChanged(redraw);
}

void CustomSelectionDialog::selectAll() {
    if (model_ == nullptr) {
        return;
    }
    // The model returns the rows whose boxes must follow; setting them silently gives one
    // sheetChanged for the whole action instead of one per row.
    for (const int row : model_->selectAll()) {
        list_->setTicked(row, true);
    }
    selectionChanged(true);
}

void CustomSelectionDialog::clearAll() {
    if (model_ == nullptr) {
        return;
    }
    for (const int row : model_->clearAll()) {
        list_->setTicked(row, false);
    }
    selectionChanged(true);
}

void CustomSelectionDialog::accept() {
    if (model_ != nullptr) {
        model_->commit();
    }
    QDialog::accept();
}

// Escape and the window's close button also end here, so they cancel like the button does. The
// signal follows cancel so that listeners redraw from the restored selection.
void CustomSelectionDialog::reject() {
    if (model_ != nullptr) {
        model_->cancel();
        Q_EMIT sheetChanged();
    }
    QDialog::reject();
}

} // namespace vekss
