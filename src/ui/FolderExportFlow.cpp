// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderExportFlow.h"

#include "FolderExportDialog.h"
#include "FolderExportProgressDialog.h"
#include "export/BatchSummary.h"

#include <QApplication>
#include <QMessageBox>

namespace vekss {

void runFolderExport(QWidget* parent, const std::string& startFolder) {
    // The destination is kept for the next export of this session.
    static std::string lastOutputFolder;
    FolderExportDialog dialog(parent);
    dialog.setSourceFolder(startFolder);
    dialog.setOutputFolder(lastOutputFolder);
    // After a failed export the dialog comes back as it was, so that nothing has to be typed
    // again to try another folder.
    while (dialog.exec() == QDialog::Accepted) {
        lastOutputFolder = dialog.outputFolder();
        BatchSettings settings;
        settings.folder = dialog.sourceFolder();
        settings.outputFolder = dialog.outputFolder();
        settings.format = dialog.format();
        settings.overwrite = dialog.overwrite();
        BatchReport report;
        {
            FolderExportProgressDialog progress(std::move(settings), parent);
            report = progress.run();
        }
        const bool troubled = !report.started || report.count(BatchLineStatus::Failed) > 0;
        QMessageBox box(troubled ? QMessageBox::Warning : QMessageBox::Information,
                        QApplication::applicationDisplayName(),
                        QString::fromStdString(batchSummaryText(report)), QMessageBox::Ok, parent);
        // The summary names files, which are shown as they are, never as markup.
        box.setTextFormat(Qt::PlainText);
        box.setObjectName(QStringLiteral("FolderExportSummary"));
        box.setAccessibleName(QStringLiteral("まとめて出力の結果"));
        box.exec();
        if (!troubled || report.cancelled) {
            return;
        }
    }
}

} // namespace vekss
