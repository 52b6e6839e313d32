// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureBrowser.h"
#include "history/HistoryChartChoice.h"
#include "history/HistoryChartModel.h"
#include "history/HistoryRanch.h"
#include "history/RanchCountCollector.h"
#include "history/RanchHistory.h"
#include "image/Failure.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QChart;
class QComboBox;
class QGraphicsSimpleTextItem;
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
class RecentFolderBox;
class ResourceArchive;

// "牧場の記録": searches a folder as the capture browser does, then shows how one ranch's
// animals, dogs or crops grew from photo to photo: a line chart over the shot date, the kinds
// it may show, and a table of every photo of that ranch. A folder may hold the ranches of
// several players; the one with the most photos is shown first. The shown ranch's rows can be
// written as CSV.
class RanchHistoryDialog : public QDialog {
    Q_OBJECT

public:
    // common: the archive the mascot's artwork comes from.
    explicit RanchHistoryDialog(const ResourceArchive& common, QWidget* parent = nullptr);
    ~RanchHistoryDialog() override;

    // The folder searched when the dialog shows.
    void setFolder(const std::string& folder) { folder_ = folder; }
    const std::string& folder() const { return folder_; }
    bool searchEnded() const { return searchEnded_; }
    // The rows of the shown ranch.
    const std::vector<RanchHistoryRow>& rows() const { return rows_; }
    // The folder's ranches, as the ranch choice lists them.
    const std::vector<HistoryRanch>& ranches() const { return ranches_; }
    const HistoryChartChoice& chartChoice() const { return choice_; }
    const HistoryChartModel& chartModel() const { return model_; }
    int category() const { return category_; }
    // Writes the shown ranch's rows with every kind as CSV; a failure is shown to the user,
    // then returned.
    Failure exportCsv(const QString& path);

public Q_SLOTS:
    void reject() override;

    // Opens no larger than the screen's available area.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void startSearch();
    void folderTyped(bool again);
    void browseFolder();
    void showRanch(int index);
    void placeCountTitle();
    void searchTicked(const CaptureBrowser::TickResult& result);
    void showMessage(const QString& text);
    void showCategory(int category);
    void fillKindList();
    void updateKindPictures();
    void fillChart();
    void fillTable();
    void kindToggled(QListWidgetItem* item);
    void updateShownCount();
    void chooseCsvFile();

    const ResourceArchive& common_;
    CaptureBrowser browser_;
    RanchCountCollector collector_;
    std::vector<RanchHistoryRow> allRows_; // of every ranch
    std::vector<HistoryRanch> ranches_;
    std::vector<RanchHistoryRow> rows_; // of the shown ranch
    HistoryChartChoice choice_;
    HistoryChartModel model_;
    std::string folder_;
    int category_ = 0;
    bool started_ = false;
    bool searchEnded_ = false;
    bool filling_ = false;

    RecentFolderBox* folderBox_ = nullptr;
    QLineEdit* folderEdit_ = nullptr; // the box's
    QPushButton* browseButton_ = nullptr;
    QComboBox* ranchChoice_ = nullptr;
    QButtonGroup* categories_ = nullptr;
    QStackedWidget* chartStack_ = nullptr;
    QLabel* message_ = nullptr;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    QGraphicsSimpleTextItem* countTitle_ = nullptr; // upright, above the count axis
    QListWidget* kinds_ = nullptr;
    QLabel* shownCount_ = nullptr;
    QTableWidget* table_ = nullptr;
    MascotButton* mascot_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QLabel* exportStatus_ = nullptr;
    CaptureSearchTimer* searchTimer_ = nullptr;
};

} // namespace vekss
