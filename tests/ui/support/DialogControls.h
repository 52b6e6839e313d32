// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

#include <QAbstractButton>
#include <QPoint>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>

namespace vekss::testing {

// The dialog's control with that object name; a missing control ends the test program.
template <typename T> T* control(QWidget* dialog, const char* name) {
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("control %s is missing", name);
    }
    return found;
}

template <typename T> T* control(QWidget& dialog, const char* name) {
    return control<T>(&dialog, name);
}

template <typename T> T* control(QWidget* dialog, const DialogControl& id) {
    return control<T>(dialog, id.name);
}

template <typename T> T* control(QWidget& dialog, const DialogControl& id) {
    return control<T>(&dialog, id.name);
}

// A click on the button's label, where a radio button takes it.
inline void click(QWidget* dialog, const DialogControl& id) {
    auto* button = control<QAbstractButton>(dialog, id);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(radio ? 8 : button->width() / 2, button->height() / 2));
}

} // namespace vekss::testing
