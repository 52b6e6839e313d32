// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/FolderExportDialog.h"
#include "ui/support/ToQString.h"

#include "res/Strings.h"
#include "ui/batch/FolderExportControls.h"
#include "ui/support/CanvasBridge.h"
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

// Builds the dialog and holds the user's choices for the caller to read; no picture is written
// here. Both folder fields report every change of text to updateOk, which alone decides whether
// the write button can be pressed. browse puts its result into one of these fields, so a picked
// folder takes the same path as a typed or preset one. The fields are children of the dialog and
// Qt deletes them with it, so the members are plain pointers.
FolderExportDialog::FolderExportDialog(QWidget* parent) : QDialog(parent) {
    nameDialog(this, QStringLiteral("FolderExportDialog"), loadText(StringId::BatchTitle),
               FolderExportControls::DialogHelp);

    sourceEdit_ = new QLineEdit(this);
    nameControl(sourceEdit_, FolderExportControls::SourceEdit);
    QLabel* sourceLabel = labelFor(sourceEdit_, loadText(StringId::BatchSourceLabel), this);
    auto* sourceBrowse = browseButton(FolderExportControls::SourceBrowse,
                                      loadText(StringId::BatchSourceBrowseName), this);

    outputEdit_ = new QLineEdit(this);
    nameControl(outputEdit_, FolderExportControls::OutputEdit);
    QLabel* outputLabel = labelFor(outputEdit_, loadText(StringId::BatchOutputLabel), this);
    auto* outputBrowse = browseButton(FolderExportControls::OutputBrowse,
                                      loadText(StringId::BatchOutputBrowseName), this);

    typeCombo_ = new QComboBox(this);
    nameControl(typeCombo_, FolderExportControls::TypeCombo);
    // Each entry carries its ExportFormat as an int, and format and setFormat go by that number.
    // Entries can be reordered or reworded without touching either. The first one added becomes
    // the current one, so PNG is the initial choice.
    typeCombo_->addItem(loadText(StringId::BatchTypePng), static_cast<int>(ExportFormat::Png));
    typeCombo_->addItem(loadText(StringId::BatchTypeJpeg), static_cast<int>(ExportFormat::Jpeg));
    typeCombo_->addItem(loadText(StringId::BatchTypeBmp), static_cast<int>(ExportFormat::Bmp));
    QLabel* typeLabel = labelFor(typeCombo_, loadText(StringId::BatchTypeLabel), this);
    qualitySpin_ = new QSpinBox(this);
    nameControl(qualitySpin_, FolderExportControls::QualitySpin);
    // The default quality is also the upper limit, so the user can only lower it from the starting
    // value.
    qualitySpin_->setRange(kLowestJpegQuality, kDefaultJpegQuality);
    qualitySpin_->setValue(kDefaultJpegQuality);
    QLabel* qualityLabel = labelFor(qualitySpin_, loadText(StringId::BatchQualityLabel), this);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeCombo_);
    typeRow->addSpacing(12);
    typeRow->addWidget(qualityLabel);
    typeRow->addWidget(qualitySpin_);
    typeRow->addStretch(1);

    overwriteCheck_ = new QCheckBox(loadText(StringId::BatchOverwrite), this);
    named(overwriteCheck_, FolderExportControls::OverwriteCheck,
          spokenName(overwriteCheck_->text()));

    auto* note = new QLabel(
        // Broken by hand after the comma, where a reader pauses.
        loadText(StringId::BatchNote), this);

    okButton_ = defaultButton(loadText(StringId::BatchWrite), FolderExportControls::Ok, this);
    auto* cancel = dialogButton(loadText(StringId::Cancel), FolderExportControls::Cancel, this);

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
    // Only the middle column grows, so a wider window gives its extra room to the folder paths.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);

    connect(sourceBrowse, &QPushButton::clicked, this,
            [this] { browse(sourceEdit_, loadText(StringId::ChooseCaptureFolder)); });
    connect(outputBrowse, &QPushButton::clicked, this,
            [this] { browse(outputEdit_, loadText(StringId::BatchChooseOutput)); });
    // textChanged is also sent for setText, unlike textEdited, so the setters and browse refresh
    // the button too.
    connect(sourceEdit_, &QLineEdit::textChanged, this, &FolderExportDialog::updateOk);
    connect(outputEdit_, &QLineEdit::textChanged, this, &FolderExportDialog::updateOk);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    openHelpOnF1(this);
    // Both fields are still empty and have sent no signal yet, so this first call is what disables
    // the button.
    updateOk();
}

FolderExportDialog::~FolderExportDialog() = default;

void FolderExportDialog::setSourceFolder(const std::string& folder) {
    sourceEdit_->setText(toQString(folder));
}

void FolderExportDialog::setOutputFolder(const std::string& folder) {
    outputEdit_->setText(toQString(folder));
}

// Trims just as updateOk does, so a path that enabled the button is not empty here. The result is
// UTF-8.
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
    // findData gives -1 for a format that is not in the list, and the current choice then stays.
    const int index = typeCombo_->findData(static_cast<int>(format));
    if (index >= 0) {
        typeCombo_->setCurrentIndex(index);
    }
}

int FolderExportDialog::jpegQuality() const {
    return qualitySpin_->value();
}

void FolderExportDialog::setJpegQuality(int quality) {
    // The spin box pulls a value outside its range to the nearest limit, so jpegQuality may return
    // a different number from the one passed in.
    qualitySpin_->setValue(quality);
}

bool FolderExportDialog::overwrite() const {
    return overwriteCheck_->isChecked();
}

void FolderExportDialog::browse(QLineEdit* edit, const QString& title) {
    // An empty output field starts the search at the source folder; a filled field starts at its
    // own path.
    const QString start = edit->text().isEmpty() ? sourceEdit_->text() : edit->text();
    const QString chosen =
        QFileDialog::getExistingDirectory(this, title, start, QFileDialog::ShowDirsOnly);
    // Cancelling the folder chooser returns an empty string, and the field then keeps its text.
    if (!chosen.isEmpty()) {
        // Folders end in exactly one added slash: "/a/b" becomes "/a/b/", while the root "/" stays
        // as it is.
        edit->setText(chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/'));
    }
}

void FolderExportDialog::updateOk() {
    // Spaces alone count as empty. Whether the folders exist is not checked here.
    okButton_->setEnabled(!sourceEdit_->text().trimmed().isEmpty() &&
                          !outputEdit_->text().trimmed().isEmpty());
}

} // namespace vekss
