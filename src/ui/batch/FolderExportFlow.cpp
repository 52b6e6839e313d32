// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/FolderExportFlow.h"
#include "ui/support/ToQString.h"

#include "export/BatchSummary.h"
#include "res/Strings.h"
#include "ui/batch/FolderExportDialog.h"
#include "ui/batch/FolderExportProgressDialog.h"
#include "ui/support/CanvasBridge.h"

#include "ui/app/AppSettings.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

namespace vekss {

namespace {

// How long the status bar says what was done.
constexpr int kDoneMessageMs = 5000;

} // namespace

void runFolderExport(QWidget* parent, const std::string& startFolder) {
    // The last export's output folder, type and quality come back, also after a restart; the
    // source is the folder of the captures in use, else the last export's.
    FolderExportDialog dialog(parent);
    const std::string lastSource = AppSettings::readBatchSource().toStdString();
    dialog.setSourceFolder(startFolder.empty() ? lastSource : startFolder);
    dialog.setOutputFolder(AppSettings::readBatchOutput().toStdString());
    const int lastType = AppSettings::readBatchFileType();
    if (lastType >= 0) {
        dialog.setFormat(static_cast<ExportFormat>(lastType));
    } else {
        // Never exported a folder: the type of the last single export.
        const ExportFormat byPrompt[] = {ExportFormat::Png, ExportFormat::Jpeg, ExportFormat::Bmp};
        const int index = AppSettings::readExportFileType();
        dialog.setFormat(index >= 0 && index < 3 ? byPrompt[index] : ExportFormat::Png);
    }
    dialog.setJpegQuality(AppSettings::readJpegQuality());
    // After a failed export the dialog comes back as it was, so that nothing has to be typed
    // again to try another folder.
    while (dialog.exec() == QDialog::Accepted) {
        AppSettings::writeBatch(toQString(dialog.sourceFolder()), toQString(dialog.outputFolder()),
                                static_cast<int>(dialog.format()));
        AppSettings::writeJpegQuality(dialog.jpegQuality());
        BatchSettings settings;
        settings.line.jpegQuality = dialog.jpegQuality();
        settings.folder = dialog.sourceFolder();
        settings.outputFolder = dialog.outputFolder();
        settings.format = dialog.format();
        settings.overwrite = dialog.overwrite();
        BatchReport report;
        {
            FolderExportProgressDialog progress(std::move(settings), parent);
            report = progress.run();
        }
        const bool troubled = report.troubled();
        QMessageBox box(troubled ? QMessageBox::Warning : QMessageBox::Information,
                        QApplication::applicationDisplayName(), toQString(batchSummaryText(report)),
                        QMessageBox::Ok, parent);
        // The summary names files, which are shown as they are, never as markup.
        box.setTextFormat(Qt::PlainText);
        box.setObjectName(QStringLiteral("FolderExportSummary"));
        box.setAccessibleName(loadText(StringId::BatchSummaryName));
        box.exec();
        if (auto* window = qobject_cast<QMainWindow*>(parent);
            window != nullptr && report.started) {
            window->statusBar()->showMessage(
                loadText(StringId::BatchDone).arg(report.count(BatchLineStatus::Written)),
                kDoneMessageMs);
        }
        if (!troubled || report.cancelled) {
            return;
        }
    }
}

} // namespace vekss
