// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vekss {

// One control of a dialog as the dialog builds it and its tests find it. The object name is
// what screen readers and scripted tests see, so it stays as it is; helpContext is the
// control's own help topic, 0 where F1 on it shows the dialog's.
struct DialogControl {
    const char* name = "";
    int helpContext = 0;

    QString objectName() const { return QString::fromLatin1(name); }
};

// The object names of every dialog's default button and its cancel (or close) button.
namespace DialogButtons {
inline constexpr char Ok[] = "1";
inline constexpr char Cancel[] = "2";
} // namespace DialogButtons

// Gives widget the control's object name and, where the control has one, its help topic.
void nameControl(QWidget* widget, const DialogControl& control);

} // namespace vekss
