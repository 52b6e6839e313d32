// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/FolderExportDialog.h"

#include "ui/batch/FolderExportControls.h"
#include "ui/help/HelpLauncher.h"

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
#include <QShortcut>
#include <QSpinBox>

namespace vekss {

namespace {

QPushButton* browseButton(const DialogControl& id, const QString& accessibleName, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    nameControl(button, id);
    button->setAutoDefault(false);
    button->setAccessibleName(accessibleName);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return button;
}

} // namespace

FolderExportDialog::FolderExportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FolderExportDialog"));
    setWindowTitle(QStringLiteral("まとめて出力"));
    setProperty("helpContext", FolderExportControls::DialogHelp);

    auto* sourceLabel = new QLabel(QStringLiteral("撮影データのフォルダ(&S)"), this);
    sourceEdit_ = new QLineEdit(this);
    nameControl(sourceEdit_, FolderExportControls::SourceEdit);
    sourceEdit_->setAccessibleName(QStringLiteral("撮影データのフォルダ"));
    sourceLabel->setBuddy(sourceEdit_);
    auto* sourceBrowse = browseButton(FolderExportControls::SourceBrowse,
                                      QStringLiteral("撮影データのフォルダを選ぶ"), this);

    auto* outputLabel = new QLabel(QStringLiteral("出力先のフォルダ(&D)"), this);
    outputEdit_ = new QLineEdit(this);
    nameControl(outputEdit_, FolderExportControls::OutputEdit);
    outputEdit_->setAccessibleName(QStringLiteral("出力先のフォルダ"));
    outputLabel->setBuddy(outputEdit_);
    auto* outputBrowse = browseButton(FolderExportControls::OutputBrowse,
                                      QStringLiteral("出力先のフォルダを選ぶ"), this);

    auto* typeLabel = new QLabel(QStringLiteral("ファイルの種類(&T)"), this);
    typeCombo_ = new QComboBox(this);
    nameControl(typeCombo_, FolderExportControls::TypeCombo);
    typeCombo_->setAccessibleName(QStringLiteral("ファイルの種類"));
    typeCombo_->addItem(QStringLiteral("PNG (*.png)"), static_cast<int>(ExportFormat::Png));
    typeCombo_->addItem(QStringLiteral("JPEG (*.jpg)"), static_cast<int>(ExportFormat::Jpeg));
    typeCombo_->addItem(QStringLiteral("BMP (*.bmp)"), static_cast<int>(ExportFormat::Bmp));
    typeLabel->setBuddy(typeCombo_);
    auto* qualityLabel = new QLabel(QStringLiteral("JPEG の品質(&Q)"), this);
    qualitySpin_ = new QSpinBox(this);
    nameControl(qualitySpin_, FolderExportControls::QualitySpin);
    qualitySpin_->setAccessibleName(QStringLiteral("JPEG の品質"));
    qualitySpin_->setRange(kLowestJpegQuality, kDefaultJpegQuality);
    qualitySpin_->setValue(kDefaultJpegQuality);
    qualityLabel->setBuddy(qualitySpin_);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeCombo_);
    typeRow->addSpacing(12);
    typeRow->addWidget(qualityLabel);
    typeRow->addWidget(qualitySpin_);
    typeRow->addStretch(1);

    overwriteCheck_ =
        new QCheckBox(QStringLiteral("同じ名前のファイルがあれば上書きする(&O)"), this);
    nameControl(overwriteCheck_, FolderExportControls::OverwriteCheck);
    overwriteCheck_->setAccessibleName(QStringLiteral("同じ名前のファイルがあれば上書きする"));

    auto* note = new QLabel(
        // Broken by hand after the comma, where a reader pauses.
        QStringLiteral("一覧に出る画像（パノラマはつなげた 1 枚）を、\n"
                       "1 枚ずつ「名前.種類」のファイルにします。"),
        this);

    okButton_ = new QPushButton(QStringLiteral("出力"), this);
    nameControl(okButton_, FolderExportControls::Ok);
    okButton_->setAccessibleName(QStringLiteral("出力"));
    okButton_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    nameControl(cancel, FolderExportControls::Cancel);
    cancel->setAccessibleName(QStringLiteral("キャンセル"));
    cancel->setAutoDefault(false);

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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 3);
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
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &FolderExportDialog::showHelp);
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

void FolderExportDialog::showHelp() {
    HelpLauncher::openHelp(helpContextOf(focusWidget()));
}

} // namespace vekss
