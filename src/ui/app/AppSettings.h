// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/RecentFolders.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace vekss {

// The program's settings, kept in the user's configuration as KESTRO/VekSSEdit.ini: the last
// capture folder (group "Settings", key "SSPath") with the folders searched recently, the
// window's place and zoom and the export file type under "Window" and "Export", and the capture
// browser's size and list mode under "Browser". Nothing else touches the file.
class AppSettings {
public:
    static QString readLastFolder();
    static void writeLastFolder(const QString& folder);

    // The folders searched last, beside SSPath (key "RecentFolders"), newest first.
    static RecentFolders readRecentFolders();
    static void writeRecentFolders(const RecentFolders& folders);
    // Puts folder first in the kept list; false when the list stayed as it was.
    static bool rememberFolder(const std::string& folder);

    // The main window's saved geometry (QWidget::saveGeometry), empty when none was saved.
    static QByteArray readWindowGeometry();
    // The zoom percent in force when the program last ended (0: fit to the window), 100 when
    // none was saved.
    static int readZoomPercent();
    static void writeWindow(const QByteArray& geometry, int zoomPercent);

    // Index of the export file type chosen last, 0 when none was saved.
    static int readExportFileType();
    static void writeExportFileType(int index);
    // The folder the last export went to (empty when none), and the JPEG quality chosen last
    // (100 when none was saved, always 1 ... 100).
    static QString readExportFolder();
    static void writeExportFolder(const QString& folder);
    static int readJpegQuality();
    static void writeJpegQuality(int quality);
    // The folders and file type of the last folder export (empty, or -1 when none).
    static QString readBatchSource();
    static QString readBatchOutput();
    static int readBatchFileType();
    static void writeBatch(const QString& source, const QString& output, int fileType);
    // Whether the last print filled the page (true when none was saved), and the PDF file the
    // last print to a file wrote (empty when none).
    static bool readPrintFitsPage();
    static void writePrintFitsPage(bool fits);
    static QString readPrintFile();
    static void writePrintFile(const QString& file);

    // The capture browser's size when it was last closed (invalid when none was saved) and
    // whether its list showed the grid of thumbnails, under "Browser".
    static QSize readBrowserSize();
    static bool readBrowserGrid();
    static void writeBrowserLook(const QSize& size, bool grid);

    // Removes the settings file, then the KESTRO folder when nothing else is left in it.
    static void removeAll();
    static QString fileName();
};

} // namespace vekss
