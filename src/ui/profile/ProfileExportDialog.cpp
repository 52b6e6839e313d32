// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/ProfileExportDialog.h"
#include "ui/support/ToQString.h"

#include "archive/ResourceArchive.h"
#include "png/PngImage.h"
#include "res/Strings.h"
#include "ui/profile/ColourSample.h"
#include "ui/profile/CustomSelectionDialog.h"
#include "ui/profile/DescriptionPanel.h"
#include "ui/profile/ProfileExportControls.h"
#include "ui/profile/ProfileSheetPreview.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"
#include "ui/support/ScreenFit.h"
#include "view/ExportFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vekss {

namespace {

// A group of radio buttons numbered from 0 in the order of the ids.
QGroupBox* radioGroup(QWidget* parent, const QString& title, QButtonGroup* group,
                      std::initializer_list<std::pair<DialogControl, int>> buttons,
                      bool horizontal) {
    auto* box = new QGroupBox(title, parent);
    // The casts give both branches one common type, which the conditional operator needs.
    // Constructing the layout on the box also installs it there.
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    int index = 0;
    for (const auto& [id, label] : buttons) {
        auto* radio = new QRadioButton(loadText(label), box);
        named(radio, id, loadText(StringId::ControlInGroup).arg(radio->text(), title));
        // The position in the list becomes the button's id, and the handlers pass that id on as
        // the choice: "なまえ" is 0 and the nickname 1, the categories run from 0 to 3. Reordering a
        // list therefore changes what its buttons mean.
        group->addButton(radio, index++);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace

// Builds the controls only. The model is opened at the first show, so a path set between
// construction and showing is still picked up by initialise.
ProfileExportDialog::ProfileExportDialog(const ResourceArchive& common, QWidget* parent)
    : QDialog(parent), common_(common) {
    nameDialog(this, QStringLiteral("ProfileExportDialog"), loadText(StringId::ProfileTitle),
               ProfileExportControls::DialogHelp);
    buildControls();
}

ProfileExportDialog::~ProfileExportDialog() = default;

// Creates the controls, lays them out and connects them last, so filling the design list here
// triggers no handler. The starting choices are set later, by initialise.
void ProfileExportDialog::buildControls() {
    auto* description =
        named(new DescriptionPanel(loadText(StringId::ProfileDescription), this),
              ProfileExportControls::Description, loadText(StringId::ProfileDescriptionName));

    path_ = new QLineEdit(this);
    nameControl(path_, ProfileExportControls::Path);
    path_->setReadOnly(true);
    QLabel* pathLabel = labelFor(path_, loadText(StringId::ProfilePathLabel), this);
    QPushButton* browse =
        browseButton(ProfileExportControls::Browse, loadText(StringId::ProfileBrowseName), this);

    design_ = new QComboBox(this);
    nameControl(design_, ProfileExportControls::Design);
    design_->addItems(
        {loadText(StringId::ProfileDesignCloth), loadText(StringId::ProfileDesignBlackboard)});
    QLabel* designLabel = labelFor(design_, loadText(StringId::ProfileDesignLabel), this);

    names_ = new QButtonGroup(this);
    QGroupBox* nameBox = radioGroup(this, loadText(StringId::ProfileNameGroup), names_,
                                    {{ProfileExportControls::Name, StringId::ProfileName},
                                     {ProfileExportControls::Nickname, StringId::ProfileNickname}},
                                    false);
    categories_ = new QButtonGroup(this);
    QGroupBox* categoryBox = radioGroup(this, loadText(StringId::ProfileCategoryGroup), categories_,
                                        {{ProfileExportControls::Animals, StringId::ProfileAnimals},
                                         {ProfileExportControls::Dogs, StringId::ProfileDogs},
                                         {ProfileExportControls::Crops, StringId::ProfileCrops},
                                         {ProfileExportControls::Custom, StringId::ProfileCustom}},
                                        false);
    settings_ = dialogButton(loadText(StringId::ProfileCustomSettings),
                             ProfileExportControls::CustomSettings, categoryBox);
    settings_->setAccessibleName(loadText(StringId::ProfileCustomSettingsName));
    // Placed under the radio buttons but kept out of the button group, so it never takes part in
    // the choice or its ids.
    categoryBox->layout()->addWidget(settings_);
    backgrounds_ = new QButtonGroup(this);
    QGroupBox* backgroundBox =
        radioGroup(this, loadText(StringId::ProfileBackgroundGroup), backgrounds_,
                   {{ProfileExportControls::White, StringId::ProfileWhite},
                    {ProfileExportControls::Black, StringId::ProfileBlack}},
                   true);
    backgroundSample_ =
        named(new ColourSample(backgroundBox), ProfileExportControls::BackgroundSample,
              loadText(StringId::ProfileBackgroundSample));
    backgroundBox->layout()->addWidget(backgroundSample_);

    auto* previewLabel = new QLabel(loadText(StringId::Preview), this);
    // The sheet shows 1:1 from its top-left corner; a sheet taller (or wider) than the view
    // scrolls with the wheel and the scroll bars.
    previewArea_ = named(new QScrollArea(this), {"previewArea"}, previewLabel->text());
    previewArea_->setFrameShape(QFrame::NoFrame);
    previewArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    previewArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area keeps the preview at least as large as its view.
    previewArea_->setWidgetResizable(true);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    preview_ = named(new ProfileSheetPreview(model_), ProfileExportControls::Preview,
                     previewLabel->text());
    previewArea_->setWidget(preview_);
    // As tall as the preview where the screen has room, shorter on a small or highly scaled
    // screen (the sheet scrolls in it either way).
    const QSize previewSize = preview_->sizeHint();
    // Room for the vertical scroll bar is added, so its appearance does not cover the sheet's
    // right edge and force a horizontal bar as well.
    previewArea_->setFixedWidth(previewSize.width() +
                                previewArea_->verticalScrollBar()->sizeHint().width());
    // For a preview 600 pixels high the area may shrink to 200, which lets the dialog fit a low
    // screen, and never grows past 600.
    previewArea_->setMinimumHeight(previewSize.height() / 3);
    previewArea_->setMaximumHeight(previewSize.height());
    previewLabel->setBuddy(previewArea_);

    write_ = dialogButton(loadText(StringId::ProfileWrite), ProfileExportControls::Write, this);
    QPushButton* write = write_;
    QPushButton* cancel =
        dialogButton(loadText(StringId::Cancel), ProfileExportControls::Cancel, this);
    // The scrolling view around the preview answers F1 with the preview's topic.
    previewArea_->setProperty("helpContext", preview_->property("helpContext"));

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);
    auto* designRow = new QHBoxLayout;
    designRow->addWidget(designLabel);
    designRow->addWidget(design_, 1);
    auto* choices = new QVBoxLayout;
    choices->addWidget(description);
    choices->addLayout(designRow);
    choices->addWidget(nameBox);
    choices->addWidget(categoryBox);
    choices->addWidget(backgroundBox);
    choices->addStretch(1);
    choices->addLayout(buttonRow({write, cancel}));
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(previewLabel);
    previewColumn->addWidget(previewArea_);
    auto* grid = new QGridLayout(this);
    grid->addLayout(pathRow, 0, 0, 1, 2);
    grid->addLayout(choices, 1, 0);
    grid->addLayout(previewColumn, 1, 1);
    grid->setColumnMinimumWidth(0, 370);

    connect(browse, &QPushButton::clicked, this, &ProfileExportDialog::chooseFile);
    connect(design_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // initialise sets the combo box from the model, which fires this signal too; the flag
        // keeps that from being handled as the user's choice. After that, a redraw follows only
        // when the model reports a change.
        if (initialised_ && model_.setDesign(index)) {
            redrawPreview();
        }
    });
    // Each choice follows the checked state, whoever changed it: a click, the keyboard or an
    // assistive tool's toggle action.
    connect(names_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Switching a radio button sends two signals, one for the button going off and one for the
        // button going on; only the second carries the new choice.
        if (checked && model_.setUseName(id == 0)) {
            redrawPreview();
        }
    });
    connect(categories_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked) {
            return;
        }
        if (model_.setCategory(id)) {
            redrawPreview();
        }
        // Asked after setCategory, since the answer depends on the category just set, and asked
        // even when no redraw was needed.
        settings_->setEnabled(model_.customSettingsEnabled());
    });
    connect(backgrounds_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked) {
            return;
        }
        // The background needs only a repaint of the preview, not redrawPreview: neither the
        // picture nor the write button is touched here.
        model_.setBackgroundIndex(id);
        backgroundSample_->setColour(model_.backgroundColour());
        preview_->update();
    });
    connect(settings_, &QPushButton::clicked, this, &ProfileExportDialog::openCustomSettings);
    connect(write, &QPushButton::clicked, this, &ProfileExportDialog::output);
    connect(cancel, &QPushButton::clicked, this, &ProfileExportDialog::reject);
    openHelpOnF1(this);
}

