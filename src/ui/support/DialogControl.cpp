// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/DialogControl.h"

#include <QWidget>

namespace vekss {

// Puts a control's identity on its widget; for topic 0 the property is not set at all.
void nameControl(QWidget* widget, const DialogControl& control) {
    widget->setObjectName(control.objectName());
    if (control.helpContext != 0) {
        widget->setProperty("helpContext", control.helpContext);
    }
}

} // namespace vekss
