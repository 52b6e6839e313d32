// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/PictureExport.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLineEdit;
class QPushButton;

namespace vekss {

// "まとめて出力": the folder of captures to export, the folder the pictures go to, their file
// type and whether files that are there already are replaced.
class FolderExportDialog : public QDialog {
    Q_OBJECT

public:
    explicit FolderExportDialog(QWidget* parent = nullptr);
    ~FolderExportDialog() override;

    void setSourceFolder(const std::string& folder);
    void setOutputFolder(const std::string& folder);
    std::string sourceFolder() const;
    std::string outputFolder() const;
    ExportFormat format() const;
    void setFormat(ExportFormat format);
    int jpegQuality() const;
    void setJpegQuality(int quality);
    bool overwrite() const;

private:
    void browse(QLineEdit* edit, const QString& title);
    void updateOk();

    QLineEdit* sourceEdit_ = nullptr;
    QLineEdit* outputEdit_ = nullptr;
    QComboBox* typeCombo_ = nullptr;
    QSpinBox* qualitySpin_ = nullptr;
    QCheckBox* overwriteCheck_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace vekss