// The text field is where the dialog keeps the path; the model receives it in initialise and again
// in output.
void ProfileExportDialog::setOutputPath(const std::string& path) {
    path_->setText(toQString(path));
}

QWidget* ProfileExportDialog::preview() const {
    return preview_;
}

std::string ProfileExportDialog::outputPath() const {
    // Gives the path as UTF-8, whatever the system's locale.
    return path_->text().toStdString();
}

// Settles the size before the window appears, so it does not visibly jump. Calls that hide the
// dialog, or show it when it is already visible, go straight through.
void ProfileExportDialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Qt sets this attribute once a widget has been given an explicit size, which the resize
        // below does too. The computed size is thus used once, and a size set by the caller or
        // left by the user is kept.
        if (!testAttribute(Qt::WA_Resized)) {
            // The preview's full height where the screen has room (a scroll area asks for
            // less on its own).
            const int missing = preview_->sizeHint().height() - previewArea_->sizeHint().height();
            // With a preview hint of 700 and an area hint of 500 the dialog grows by 200; a
            // negative difference adds nothing.
            resize(sizeHint() + QSize(0, std::max(0, missing)));
        }
        // Runs at every showing, after the resize, because the wanted height may exceed the
        // screen.
        fitToScreen(this);
    }
    QDialog::setVisible(visible);
}

