// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vekss::testing {

// Runs action on the window that find gives once it is of type T and shown; polls the event
// loop instead of sleeping, so a nested exec() can be driven from the test.
template <typename T> void whenShown(QWidget* (*find)(), std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, find, action] {
        auto* window = qobject_cast<T*>(find());
        if (window == nullptr || !window->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        action(window);
    });
    timer->start();
}

// The next modal window of type T.
template <typename T> void whenModal(std::function<void(T*)> action) {
    whenShown<T>(&QApplication::activeModalWidget, std::move(action));
}

// The next popup (a menu) of type T.
template <typename T> void whenPopup(std::function<void(T*)> action) {
    whenShown<T>(&QApplication::activePopupWidget, std::move(action));
}

// The sample captures written once per test program.
const QString& sampleFolder();

} // namespace vekss::testing
