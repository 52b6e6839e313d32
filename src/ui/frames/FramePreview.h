// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

namespace vekss {

class DibCanvas;

// The frame selection dialog's preview: the frame scaled to fit and centred, the control's
// own background showing through the frame's window, or "プレビュー" while there is no frame.
class FramePreview : public QAbstractButton {
    Q_OBJECT

public:
    explicit FramePreview(QWidget* parent = nullptr);

    // The frame's two pictures (none: no frame); they must outlive their use here.
    void setFrame(const DibCanvas* mask, const DibCanvas* paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DibCanvas* mask_ = nullptr;
    const DibCanvas* paint_ = nullptr;
};

} // namespace vekss
