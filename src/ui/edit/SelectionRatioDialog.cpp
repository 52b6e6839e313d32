// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/SelectionRatioDialog.h"

#include "res/Strings.h"
#include "ui/edit/SelectionRatioControls.h"
#include "ui/help/HelpLauncher.h"
#include "ui/support/CanvasBridge.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

namespace vekss {

SelectionRatioDialog::SelectionRatioDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectionRatioDialog"));
    setWindowTitle(loadText(StringId::RatioTitle));
    setProperty("helpContext", SelectionRatioControls::DialogHelp);

    auto* prompt = new QLabel(loadText(StringId::RatioPrompt), this);
    const auto side = [this](const DialogControl& control, const QString& name) {
        auto* spin = new QSpinBox(this);
        nameControl(spin, control);
        spin->setRange(1, kLargest);
        spin->setAccessibleName(name);
        return spin;
    };
    width_ = side(SelectionRatioControls::Width, loadText(StringId::RatioWidthName));
    height_ = side(SelectionRatioControls::Height, loadText(StringId::RatioHeightName));
    auto* widthLabel = new QLabel(loadText(StringId::RatioWidthLabel), this);
    widthLabel->setBuddy(width_);
    auto* heightLabel = new QLabel(loadText(StringId::RatioHeightLabel), this);
    heightLabel->setBuddy(height_);

    auto* ok = new QPushButton(loadText(StringId::Ok), this);
    nameControl(ok, SelectionRatioControls::Ok);
    ok->setDefault(true);
    auto* cancel = new QPushButton(loadText(StringId::Cancel), this);
    nameControl(cancel, SelectionRatioControls::Cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(prompt, 0, 0, 1, 5);
    layout->addWidget(widthLabel, 1, 0);
    layout->addWidget(width_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral(":"), this), 1, 2);
    layout->addWidget(heightLabel, 1, 3);
    layout->addWidget(height_, 1, 4);
    layout->addWidget(ok, 2, 1);
    layout->addWidget(cancel, 2, 3, 1, 2);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [] { HelpLauncher::openHelp(SelectionRatioControls::DialogHelp); });
    setRatio({16, 9});
    width_->setFocus();
    width_->selectAll();
}

void SelectionRatioDialog::setRatio(ViewPoint ratio) {
    width_->setValue(ratio.x);
    height_->setValue(ratio.y);
}

ViewPoint SelectionRatioDialog::ratio() const {
    return {width_->value(), height_->value()};
}

} // namespace vekss
