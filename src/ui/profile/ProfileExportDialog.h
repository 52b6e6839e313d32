// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/DibCanvas.h"
#include "profile/ProfileExportModel.h"

#include <QDialog>

#include <string>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QScrollArea;

namespace vekss {

class RanchData;
class ResourceArchive;

// "プロフィール出力": picks the design, the name or nickname, the category and the
// background of the ranch's profile sheet, previews it 1:1 and writes it as a PNG file.
// Every choice but the background goes into the ranch data at once. Writing does not close
// the dialog; "キャンセル" does.
class ProfileExportDialog : public QDialog {
    Q_OBJECT

public:
    // common: the archive the sheet's artwork comes from.
    explicit ProfileExportDialog(const ResourceArchive& common, QWidget* parent = nullptr);
    ~ProfileExportDialog() override;

    void setRanch(RanchData* ranch) { ranch_ = ranch; }
    // The proposed file, set before the dialog shows.
    void setOutputPath(const std::string& path);
    std::string outputPath() const;

    ProfileExportModel& model() { return model_; }
    const DibCanvas& previewCanvas() const { return previewCanvas_; }
    QWidget* preview() const { return preview_; }
    QScrollArea* previewArea() const { return previewArea_; }

    // Opens no larger than the screen's available area.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void initialise();
    void redrawPreview();
    void fitPreview();
    void openCustomSettings();
    void chooseFile();
    void output();
    void showHelp();
    void paintPreview();
    void paintDescription();
    void paintBackgroundSample();

    ProfileExportModel model_;
    RanchData* ranch_ = nullptr;
    const ResourceArchive& common_;
    DibCanvas previewCanvas_;
    std::string initialPath_;
    bool initialised_ = false;
    QWidget* description_ = nullptr;
    QLineEdit* path_ = nullptr;
    QScrollArea* previewArea_ = nullptr;
    QWidget* preview_ = nullptr;
    QLabel* previewNotice_ = nullptr;
    QPushButton* write_ = nullptr;
    QComboBox* design_ = nullptr;
    QButtonGroup* names_ = nullptr;
    QButtonGroup* categories_ = nullptr;
    QPushButton* settings_ = nullptr;
    QButtonGroup* backgrounds_ = nullptr;
    QWidget* backgroundSample_ = nullptr;
};

} // namespace vekss
