/*
 * Finds the first resource folder that holds help/index.html, marks the topic in the address as a
 * fragment (topic 12 gives #ctx-12) and opens it through the desktop, with helpContextOf()
 * supplying a topic from a widget and its parents.
 */
#include "HelpLauncher.h"

#include "archive/ResourceArchive.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QWidget>

namespace vekss {

QUrl HelpLauncher::helpUrl(int context) {
    for (const std::string& folder : ResourceArchive::searchFolders()) {
        const QString page = QString::fromStdString(folder) + QStringLiteral("/help/index.html");
        if (QFileInfo(page).isFile()) {
            QUrl url = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
            if (context != 0) {
                url.setFragment(QStringLiteral("ctx-%1").arg(context));
            }
            return url;
        }
    }
    return {};
}

void HelpLauncher::openHelp(int context) {
    const QUrl url = helpUrl(context);
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
    }
}

int helpContextOf(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        // An unset property gives an invalid QVariant, so a 0 set on a child still ends the search
        // before its parents.
        const QVariant context = widget->property("helpContext");
        if (context.isValid()) {
            return context.toInt();
        }
    }
    return 0;
}

} // namespace vekss
