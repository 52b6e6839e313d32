// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

class QWidget;

namespace vekss {

class HelpWindow;

// The local help pages, opened at a numbered topic in the program's own help window.
class HelpLauncher {
public:
    // The help page's address with "#ctx-<context>" (none for context 0), or an empty address
    // when no help is installed.
    static QUrl helpUrl(int context);
    // Shows the help window at the topic; when no help is installed, says so in a message.
    static void openHelp(int context);
    // Shows the help window at the contents.
    static void openContents();
    // The help window while one is open, else none.
    static HelpWindow* window();
};

// The help topic of a widget: the "helpContext" property of it or its nearest ancestor
// that has one, 0 when none has.
int helpContextOf(const QWidget* widget);

} // namespace vekss
