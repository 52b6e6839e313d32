// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace vekss {

// A few lines of explanation centred on a rounded, lightly coloured panel; a screen reader
// reads them as the panel's description.
class DescriptionPanel : public QWidget {
public:
    explicit DescriptionPanel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace vekss
