// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/AppSettings.h"
#include "ui/support/ToQString.h"

#include "core/ImageWriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace vekss {

namespace {

// Keeps the program's settings in one INI file of the user, with the keys below as the names under
// which values are stored. Readers and writers share no state in memory: each call opens its own
// QSettings through openSettings and drops it at the end. The writers call sync, so a value
// reaches the file before they return and the next reader sees it. Numbers are checked on reading,
// because the text in the file may be no number at all. A renamed key loses the value users have
// saved under the old one.
constexpr const char* kOrganisation = "KESTRO";
constexpr const char* kApplication = "VekSSEdit";
constexpr const char* kKey = "Settings/SSPath";
constexpr const char* kRecentKey = "Settings/RecentFolders";
constexpr const char* kGeometryKey = "Window/Geometry";
constexpr const char* kZoomKey = "Window/Zoom";
constexpr const char* kFileTypeKey = "Export/FileType";
constexpr const char* kExportFolderKey = "Export/Folder";
constexpr const char* kJpegQualityKey = "Export/JpegQuality";
constexpr const char* kBatchSourceKey = "Batch/Source";
constexpr const char* kBatchOutputKey = "Batch/Output";
constexpr const char* kBatchFileTypeKey = "Batch/FileType";
constexpr const char* kPrintFitKey = "Print/FitPage";
constexpr const char* kPrintFileKey = "Print/File";
constexpr const char* kBrowserSizeKey = "Browser/Size";
constexpr const char* kBrowserGridKey = "Browser/Grid";

// The INI format is named outright, so the settings are a file on every platform and removeAll has
// something to delete. The object is returned as a temporary, since QSettings cannot be copied.
QSettings openSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
}

} // namespace

QString AppSettings::readLastFolder() {
    return openSettings().value(kKey, QString()).toString();
}

void AppSettings::writeLastFolder(const QString& folder) {
    QSettings settings = openSettings();
    settings.setValue(kKey, folder);
    settings.sync();
}

RecentFolders AppSettings::readRecentFolders() {
    std::vector<std::string> folders;
    // A missing key gives an empty list, so the loop does nothing and the result holds no folders.
    for (const QString& folder : openSettings().value(kRecentKey).toStringList()) {
        folders.push_back(folder.toStdString());
    }
    return RecentFolders(folders);
}

void AppSettings::writeRecentFolders(const RecentFolders& folders) {
    QStringList list;
    for (const std::string& folder : folders.folders()) {
        list << toQString(folder);
    }
    QSettings settings = openSettings();
    settings.setValue(kRecentKey, list);
    settings.sync();
}

// Reads the list, changes it and writes it back whole; when add reports no change, the file is not
// touched.
bool AppSettings::rememberFolder(const std::string& folder) {
    RecentFolders folders = readRecentFolders();
    if (!folders.add(folder)) {
        return false;
    }
    writeRecentFolders(folders);
    return true;
}

QByteArray AppSettings::readWindowGeometry() {
    return openSettings().value(kGeometryKey).toByteArray();
}

int AppSettings::readZoomPercent() {
    bool ok = false;
    const int percent = openSettings().value(kZoomKey, 100).toInt(&ok);
    // 0 is a valid stored value (fit to the window), so only text that is no number falls back to
    // 100.
    return ok ? percent : 100;
}

void AppSettings::writeWindow(const QByteArray& geometry, int zoomPercent) {
    QSettings settings = openSettings();
    settings.setValue(kGeometryKey, geometry);
    settings.setValue(kZoomKey, zoomPercent);
    settings.sync();
}

int AppSettings::readExportFileType() {
    bool ok = false;
    const int index = openSettings().value(kFileTypeKey, 0).toInt(&ok);
    // A stored -3 or a word gives 0; the upper end is not limited here.
    return ok && index >= 0 ? index : 0;
}

void AppSettings::writeExportFileType(int index) {
    QSettings settings = openSettings();
    settings.setValue(kFileTypeKey, index);
    settings.sync();
}

QString AppSettings::readExportFolder() {
    return openSettings().value(kExportFolderKey, QString()).toString();
}

