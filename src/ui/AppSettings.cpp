/*
 * Keeps the last capture folder in a per-user INI file through QSettings. Every call opens its own
 * short-lived settings object, so the calls share no state but the file itself.
 */
#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace vekss {

namespace {

constexpr const char* kOrganisation = "KESTRO";
constexpr const char* kApplication = "VekSSEdit";
constexpr const char* kKey = "Settings/SSPath";

QSettings openSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
}

} // namespace

QString AppSettings::readLastFolder() {
    // Yields an empty string when nothing has been saved yet.
    return openSettings().value(kKey, QString()).toString();
}

void AppSettings::writeLastFolder(const QString& folder) {
    QSettings settings = openSettings();
    settings.setValue(kKey, folder);
    settings.sync();
}

void AppSettings::removeAll() {
    QString file;
    {
        // This scope ends the settings object before the file is deleted, so it cannot write the
        // file back afterwards.
        QSettings settings = openSettings();
        settings.clear();
        settings.sync();
        file = settings.fileName();
    }
    QFile::remove(file);
    // rmdir refuses a folder that still holds anything, which is what we want.
    const QDir folder = QFileInfo(file).absoluteDir();
    // The name check keeps rmdir away from any other folder.
    if (folder.dirName() == kOrganisation) {
        QDir().rmdir(folder.absolutePath());
    }
}

QString AppSettings::fileName() {
    return openSettings().fileName();
}

} // namespace vekss