void ProfileExportDialog::showEvent(QShowEvent* event) {
    // A dialog hidden and shown again keeps its choices; only the first showing opens the model.
    if (!initialised_) {
        initialise();
    }
    QDialog::showEvent(event);
}

// Opens the model and then copies its state into the controls. The model must come first, as each
// control below is set from it.
void ProfileExportDialog::initialise() {
    // An archive that is not open is passed as null, so the model can tell that there is none.
    model_.open(common_.isOpen() ? &common_ : nullptr, ranch_, outputPath());
    design_->setCurrentIndex(model_.design());
    names_->button(model_.useName() ? 0 : 1)->setChecked(true);
    // button returns null for an id without a button, so a category outside 0 to 3 leaves the
    // group unchecked.
    if (QAbstractButton* category = categories_->button(model_.category())) {
        category->setChecked(true);
    }
    // Set directly as well, because the toggle handler runs only if the checked state really
    // changed.
    settings_->setEnabled(model_.customSettingsEnabled());
    backgrounds_->button(0)->setChecked(true);
    backgroundSample_->setColour(model_.backgroundColour());
    // Raised only now, so the design signal caused above was ignored; the single redraw below
    // covers the starting state.
    initialised_ = true;
    redrawPreview();
}

// Keeps the write button and the preview in step with the model; call it after a change that may
// replace the picture.
void ProfileExportDialog::redrawPreview() {
    // Nothing to write without a picture.
    write_->setEnabled(model_.hasPicture());
    preview_->pictureChanged();
}

