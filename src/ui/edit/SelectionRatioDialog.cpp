// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/SelectionRatioDialog.h"

#include "ui/edit/SelectionRatioControls.h"
#include "ui/help/HelpLauncher.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

namespace vekss {

SelectionRatioDialog::SelectionRatioDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectionRatioDialog"));
    setWindowTitle(QStringLiteral("縦横比の指定"));
    setProperty("helpContext", SelectionRatioControls::DialogHelp);

    auto* prompt = new QLabel(QStringLiteral("選択範囲の横と縦の比を入力してください"), this);
    const auto side = [this](const DialogControl& control, const QString& name) {
        auto* spin = new QSpinBox(this);
        nameControl(spin, control);
        spin->setRange(1, kLargest);
        spin->setAccessibleName(name);
        return spin;
    };
    width_ = side(SelectionRatioControls::Width, QStringLiteral("横"));
    height_ = side(SelectionRatioControls::Height, QStringLiteral("縦"));
    auto* widthLabel = new QLabel(QStringLiteral("横(&W)"), this);
    widthLabel->setBuddy(width_);
    auto* heightLabel = new QLabel(QStringLiteral("縦(&H)"), this);
    heightLabel->setBuddy(height_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    nameControl(ok, SelectionRatioControls::Ok);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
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
