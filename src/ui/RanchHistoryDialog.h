// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureBrowser.h"
#include "history/HistoryChartChoice.h"
#include "history/RanchCountCollector.h"
#include "history/RanchHistory.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace vekss {

class CaptureSearchTimer;
class MascotButton;
class ResourceArchive;

// "牧場の記録": searches a folder as the capture browser does, then shows how the ranch's
// animals, dogs or crops grew from photo to photo: a line chart over the shot date, the kinds
// it may show, and a table of every photo. The rows can be written as CSV.
class RanchHistoryDialog : public QDialog {
    Q_OBJECT

public:
    // common: the archive the mascot's artwork comes from.
    explicit RanchHistoryDialog(const ResourceArchive& common, QWidget* parent = nullptr);
    ~RanchHistoryDialog() override;

    // The folder searched when the dialog shows.
    void setFolder(const std::string& folder) { folder_ = folder; }
    bool searchEnded() const { return searchEnded_; }
    const std::vector<RanchHistoryRow>& rows() const { return rows_; }
    const HistoryChartChoice& chartChoice() const { return choice_; }
    int category() const { return category_; }
    // Writes every row with every kind as CSV; false after telling the user why not.
    bool exportCsv(const QString& path);

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void searchTicked(const CaptureBrowser::TickResult& result);
    void showMessage(const QString& text);
    void showCategory(int category);
    void fillKindList();
    void fillChart();
    void fillTable();
    void kindToggled(QListWidgetItem* item);
    void updateShownCount();
    void chooseCsvFile();
    void showHelp();

    const ResourceArchive& common_;
    CaptureBrowser browser_;
    RanchCountCollector collector_;
    std::vector<RanchHistoryRow> rows_;
    HistoryChartChoice choice_;
    std::string folder_;
    int category_ = 0;
    bool started_ = false;
    bool searchEnded_ = false;
    bool filling_ = false;

    QLineEdit* folderEdit_ = nullptr;
    QButtonGroup* categories_ = nullptr;
    QStackedWidget* chartStack_ = nullptr;
    QLabel* message_ = nullptr;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    QListWidget* kinds_ = nullptr;
    QLabel* shownCount_ = nullptr;
    QTableWidget* table_ = nullptr;
    MascotButton* mascot_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QLabel* exportStatus_ = nullptr;
    CaptureSearchTimer* searchTimer_ = nullptr;
};

} // namespace vekss
