// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/ProfileSheetPreview.h"
#include "ui/support/ToQString.h"

#include "profile/ProfileExportModel.h"
#include "ui/support/CanvasBridge.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace vekss {

namespace {

constexpr QSize kPreviewSize(364, 460);

} // namespace

ProfileSheetPreview::ProfileSheetPreview(const ProfileExportModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kPreviewSize);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("previewNotice"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setMargin(12);
    notice_->setGeometry(rect());
    notice_->hide();
}

void ProfileSheetPreview::pictureChanged() {
    const QString notice = toQString(model_.previewNotice());
    notice_->setText(notice);
    notice_->setVisible(!notice.isEmpty());
    setAccessibleDescription(notice);
    // The scroll area follows the new least size.
    updateGeometry();
    update();
}

QSize ProfileSheetPreview::sizeHint() const {
    return kPreviewSize;
}

QSize ProfileSheetPreview::minimumSizeHint() const {
    const ProfileExportModel::Extent extent = model_.previewExtent(devicePixelRatioF());
    return {extent.width, extent.height};
}

bool ProfileSheetPreview::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        updateGeometry(); // another scale: another size for the same sheet
    }
    return QWidget::event(event);
}

void ProfileSheetPreview::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QColor face = palette().color(QPalette::Button);
    if (!model_.drawPreview(canvas_, qRound(width() * ratio), qRound(height() * ratio),
                            colourRef(face))) {
        painter.fillRect(rect(), face);
        return;
    }
    // One sheet pixel on one device pixel: the preview is never scaled.
    painter.drawImage(0, 0, wrapImage(*canvas_.image(), ratio));
}

void ProfileSheetPreview::resizeEvent(QResizeEvent* event) {
    // There is a notice only where there is no sheet, and then the preview is the view.
    notice_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace vekss
