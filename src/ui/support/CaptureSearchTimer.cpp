// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/CaptureSearchTimer.h"

#include <QTimer>
#include <QWidget>

namespace vekss {

// Runs a periodic timer whose every timeout steps the browser once and passes the result on. The
// browser is held by reference and must outlive this object.
CaptureSearchTimer::CaptureSearchTimer(CaptureBrowser& browser, QWidget* mascotButton,
                                       QObject* parent)
    : QObject(parent), browser_(browser), mascotButton_(mascotButton), timer_(new QTimer(this)) {
    timer_->setInterval(kPeriodMs);
    connect(timer_, &QTimer::timeout, this, &CaptureSearchTimer::tick);
}

void CaptureSearchTimer::start() {
    timer_->start();
}

// The timer goes first, so no tick follows the browser's stop.
void CaptureSearchTimer::stop() {
    timer_->stop();
    browser_.stop();
}

void CaptureSearchTimer::tick() {
    const CaptureBrowser::TickResult result = browser_.tick();
    if (handler_) {
        handler_(result);
    }
    // The button is optional; update() only queues a repaint.
    if (result.mascotChanged && mascotButton_ != nullptr) {
        mascotButton_->update();
    }
}

} // namespace vekss
