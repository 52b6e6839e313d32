// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureBrowser.h"

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace vekss {

// Drives a CaptureBrowser's search from the window's thread: every 66 ms it takes the lines the
// worker has settled since (and the whole list once it is done) and steps the mascot,
// repainting the mascot's button when its picture changed, and tells the window what the tick
// changed.
class CaptureSearchTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 66;
    using TickHandler = std::function<void(const CaptureBrowser::TickResult&)>;

    CaptureSearchTimer(CaptureBrowser& browser, QWidget* mascotButton, QObject* parent = nullptr);

    void setTickHandler(TickHandler handler) { handler_ = std::move(handler); }
    void start();
    // Stops the ticks and the search.
    void stop();

private:
    void tick();

    CaptureBrowser& browser_;
    QWidget* mascotButton_;
    QTimer* timer_;
    TickHandler handler_;
};

} // namespace vekss
