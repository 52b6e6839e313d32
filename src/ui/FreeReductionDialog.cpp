// SPDX-License-Identifier: GPL-3.0-or-later
#include "FreeReductionDialog.h"

#include "EditorQuestions.h"
#include "FreeReductionControls.h"
#include "HelpLauncher.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

namespace vekss {

// Asks for a reduction percentage and checks it in two stages. While the user types, OK is enabled
// only for text that input_ accepts; on OK, accept reads the number, checks it against the range
// and asks for confirmation before closing. input_ holds the rules, so the label, the button and
// the warning work from the same bounds.
FreeReductionDialog::FreeReductionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FreeReductionDialog"));
    setWindowTitle(QStringLiteral("縮小サイズ設定"));
    setProperty("helpContext", FreeReductionControls::DialogHelp);

    rangeLabel_ = new QLabel(QStringLiteral("縮小サイズを決めてください ( ** - ** )"), this);
    nameControl(rangeLabel_, FreeReductionControls::Range);
    rangeLabel_->setAlignment(Qt::AlignCenter);

    // The edit and its arrows are one spin box here; the edit keeps its own number.
    spin_ = new QSpinBox(this);
    nameControl(spin_, FreeReductionControls::Spin);
    // Wider than the percentages allowed, so the spin box itself does not refuse an entry such as
    // 150; judging it is left to input_.
    spin_->setRange(0, 999);
    spin_->setValue(100);
    spin_->setAlignment(Qt::AlignRight);
    spin_->setAccessibleName(QStringLiteral("縮小サイズ (%)"));
    // The spin box creates and owns this edit, so it is looked up here and must not be deleted
    // separately.
    edit_ = spin_->findChild<QLineEdit*>();
    nameControl(edit_, FreeReductionControls::Edit);
    edit_->setMaxLength(ScaleFreeInput::kMaxDigits);
    edit_->setAccessibleName(QStringLiteral("縮小サイズ (%)"));
    rangeLabel_->setBuddy(spin_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    nameControl(ok_, FreeReductionControls::Ok);
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    nameControl(cancel, FreeReductionControls::Cancel);
    connect(ok_, &QPushButton::clicked, this, &FreeReductionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edit_, &QLineEdit::textChanged, this, &FreeReductionDialog::textChanged);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(rangeLabel_, 0, 0, 1, 2);
    layout->addWidget(spin_, 1, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(ok_, 2, 0);
    layout->addWidget(cancel, 2, 1);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &FreeReductionDialog::showHelp);

    // Replaces the asterisks in the label with real bounds and makes the first check of the text,
    // as the initial value was set before textChanged was connected.
    setLowerBound(1);
    spin_->setFocus();
    spin_->selectAll();
}

FreeReductionDialog::~FreeReductionDialog() = default;

void FreeReductionDialog::setLowerBound(int lowerBound) {
    input_.setLowerBound(lowerBound);
    rangeLabel_->setText(QString::fromStdString(input_.rangeText()));
    rangeLabel_->setAccessibleName(rangeLabel_->text());
    // The edit sends no signal when only the bound changes, so the check is run by hand.
    textChanged(edit_->text());
}

void FreeReductionDialog::textChanged(const QString& text) {
    ok_->setEnabled(input_.accepts(text.toStdString()));
}

void FreeReductionDialog::accept() {
    const int v = ScaleFreeInput::leadingNumber(edit_->text().toStdString());
    // Stored before the checks, so value also changes on a refused or declined OK: entering 120
    // and then cancelling leaves 120. It is a confirmed percentage only once the dialog was
    // accepted.
    value_ = v;
    if (!input_.inRange(v)) {
        QMessageBox::warning(this, EditorQuestions::title(),
                             QString::fromStdString(input_.outOfRangeMessage()), QMessageBox::Ok);
        return;
    }
    // Declining the question keeps the dialog open with the entry as typed.
    if (EditorQuestions::confirmReduce(this, v)) {
        QDialog::accept();
    }
}

void FreeReductionDialog::showHelp() {
    HelpLauncher::openHelp(FreeReductionControls::DialogHelp);
}

} // namespace vekss