void AppSettings::writeExportFolder(const QString& folder) {
    QSettings settings = openSettings();
    settings.setValue(kExportFolderKey, folder);
    settings.sync();
}

// The default is also the highest quality, so it serves as fallback and as upper limit: a stored
// 250 comes back as 100.
int AppSettings::readJpegQuality() {
    bool ok = false;
    const int quality = openSettings().value(kJpegQualityKey, kDefaultJpegQuality).toInt(&ok);
    return ok ? std::clamp(quality, kLowestJpegQuality, kDefaultJpegQuality) : kDefaultJpegQuality;
}

void AppSettings::writeJpegQuality(int quality) {
    QSettings settings = openSettings();
    // Limited on writing as well as on reading: the file can be changed between the two.
    settings.setValue(kJpegQualityKey,
                      std::clamp(quality, kLowestJpegQuality, kDefaultJpegQuality));
    settings.sync();
}

QString AppSettings::readBatchSource() {
    return openSettings().value(kBatchSourceKey, QString()).toString();
}

QString AppSettings::readBatchOutput() {
    return openSettings().value(kBatchOutputKey, QString()).toString();
}

int AppSettings::readBatchFileType() {
    bool ok = false;
    const int type = openSettings().value(kBatchFileTypeKey, -1).toInt(&ok);
    // -1 rather than 0 stands for nothing saved, so that file type 0 stays a choice of its own.
    return ok ? type : -1;
}

// The three values go through one QSettings and one sync, so the folders and the type of one
// export are stored together.
void AppSettings::writeBatch(const QString& source, const QString& output, int fileType) {
    QSettings settings = openSettings();
    settings.setValue(kBatchSourceKey, source);
    settings.setValue(kBatchOutputKey, output);
    settings.setValue(kBatchFileTypeKey, fileType);
    settings.sync();
}

bool AppSettings::readPrintFitsPage() {
    return openSettings().value(kPrintFitKey, true).toBool();
}

void AppSettings::writePrintFitsPage(bool fits) {
    QSettings settings = openSettings();
    settings.setValue(kPrintFitKey, fits);
    settings.sync();
}

QString AppSettings::readPrintFile() {
    return openSettings().value(kPrintFileKey, QString()).toString();
}

void AppSettings::writePrintFile(const QString& file) {
    QSettings settings = openSettings();
    settings.setValue(kPrintFileKey, file);
    settings.sync();
}

QSize AppSettings::readBrowserSize() {
    const QSize size = openSettings().value(kBrowserSizeKey).toSize();
    // A size edited by hand to something no screen has is no size.
    constexpr int kLargest = 16384;
    // A missing key gives an invalid size and ends here too. One side over the limit discards
    // both: 16385 x 600 gives no size, while 16384 x 600 is kept.
    if (!size.isValid() || size.width() > kLargest || size.height() > kLargest) {
        return {};
    }
    return size;
}

bool AppSettings::readBrowserGrid() {
    return openSettings().value(kBrowserGridKey, false).toBool();
}

void AppSettings::writeBrowserLook(const QSize& size, bool grid) {
    QSettings settings = openSettings();
    settings.setValue(kBrowserSizeKey, size);
    settings.setValue(kBrowserGridKey, grid);
    settings.sync();
}

void AppSettings::removeAll() {
    QString file;
    {
        // The block ends this object before the file is deleted, so that it cannot write the file
        // again afterwards. The path has to be asked for while the object still exists.
        QSettings settings = openSettings();
        settings.clear();
        settings.sync();
        file = settings.fileName();
    }
    QFile::remove(file);
    // rmdir refuses a folder that still holds anything, which is what we want.
    const QDir folder = QFileInfo(file).absoluteDir();
    // Only a folder with the organisation's name is removed, never another one the file might lie
    // in. If the file could not be deleted, the folder is not empty and stays.
    if (folder.dirName() == kOrganisation) {
        QDir().rmdir(folder.absolutePath());
    }
}

QString AppSettings::fileName() {
    return openSettings().fileName();
}

} // namespace vekss
