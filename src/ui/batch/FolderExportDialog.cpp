// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/FolderExportDialog.h"

#include "ui/batch/FolderExportControls.h"
#include "ui/support/DialogParts.h"

#include "core/ImageWriters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace vekss {

FolderExportDialog::FolderExportDialog(QWidget* parent) : QDialog(parent) {
    nameDialog(this, QStringLiteral("FolderExportDialog"), QStringLiteral("まとめて出力"),
               FolderExportControls::DialogHelp);

    sourceEdit_ = new QLineEdit(this);
    nameControl(sourceEdit_, FolderExportControls::SourceEdit);
    QLabel* sourceLabel = labelFor(sourceEdit_, QStringLiteral("撮影データのフォルダ(&S)"), this);
    auto* sourceBrowse = browseButton(FolderExportControls::SourceBrowse,
                                      QStringLiteral("撮影データのフォルダを選ぶ"), this);

    outputEdit_ = new QLineEdit(this);
    nameControl(outputEdit_, FolderExportControls::OutputEdit);
    QLabel* outputLabel = labelFor(outputEdit_, QStringLiteral("出力先のフォルダ(&D)"), this);
    auto* outputBrowse = browseButton(FolderExportControls::OutputBrowse,
                                      QStringLiteral("出力先のフォルダを選ぶ"), this);

    typeCombo_ = new QComboBox(this);
    nameControl(typeCombo_, FolderExportControls::TypeCombo);
    typeCombo_->addItem(QStringLiteral("PNG (*.png)"), static_cast<int>(ExportFormat::Png));
    typeCombo_->addItem(QStringLiteral("JPEG (*.jpg)"), static_cast<int>(ExportFormat::Jpeg));
    typeCombo_->addItem(QStringLiteral("BMP (*.bmp)"), static_cast<int>(ExportFormat::Bmp));
    QLabel* typeLabel = labelFor(typeCombo_, QStringLiteral("ファイルの種類(&T)"), this);
    qualitySpin_ = new QSpinBox(this);
    nameControl(qualitySpin_, FolderExportControls::QualitySpin);
    qualitySpin_->setRange(kLowestJpegQuality, kDefaultJpegQuality);
    qualitySpin_->setValue(kDefaultJpegQuality);
    QLabel* qualityLabel = labelFor(qualitySpin_, QStringLiteral("JPEG の品質(&Q)"), this);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeCombo_);
    typeRow->addSpacing(12);
    typeRow->addWidget(qualityLabel);
    typeRow->addWidget(qualitySpin_);
    typeRow->addStretch(1);

    overwriteCheck_ =
        new QCheckBox(QStringLiteral("同じ名前のファイルがあれば上書きする(&O)"), this);
    named(overwriteCheck_, FolderExportControls::OverwriteCheck,
          spokenName(overwriteCheck_->text()));

    auto* note = new QLabel(
        // Broken by hand after the comma, where a reader pauses.
        QStringLiteral("一覧に出る画像（パノラマはつなげた 1 枚）を、\n"
                       "1 枚ずつ「名前.種類」のファイルにします。"),
        this);

    okButton_ = named(new QPushButton(QStringLiteral("出力"), this), FolderExportControls::Ok,
                      QStringLiteral("出力"));
    okButton_->setDefault(true);
    auto* cancel = dialogButton(QStringLiteral("キャンセル"), FolderExportControls::Cancel, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(sourceLabel, 0, 0);
    grid->addWidget(sourceEdit_, 0, 1);
    grid->addWidget(sourceBrowse, 0, 2);
    grid->addWidget(outputLabel, 1, 0);
    grid->addWidget(outputEdit_, 1, 1);
    grid->addWidget(outputBrowse, 1, 2);
    grid->addWidget(typeLabel, 2, 0);
    grid->addLayout(typeRow, 2, 1);
    grid->addWidget(overwriteCheck_, 3, 1, 1, 2);
    grid->addWidget(note, 4, 0, 1, 3);
    grid->addLayout(buttonRow({okButton_, cancel}), 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);

    connect(sourceBrowse, &QPushButton::clicked, this, [this] {
        browse(sourceEdit_, QStringLiteral("撮影データフォルダを指定してください"));
    });
    connect(outputBrowse, &QPushButton::clicked, this,
            [this] { browse(outputEdit_, QStringLiteral("出力先のフォルダを指定してください")); });
    connect(sourceEdit_, &QLineEdit::textChanged, this, &FolderExportDialog::updateOk);
    connect(outputEdit_, &QLineEdit::textChanged, this, &FolderExportDialog::updateOk);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    openHelpOnF1(this);
    updateOk();
}

FolderExportDialog::~FolderExportDialog() = default;

void FolderExportDialog::setSourceFolder(const std::string& folder) {
    sourceEdit_->setText(QString::fromStdString(folder));
}

void FolderExportDialog::setOutputFolder(const std::string& folder) {
    outputEdit_->setText(QString::fromStdString(folder));
}

std::string FolderExportDialog::sourceFolder() const {
    return sourceEdit_->text().trimmed().toStdString();
}

std::string FolderExportDialog::outputFolder() const {
    return outputEdit_->text().trimmed().toStdString();
}

ExportFormat FolderExportDialog::format() const {
    return static_cast<ExportFormat>(typeCombo_->currentData().toInt());
}

void FolderExportDialog::setFormat(ExportFormat format) {
    const int index = typeCombo_->findData(static_cast<int>(format));
    if (index >= 0) {
        typeCombo_->setCurrentIndex(index);
    }
}

int FolderExportDialog::jpegQuality() const {
    return qualitySpin_->value();
}

void FolderExportDialog::setJpegQuality(int quality) {
    qualitySpin_->setValue(quality);
}

bool FolderExportDialog::overwrite() const {
    return overwriteCheck_->isChecked();
}

void FolderExportDialog::browse(QLineEdit* edit, const QString& title) {
    const QString start = edit->text().isEmpty() ? sourceEdit_->text() : edit->text();
    const QString chosen =
        QFileDialog::getExistingDirectory(this, title, start, QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty()) {
        edit->setText(chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/'));
    }
}

void FolderExportDialog::updateOk() {
    okButton_->setEnabled(!sourceEdit_->text().trimmed().isEmpty() &&
                          !outputEdit_->text().trimmed().isEmpty());
}

} // namespace vekss
