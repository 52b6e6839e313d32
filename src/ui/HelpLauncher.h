#pragma once

#include <QUrl>

class QWidget;

namespace vekss {

// The local help pages, opened at a numbered topic.
class HelpLauncher {
public:
    // The help page's address with "#ctx-<context>" (none for context 0), or an empty address
    // when no help is installed.
    static QUrl helpUrl(int context);
    // Opens the help in the desktop's browser; a missing help shows nothing.
    static void openHelp(int context);
};

// The help topic of a widget: the "helpContext" property of it or its nearest ancestor
// that has one, 0 when none has.
int helpContextOf(const QWidget* widget);

} // namespace vekss
