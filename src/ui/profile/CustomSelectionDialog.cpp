// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/CustomSelectionDialog.h"

#include "profile/ProfileSheet.h"
#include "ui/help/HelpLauncher.h"
#include "ui/profile/CustomSelectionControls.h"
#include "ui/profile/KindChecklist.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace vekss {

namespace {

QPushButton* button(QWidget* parent, const char* text, const DialogControl& id) {
    auto* control = new QPushButton(QString::fromUtf8(text), parent);
    nameControl(control, id);
    control->setAccessibleName(control->text());
    control->setAutoDefault(false);
    return control;
}

} // namespace

CustomSelectionDialog::CustomSelectionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustomSelectionDialog"));
    setWindowTitle(QStringLiteral("カスタム設定"));
    setAccessibleName(windowTitle());
    setProperty("helpContext", CustomSelectionControls::DialogHelp);
    buildControls();
}

CustomSelectionDialog::~CustomSelectionDialog() = default;

void CustomSelectionDialog::buildControls() {
    auto* countLabel = new QLabel(QStringLiteral("アイテム選択数"), this);
    count_ = new QLineEdit(this);
    nameControl(count_, CustomSelectionControls::Count);
    count_->setReadOnly(true);
    count_->setAlignment(Qt::AlignCenter);
    count_->setAccessibleName(countLabel->text());
    count_->setFixedWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("00/00")) + 24);
    countLabel->setBuddy(count_);
    list_ = new KindChecklist(this);
    nameControl(list_, CustomSelectionControls::List);
    list_->setAccessibleName(QStringLiteral("アイテム一覧"));
    list_->setMinimumSize(260, 300);
    selectAll_ = button(this, "全選択", CustomSelectionControls::SelectAll);
    clear_ = button(this, "選択解除", CustomSelectionControls::Clear);
    QPushButton* ok = button(this, "OK", CustomSelectionControls::Ok);
    ok->setDefault(true);
    QPushButton* cancel = button(this, "キャンセル", CustomSelectionControls::Cancel);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel);
    countRow->addWidget(count_);
    countRow->addStretch(1);
    countRow->addWidget(selectAll_);
    countRow->addWidget(clear_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QGridLayout(this);
    layout->addLayout(countRow, 0, 0);
    layout->addWidget(list_, 1, 0);
    layout->addLayout(buttons, 2, 0);

    connect(list_, &KindChecklist::tickChanged, this, &CustomSelectionDialog::tickChanged);
    connect(selectAll_, &QPushButton::clicked, this, &CustomSelectionDialog::selectAll);
    connect(clear_, &QPushButton::clicked, this, &CustomSelectionDialog::clearAll);
    connect(ok, &QPushButton::clicked, this, &CustomSelectionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CustomSelectionDialog::reject);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &CustomSelectionDialog::showHelp);
}

void CustomSelectionDialog::setContext(ProfileSheet* sheet, QWidget* preview) {
    preview_ = preview;
    model_.reset();
    if (sheet == nullptr) {
        return;
    }
    model_ = std::make_unique<CustomSelectionModel>(*sheet);
    model_->begin();
    list_->setCanTick(model_->canTick());
    filling_ = true;
    updateCount();
    fillList();
    filling_ = false;
}

void CustomSelectionDialog::fillList() {
    list_->addGreyedBox();
    list_->clear();
    for (const CustomSelectionModel::Row& row : model_->rows()) {
        list_->addRow(QString::fromStdString(row.name), row.count, row.ticked);
    }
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
    count_->setText(QString::fromStdString(model_->countText()));
    selectAll_->setEnabled(model_->selectAllEnabled());
    clear_->setEnabled(model_->clearEnabled());
}

void CustomSelectionDialog::selectionChanged(bool redrawList) {
    list_->setCanTick(model_->canTick());
    if (redrawList) {
        list_->viewport()->update();
    }
    updateCount();
    if (preview_ != nullptr) {
        preview_->update();
    }
}

void CustomSelectionDialog::tickChanged(int row, bool ticked) {
    if (filling_ || model_ == nullptr) {
        return;
    }
    const bool redraw = model_->setTicked(row, ticked);
    if (ticked && !model_->isTicked(row)) {
        list_->setTicked(row, false); // the model refused it
    }
    selectionChanged(redraw);
}

void CustomSelectionDialog::selectAll() {
    if (model_ == nullptr) {
        return;
    }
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

void CustomSelectionDialog::reject() {
    if (model_ != nullptr) {
        model_->cancel();
        if (preview_ != nullptr) {
            preview_->update();
        }
    }
    QDialog::reject();
}

void CustomSelectionDialog::showHelp() {
    HelpLauncher::openHelp(helpContextOf(QApplication::focusWidget()));
}

} // namespace vekss
