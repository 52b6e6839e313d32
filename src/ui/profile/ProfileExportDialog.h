// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/ProfileExportModel.h"

#include <QDialog>

#include <string>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace vekss {

class ColourSample;
class ProfileSheetPreview;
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
    QWidget* preview() const;
    QScrollArea* previewArea() const { return previewArea_; }

    // Opens no larger than the screen's available area.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void initialise();
    void redrawPreview();
    void openCustomSettings();
    void chooseFile();
    void output();

    ProfileExportModel model_;
    RanchData* ranch_ = nullptr;
    const ResourceArchive& common_;
    bool initialised_ = false;
    QLineEdit* path_ = nullptr;
    QScrollArea* previewArea_ = nullptr;
    ProfileSheetPreview* preview_ = nullptr;
    QPushButton* write_ = nullptr;
    QComboBox* design_ = nullptr;
    QButtonGroup* names_ = nullptr;
    QButtonGroup* categories_ = nullptr;
    QPushButton* settings_ = nullptr;
    QButtonGroup* backgrounds_ = nullptr;
    ColourSample* backgroundSample_ = nullptr;
};

} // namespace vekss
