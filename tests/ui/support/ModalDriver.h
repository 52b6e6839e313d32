// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vekss::testing {

// Runs action on the next modal window of type T once it is shown; polls the event loop
// instead of sleeping, so a nested exec() can be driven from the test.
template <typename T> void whenModal(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        action(window);
    });
    timer->start();
}

// The sample captures written once per test program.
const QString& sampleFolder();

} // namespace vekss::testing
