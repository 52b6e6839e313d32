// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/PlainToolTip.h"

namespace vekss {

QString plainToolTip(const QString& text) {
    if (text.isEmpty()) {
        return {}; // no tool tip at all
    }
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace vekss
