// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/SelectionRatioDialog.h"

#include "res/Strings.h"
#include "ui/edit/SelectionRatioControls.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace vekss {

// Asks for a ratio as two whole numbers. The constructor builds the controls and starts them at 16
// and 9; OK and Cancel just close the dialog with QDialog's own results. A caller can preset other
// numbers with setRatio() and reads them with ratio() after OK. They come back as typed, not
// reduced: 4 and 2 stay 4 and 2.
SelectionRatioDialog::SelectionRatioDialog(QWidget* parent) : QDialog(parent) {
    nameDialog(this, QStringLiteral("SelectionRatioDialog"), loadText(StringId::RatioTitle),
               SelectionRatioControls::DialogHelp);

    auto* prompt = new QLabel(loadText(StringId::RatioPrompt), this);
    const auto side = [this](const DialogControl& control, const QString& name) {
        QSpinBox* spin = named(new QSpinBox(this), control, name);
        // Starting at 1 keeps zero and negative sides out of the ratio.
        spin->setRange(1, kLargest);
        return spin;
    };
    width_ = side(SelectionRatioControls::Width, loadText(StringId::RatioWidthName));
    height_ = side(SelectionRatioControls::Height, loadText(StringId::RatioHeightName));
    auto* widthLabel = new QLabel(loadText(StringId::RatioWidthLabel), this);
    // A shortcut letter in the label's text moves the focus to its buddy, the spin box.
    widthLabel->setBuddy(width_);
    auto* heightLabel = new QLabel(loadText(StringId::RatioHeightLabel), this);
    heightLabel->setBuddy(height_);

    auto* ok = defaultButton(loadText(StringId::Ok), SelectionRatioControls::Ok, this);
    auto* cancel =
        enterOnFocusButton(loadText(StringId::Cancel), SelectionRatioControls::Cancel, this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    // Keeps the dialog at the size its contents need, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(prompt, 0, 0, 1, 5);
    layout->addWidget(widthLabel, 1, 0);
    layout->addWidget(width_, 1, 1);
    layout->addWidget(new QLabel(loadText(StringId::RatioSeparator), this), 1, 2);
    layout->addWidget(heightLabel, 1, 3);
    layout->addWidget(height_, 1, 4);
    layout->addWidget(ok, 2, 1);
    layout->addWidget(cancel, 2, 3, 1, 2);

    // Every part of the dialog shows the dialog's own topic.
    openHelpOnF1(this);
    // Needs both spin boxes, so it comes after they are made.
    setRatio({16, 9});
    width_->setFocus();
    // With the number selected, typing replaces it at once.
    width_->selectAll();
}

// The spin boxes pull values into their range, so a side of 0 becomes 1.
void SelectionRatioDialog::setRatio(ViewPoint ratio) {
    width_->setValue(ratio.x);
    height_->setValue(ratio.y);
}

ViewPoint SelectionRatioDialog::ratio() const {
    return {width_->value(), height_->value()};
}

} // namespace vekss
