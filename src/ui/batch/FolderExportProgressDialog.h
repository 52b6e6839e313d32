// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/BatchExport.h"

#include <QProgressDialog>

#include <thread>

class QTimer;

namespace vekss {

// Runs a whole-folder export on a thread of its own and shows how far it got, with a bar and
// キャンセル. Cancelling stops the export between pictures; the dialog closes once the work
// has ended, whichever way.
class FolderExportProgressDialog : public QProgressDialog {
    Q_OBJECT

public:
    static constexpr int kTimerPeriodMs = 66;

    explicit FolderExportProgressDialog(BatchSettings settings, QWidget* parent = nullptr);
    ~FolderExportProgressDialog() override;

    // Starts the export and shows the dialog modally until it has ended.
    BatchReport run();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tick();
    void requestCancel();

    BatchExport batch_;
    BatchReport report_;
    std::jthread worker_;
    QTimer* timer_ = nullptr;
};

} // namespace vekss
