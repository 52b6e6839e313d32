// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/FreeReductionDialog.h"
#include "ui/support/ToQString.h"

#include "res/Strings.h"
#include "ui/edit/EditorQuestions.h"
#include "ui/edit/FreeReductionControls.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace vekss {

// Asks for a reduction in percent and confirms it before closing. Text changes in the spin box's
// edit run through input_, which decides whether OK is enabled and what resulting size is shown.
// The caller sets the lower bound and the picture size before showing the dialog; both setters
// evaluate the current text again. Accepting checks the number once more, so the dialog closes
// with Accepted only for a number in range that the user has confirmed.
FreeReductionDialog::FreeReductionDialog(QWidget* parent) : QDialog(parent) {
    nameDialog(this, QStringLiteral("FreeReductionDialog"), loadText(StringId::ReduceTitle),
               FreeReductionControls::DialogHelp);

    rangeLabel_ = new QLabel(loadText(StringId::ReduceRange), this);
    nameControl(rangeLabel_, FreeReductionControls::Range);
    rangeLabel_->setAlignment(Qt::AlignCenter);

    // The edit and its arrows are one spin box here; the edit keeps its own number.
    spin_ =
        named(new QSpinBox(this), FreeReductionControls::Spin, loadText(StringId::ReduceSizeName));
    // The box takes numbers beyond the permitted reduction; the real bounds are kept by input_ and
    // tested when the dialog is accepted.
    spin_->setRange(0, 999);
    spin_->setValue(100);
    spin_->setAlignment(Qt::AlignRight);
    // This is the line edit the spin box created for itself, so it belongs to the box and must not
    // be replaced or deleted separately.
    edit_ = named(spin_->findChild<QLineEdit*>(), FreeReductionControls::Edit,
                  loadText(StringId::ReduceSizeName));
    edit_->setMaxLength(ScaleFreeInput::kMaxDigits);
    rangeLabel_->setBuddy(spin_);

    auto* percent = new QLabel(loadText(StringId::ReducePercentSign), this);
    percent->setBuddy(spin_);
    resultLabel_ =
        named(new QLabel(this), FreeReductionControls::Result, loadText(StringId::ReducedSizeName));
    resultLabel_->setAlignment(Qt::AlignCenter);

    ok_ = defaultButton(loadText(StringId::Ok), FreeReductionControls::Ok, this);
    auto* cancel =
        enterOnFocusButton(loadText(StringId::Cancel), FreeReductionControls::Cancel, this);
    connect(ok_, &QPushButton::clicked, this, &FreeReductionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edit_, &QLineEdit::textChanged, this, &FreeReductionDialog::textChanged);

    auto* layout = new QGridLayout(this);
    // The dialog follows the layout's size hint and cannot be resized by hand, so a label that
    // lost its line would shrink the whole window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* valueRow = new QHBoxLayout;
    valueRow->addStretch(1);
    valueRow->addWidget(spin_);
    valueRow->addWidget(percent);
    valueRow->addStretch(1);
    layout->addWidget(rangeLabel_, 0, 0, 1, 2);
    layout->addLayout(valueRow, 1, 0, 1, 2);
    layout->addWidget(resultLabel_, 2, 0, 1, 2);
    layout->addWidget(ok_, 3, 0);
    layout->addWidget(cancel, 3, 1);

    // Every part of the dialog shows the dialog's own topic.
    openHelpOnF1(this);

    // Gives the range label and the OK button their first state. It must come after the label,
    // edit and button exist, because it ends in textChanged; the initial 100 was set before the
    // signal was connected.
    setLowerBound(1);
    spin_->setFocus();
    // The number is selected so that typing replaces it.
    spin_->selectAll();
}

FreeReductionDialog::~FreeReductionDialog() = default;

// The text is evaluated again although it has not changed, since a new bound can alter whether it
// is accepted.
void FreeReductionDialog::setLowerBound(int lowerBound) {
    input_.setLowerBound(lowerBound);
    rangeLabel_->setText(toQString(input_.rangeText()));
    rangeLabel_->setAccessibleName(rangeLabel_->text());
    textChanged(edit_->text());
}

void FreeReductionDialog::setPictureSize(int width, int height) {
    input_.setPictureSize(width, height);
    textChanged(edit_->text());
}

void FreeReductionDialog::textChanged(const QString& text) {
    ok_->setEnabled(input_.accepts(text.toStdString()));
    // Keeps its line when there is nothing to show, so that the dialog does not jump.
    const QString result = toQString(input_.resultText(text.toStdString()));
    resultLabel_->setText(result.isEmpty() ? QStringLiteral(" ") : result);
}

// Reads the number from the edit's text. A number out of range brings a warning, and a declined
// question just returns; both leave the dialog open for another try. With 60 typed, in range and
// confirmed, freeReduce then reduces by a factor of about 0.6.
void FreeReductionDialog::accept() {
    const int v = ScaleFreeInput::leadingNumber(edit_->text().toStdString());
    // Stored before the checks, so it is meaningful only after the dialog has been accepted.
    value_ = v;
    if (!input_.inRange(v)) {
        QMessageBox::warning(this, EditorQuestions::title(), toQString(input_.outOfRangeMessage()),
                             QMessageBox::Ok);
        return;
    }
    if (EditorQuestions::confirmReduce(this, v)) {
        QDialog::accept();
    }
}

} // namespace vekss
