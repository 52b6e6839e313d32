// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/DibCanvas.h"

#include <QAbstractButton>

namespace vekss {

// The capture browser's preview: the composed picture fitted into the square of the
// button's smaller side and centred, or "プレビュー" while there is none.
class PreviewPane : public QAbstractButton {
    Q_OBJECT

public:
    explicit PreviewPane(QWidget* parent = nullptr);

    void setCanvas(const DibCanvas* canvas);
    // The canvas holds a new picture: the scaled copy is made again at the next paint.
    void pictureChanged();

    // The size the picture is drawn at in a W x H button, in the button's pixels.
    static QSize drawnSize(int pictureWidth, int pictureHeight, int buttonWidth, int buttonHeight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DibCanvas* canvas_ = nullptr;
    DibCanvas scaled_;
    bool scaledCurrent_ = false;
};

} // namespace vekss
