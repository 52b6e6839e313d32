// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ViewGeometry.h"

#include <QDialog>

class QSpinBox;

namespace vekss {

// "縦横比の指定": the width and height of a selection shape to keep while drawing, each a
// whole number from 1 to kLargest.
class SelectionRatioDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLargest = 9999;

    explicit SelectionRatioDialog(QWidget* parent = nullptr);

    // The ratio shown first; a side outside the range shows as 1 or kLargest.
    void setRatio(ViewPoint ratio);
    ViewPoint ratio() const;

private:
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
};

} // namespace vekss
