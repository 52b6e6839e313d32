// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "view/ScaleFreeInput.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vekss {

// "縮小サイズ設定": asks for the percentage of a free reduction, within the range the
// picture allows, and has it confirmed before it closes with OK.
class FreeReductionDialog : public QDialog {
    Q_OBJECT

public:
    explicit FreeReductionDialog(QWidget* parent = nullptr);
    ~FreeReductionDialog() override;

    // Values below 1 become 1, above 100 become 100. Call before the dialog is shown.
    void setLowerBound(int lowerBound);
    // The size of the picture, for the size it will have once reduced.
    void setPictureSize(int width, int height);
    // The percentage read at OK; 100 before.
    int value() const { return value_; }

    QLineEdit* edit() const { return edit_; }

public Q_SLOTS:
    void accept() override;

private:
    void textChanged(const QString& text);

    ScaleFreeInput input_;
    int value_ = 100;
    QLabel* rangeLabel_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    QSpinBox* spin_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace vekss
