// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ToolBarIcons.h"

namespace vekss {

// Puts two resource files of the same picture into one icon and leaves Qt to pick between them.
QIcon toolBarIcon(int image) {
    QIcon icon;
    icon.addFile(QStringLiteral(":/vekssedit/toolbar/%1.png").arg(image), QSize(24, 24));
    icon.addFile(QStringLiteral(":/vekssedit/toolbar/%1@2x.png").arg(image), QSize(48, 48));
    return icon;
}

} // namespace vekss
