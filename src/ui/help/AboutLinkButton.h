// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

namespace vekss {

// The About box's web page link: two lines of blue text, drawn by the core's text drawing,
// with the help cursor over it. Not a push button, so Enter still reaches the dialog's OK.
class AboutLinkButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit AboutLinkButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vekss
