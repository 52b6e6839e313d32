// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/FolderExportProgressDialog.h"

#include "res/Strings.h"
#include "ui/batch/FolderExportControls.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <system_error>

namespace vekss {

FolderExportProgressDialog::FolderExportProgressDialog(BatchSettings settings, QWidget* parent)
    : QProgressDialog(parent), batch_(std::move(settings)) {
    nameDialog(this, QStringLiteral("FolderExportProgressDialog"), loadText(StringId::BatchTitle),
               FolderExportControls::DialogHelp, loadText(StringId::BatchProgressName));
    setLabelText(loadText(StringId::SearchingFolder));
    // The only button: Enter, like Esc, asks the work to stop.
    setCancelButton(
        enterOnFocusButton(loadText(StringId::Cancel), FolderExportControls::ProgressCancel, this));
    // The dialog closes only when the work has ended: a cancel asks the work to stop.
    setAutoClose(false);
    setAutoReset(false);
    disconnect(this, &QProgressDialog::canceled, this, &QProgressDialog::cancel);
    connect(this, &QProgressDialog::canceled, this, &FolderExportProgressDialog::requestCancel);
    setMinimumDuration(0);
    setRange(0, 0);
    setMinimumWidth(360);
    timer_ = new QTimer(this);
    timer_->setInterval(kTimerPeriodMs);
    connect(timer_, &QTimer::timeout, this, &FolderExportProgressDialog::tick);
}

FolderExportProgressDialog::~FolderExportProgressDialog() {
    if (worker_.joinable()) {
        batch_.cancel();
        worker_.join();
    }
}

BatchReport FolderExportProgressDialog::run() {
    try {
        // run throws nothing: whatever goes wrong on the thread ends in the report, and the
        // export's phase reaches Finished, which closes the dialog.
        worker_ = std::jthread([this]() noexcept { report_ = batch_.run(); });
    } catch (const std::system_error&) {
        // No thread to spare: the export runs here, with the window waiting.
        return batch_.run();
    }
    timer_->start();
    exec();
    timer_->stop();
    if (worker_.joinable()) {
        worker_.join();
    }
    return std::move(report_);
}

void FolderExportProgressDialog::tick() {
    const BatchProgress progress = batch_.progress();
    if (progress.phase == BatchPhase::Finished) {
        worker_.join();
        accept();
        return;
    }
    if (batch_.cancelRequested()) {
        return;
    }
    if (progress.phase == BatchPhase::Exporting) {
        if (maximum() != progress.total) {
            setRange(0, progress.total);
        }
        setValue(progress.done());
        setLabelText(loadText(StringId::BatchProgress).arg(progress.done()).arg(progress.total));
    }
}

void FolderExportProgressDialog::requestCancel() {
    if (batch_.cancelRequested()) {
        return;
    }
    batch_.cancel();
    setLabelText(loadText(StringId::BatchCancelling));
    if (auto* cancel = findChild<QPushButton*>(FolderExportControls::ProgressCancel.objectName())) {
        cancel->setEnabled(false);
    }
}

void FolderExportProgressDialog::reject() {
    // Esc cancels; the dialog closes when the work has stopped.
    Q_EMIT canceled();
}

void FolderExportProgressDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    Q_EMIT canceled();
}

} // namespace vekss