void ProfileExportDialog::openCustomSettings() {
    CustomSelectionDialog custom(this);
    // The sheet changes with every tick, and its height with it.
    connect(&custom, &CustomSelectionDialog::sheetChanged, preview_,
            &ProfileSheetPreview::pictureChanged);
    // The dialog edits the model's own sheet in place. It is connected first, so the preview
    // follows from the first change on.
    custom.setSheet(&model_.sheet());
    // The result is not needed: the dialog itself keeps or restores the selection before it
    // closes, and reports a restored one through the same signal.
    custom.exec();
}

void ProfileExportDialog::chooseFile() {
    QFileDialog chooser(this);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    // Replacing an existing file is asked by "出力", not by the chooser.
    chooser.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                       QFileDialog::HideNameFilterDetails);
    QStringList names;
    for (const FileTypeFilter& filter : parseFileTypeFilters(loadString(StringId::ProfileFilter))) {
        // Qt matches "*.*" literally, so names without a dot would be hidden; "*" shows all files.
        const QString pattern = toQString(filter.pattern) == QStringLiteral("*.*")
                                    ? QStringLiteral("*")
                                    : toQString(filter.pattern);
        // Builds the form Qt expects, a name followed by its pattern in brackets, such as "PNG
        // (*.png)".
        names << toQString(filter.name) + QStringLiteral(" (") + pattern + QStringLiteral(")");
    }
    chooser.setNameFilters(names);
    // Added only to a name typed without an extension: "sheet" becomes "sheet.png", while
    // "sheet.bmp" stays as it is.
    chooser.setDefaultSuffix(QStringLiteral("png"));
    const QFileInfo current(path_->text());
    // Starts at the current file; with no path yet the chooser keeps its own starting folder.
    if (!path_->text().isEmpty()) {
        chooser.setDirectory(current.absolutePath());
        chooser.selectFile(current.fileName());
    }
    // Cancelling leaves the earlier path in place.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return;
    }
    // Only the field changes here; nothing is written, and the model learns the new path in
    // output.
    path_->setText(chooser.selectedFiles().constFirst());
}

void ProfileExportDialog::output() {
    // Must come first: the existence check, the question and the writing all use the model's path,
    // which may be older than the field.
    model_.setOutputPath(outputPath());
    const QString title = QApplication::applicationDisplayName();
    if (model_.outputExists()) {
        QMessageBox ask(QMessageBox::Warning, title, toQString(model_.overwriteQuestion()),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setTextFormat(Qt::PlainText); // it names the file
        // Closing the question with Escape counts as No, so the existing file is replaced only
        // after an explicit Yes.
        if (ask.exec() != QMessageBox::Yes) {
            return;
        }
    }
    if (!model_.hasPicture()) {
        return;
    }
    // Declared outside the block so that the result outlives the wait cursor.
    ProfileExportModel::WriteResult result;
    {
        // The block ends the wait cursor before a message box opens, so the user does not answer
        // it under a busy pointer.
        WaitCursor wait;
        result = model_.writeSheet();
    }
    // Only Failed and Written bring a message; any other status ends quietly. The dialog stays
    // open in each case, ready for another try or another file.
    if (result.status == ProfileExportModel::WriteResult::Status::Failed) {
        QMessageBox failed(QMessageBox::Warning, title, toQString(result.message), QMessageBox::Ok,
                           this);
        // Plain text shows the message as it is, since characters such as "<" in it could
        // otherwise be taken for markup.
        failed.setTextFormat(Qt::PlainText);
        failed.exec();
    } else if (result.status == ProfileExportModel::WriteResult::Status::Written) {
        QMessageBox done(QMessageBox::NoIcon, title, toQString(result.message),
                         QMessageBox::Yes | QMessageBox::No, this);
        done.setTextFormat(Qt::PlainText);
        done.exec();
    }
}

} // namespace vekss
