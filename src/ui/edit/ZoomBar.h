// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;

namespace vekss {

// The zoom bar: "ズーム" and a drop-down list of the zoom factors and the fit to the window.
class ZoomBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 394236;

    explicit ZoomBar(QWidget* parent = nullptr);

    // Shows percent in the list when it is one of the offered factors or kFitZoomPercent; the
    // view is not told.
    void selectZoom(int percent);
    QComboBox* comboBox() const { return combo_; }

Q_SIGNALS:
    // The user chose the factor percent from the list (kFitZoomPercent: fit the window).
    void zoomChosen(int percent);

private:
    void onActivated(int index);

    QComboBox* combo_ = nullptr;
};

} // namespace vekss
