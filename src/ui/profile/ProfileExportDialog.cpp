// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/ProfileExportDialog.h"

#include "archive/ResourceArchive.h"
#include "png/PngImage.h"
#include "res/Strings.h"
#include "ui/help/HelpLauncher.h"
#include "ui/profile/CustomSelectionDialog.h"
#include "ui/profile/ProfileExportControls.h"
#include "ui/support/CanvasBridge.h"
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
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace vekss {

namespace {

constexpr QSize kPreviewSize(364, 460);

template <typename T> T* named(T* control, const DialogControl& id, const QString& accessibleName) {
    nameControl(control, id);
    control->setAccessibleName(accessibleName);
    return control;
}

QPushButton* button(QWidget* parent, const QString& label, const DialogControl& id) {
    auto* control = named(new QPushButton(label, parent), id, label);
    control->setAutoDefault(false);
    return control;
}

// A group of radio buttons numbered from 0 in the order of the ids.
QGroupBox* radioGroup(QWidget* parent, const QString& title, QButtonGroup* group,
                      std::initializer_list<std::pair<DialogControl, int>> buttons,
                      bool horizontal) {
    auto* box = new QGroupBox(title, parent);
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    int index = 0;
    for (const auto& [id, label] : buttons) {
        auto* radio = new QRadioButton(loadText(label), box);
        named(radio, id, loadText(StringId::ControlInGroup).arg(radio->text(), title));
        group->addButton(radio, index++);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace

ProfileExportDialog::ProfileExportDialog(const ResourceArchive& common, QWidget* parent)
    : QDialog(parent), common_(common) {
    setObjectName(QStringLiteral("ProfileExportDialog"));
    setWindowTitle(loadText(StringId::ProfileTitle));
    setAccessibleName(windowTitle());
    setProperty("helpContext", ProfileExportControls::DialogHelp);
    buildControls();
}

ProfileExportDialog::~ProfileExportDialog() = default;

void ProfileExportDialog::buildControls() {
    description_ = named(new QWidget(this), ProfileExportControls::Description,
                         loadText(StringId::ProfileDescriptionName));
    description_->setAccessibleDescription(loadText(StringId::ProfileDescription));
    description_->setMinimumHeight(48);
    description_->installEventFilter(this);

    auto* pathLabel = new QLabel(loadText(StringId::ProfilePathLabel), this);
    path_ = named(new QLineEdit(this), ProfileExportControls::Path, pathLabel->text());
    path_->setReadOnly(true);
    pathLabel->setBuddy(path_);
    QPushButton* browse = button(this, loadText(StringId::Browse), ProfileExportControls::Browse);
    browse->setAccessibleName(loadText(StringId::ProfileBrowseName));
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(browse->text()) + 24);

    auto* designLabel = new QLabel(loadText(StringId::ProfileDesignLabel), this);
    design_ = named(new QComboBox(this), ProfileExportControls::Design, designLabel->text());
    design_->addItems(
        {loadText(StringId::ProfileDesignCloth), loadText(StringId::ProfileDesignBlackboard)});
    designLabel->setBuddy(design_);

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
    settings_ = button(categoryBox, loadText(StringId::ProfileCustomSettings),
                       ProfileExportControls::CustomSettings);
    settings_->setAccessibleName(loadText(StringId::ProfileCustomSettingsName));
    categoryBox->layout()->addWidget(settings_);
    backgrounds_ = new QButtonGroup(this);
    QGroupBox* backgroundBox =
        radioGroup(this, loadText(StringId::ProfileBackgroundGroup), backgrounds_,
                   {{ProfileExportControls::White, StringId::ProfileWhite},
                    {ProfileExportControls::Black, StringId::ProfileBlack}},
                   true);
    backgroundSample_ = named(new QWidget(backgroundBox), ProfileExportControls::BackgroundSample,
                              loadText(StringId::ProfileBackgroundSample));
    backgroundSample_->setFixedSize(32, 20);
    backgroundSample_->installEventFilter(this);
    backgroundBox->layout()->addWidget(backgroundSample_);

    auto* previewLabel = new QLabel(loadText(StringId::Preview), this);
    // The sheet shows 1:1 from its top-left corner; a sheet taller (or wider) than the view
    // scrolls with the wheel and the scroll bars.
    previewArea_ = named(new QScrollArea(this), {"previewArea"}, previewLabel->text());
    previewArea_->setFrameShape(QFrame::NoFrame);
    previewArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    previewArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As tall as the preview where the screen has room, shorter on a small or highly scaled
    // screen (the sheet scrolls in it either way).
    const int previewWidth =
        kPreviewSize.width() + previewArea_->verticalScrollBar()->sizeHint().width();
    previewArea_->setFixedWidth(previewWidth);
    previewArea_->setMinimumHeight(kPreviewSize.height() / 3);
    previewArea_->setMaximumHeight(kPreviewSize.height());
    preview_ = named(new QWidget, ProfileExportControls::Preview, previewLabel->text());
    preview_->resize(kPreviewSize);
    preview_->setAttribute(Qt::WA_OpaquePaintEvent);
    preview_->installEventFilter(this);
    previewArea_->setWidget(preview_);
    previewNotice_ = new QLabel(preview_);
    previewNotice_->setObjectName(QStringLiteral("previewNotice"));
    previewNotice_->setTextFormat(Qt::PlainText);
    previewNotice_->setAlignment(Qt::AlignCenter);
    previewNotice_->setWordWrap(true);
    previewNotice_->setMargin(12);
    previewNotice_->setGeometry(QRect(QPoint(0, 0), kPreviewSize));
    previewNotice_->hide();
    previewLabel->setBuddy(previewArea_);

    write_ = button(this, loadText(StringId::ProfileWrite), ProfileExportControls::Write);
    QPushButton* write = write_;
    QPushButton* cancel = button(this, loadText(StringId::Cancel), ProfileExportControls::Cancel);
    // The scrolling view around the preview answers F1 with the preview's topic.
    previewArea_->setProperty("helpContext", preview_->property("helpContext"));

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);
    auto* designRow = new QHBoxLayout;
    designRow->addWidget(designLabel);
    designRow->addWidget(design_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(write);
    buttons->addWidget(cancel);
    auto* choices = new QVBoxLayout;
    choices->addWidget(description_);
    choices->addLayout(designRow);
    choices->addWidget(nameBox);
    choices->addWidget(categoryBox);
    choices->addWidget(backgroundBox);
    choices->addStretch(1);
    choices->addLayout(buttons);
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
        if (initialised_ && model_.setDesign(index)) {
            redrawPreview();
        }
    });
    // Each choice follows the checked state, whoever changed it: a click, the keyboard or an
    // assistive tool's toggle action.
    connect(names_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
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
        settings_->setEnabled(model_.customSettingsEnabled());
    });
    connect(backgrounds_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked) {
            return;
        }
        model_.setBackgroundIndex(id);
        backgroundSample_->update();
        preview_->update();
    });
    connect(settings_, &QPushButton::clicked, this, &ProfileExportDialog::openCustomSettings);
    connect(write, &QPushButton::clicked, this, &ProfileExportDialog::output);
    connect(cancel, &QPushButton::clicked, this, &ProfileExportDialog::reject);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &ProfileExportDialog::showHelp);
}

void ProfileExportDialog::setOutputPath(const std::string& path) {
    initialPath_ = path;
    path_->setText(QString::fromStdString(path));
}

std::string ProfileExportDialog::outputPath() const {
    return path_->text().toStdString();
}

void ProfileExportDialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        if (!testAttribute(Qt::WA_Resized)) {
            // The preview's full height where the screen has room (a scroll area asks for
            // less on its own).
            const int missing = kPreviewSize.height() - previewArea_->sizeHint().height();
            resize(sizeHint() + QSize(0, std::max(0, missing)));
        }
        fitToScreen(this);
    }
    QDialog::setVisible(visible);
}

void ProfileExportDialog::showEvent(QShowEvent* event) {
    if (!initialised_) {
        initialise();
    }
    QDialog::showEvent(event);
}

void ProfileExportDialog::initialise() {
    model_.open(common_.isOpen() ? &common_ : nullptr, ranch_, outputPath());
    design_->setCurrentIndex(model_.design());
    names_->button(model_.useName() ? 0 : 1)->setChecked(true);
    if (QAbstractButton* category = categories_->button(model_.category())) {
        category->setChecked(true);
    }
    settings_->setEnabled(model_.customSettingsEnabled());
    backgrounds_->button(0)->setChecked(true);
    initialised_ = true;
    redrawPreview();
}

void ProfileExportDialog::redrawPreview() {
    const QString notice = QString::fromStdString(model_.previewNotice());
    previewNotice_->setText(notice);
    previewNotice_->setVisible(!notice.isEmpty());
    preview_->setAccessibleDescription(notice);
    // Nothing to write without a picture.
    write_->setEnabled(model_.hasPicture());
    fitPreview();
    preview_->update();
}

void ProfileExportDialog::fitPreview() {
    // The preview widget covers the view and the whole sheet, so the scroll range reaches
    // the sheet's last row and column; a scroll bar takes its room from the view.
    const QSize view = previewArea_->maximumViewportSize();
    QSize sheet(0, 0);
    if (const RasterImage* image = model_.sheet().sheet().image();
        image != nullptr && !image->isEmpty()) {
        const qreal ratio = preview_->devicePixelRatioF();
        sheet = QSize(qCeil(image->width() / ratio), qCeil(image->height() / ratio));
    }
    const int barWidth = previewArea_->verticalScrollBar()->sizeHint().width();
    const int barHeight = previewArea_->horizontalScrollBar()->sizeHint().height();
    const QSize wanted(
        std::max(sheet.width(), view.width() - (sheet.height() > view.height() ? barWidth : 0)),
        std::max(sheet.height(), view.height() - (sheet.width() > view.width() ? barHeight : 0)));
    if (preview_->size() != wanted) {
        preview_->resize(wanted);
    }
    previewNotice_->setGeometry(QRect(QPoint(0, 0), view));
}

void ProfileExportDialog::openCustomSettings() {
    CustomSelectionDialog custom(this);
    custom.setContext(&model_.sheet(), preview_);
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
        const QString pattern = QString::fromStdString(filter.pattern) == QStringLiteral("*.*")
                                    ? QStringLiteral("*")
                                    : QString::fromStdString(filter.pattern);
        names << QString::fromStdString(filter.name) + QStringLiteral(" (") + pattern +
                     QStringLiteral(")");
    }
    chooser.setNameFilters(names);
    chooser.setDefaultSuffix(QStringLiteral("png"));
    const QFileInfo current(path_->text());
    if (!path_->text().isEmpty()) {
        chooser.setDirectory(current.absolutePath());
        chooser.selectFile(current.fileName());
    }
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return;
    }
    path_->setText(chooser.selectedFiles().constFirst());
}

void ProfileExportDialog::output() {
    model_.setOutputPath(outputPath());
    const QString title = QApplication::applicationDisplayName();
    if (model_.outputExists()) {
        QMessageBox ask(QMessageBox::Warning, title,
                        QString::fromStdString(model_.overwriteQuestion()),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setTextFormat(Qt::PlainText); // it names the file
        if (ask.exec() != QMessageBox::Yes) {
            return;
        }
    }
    if (!model_.hasPicture()) {
        return;
    }
    ProfileExportModel::WriteResult result;
    {
        WaitCursor wait;
        result = model_.writeSheet();
    }
    if (result.status == ProfileExportModel::WriteResult::Status::Failed) {
        QMessageBox failed(QMessageBox::Warning, title, QString::fromStdString(result.message),
                           QMessageBox::Ok, this);
        failed.setTextFormat(Qt::PlainText);
        failed.exec();
    } else if (result.status == ProfileExportModel::WriteResult::Status::Written) {
        QMessageBox done(QMessageBox::NoIcon, title, QString::fromStdString(result.message),
                         QMessageBox::Yes | QMessageBox::No, this);
        done.setTextFormat(Qt::PlainText);
        done.exec();
    }
}

void ProfileExportDialog::showHelp() {
    HelpLauncher::openHelp(helpContextOf(QApplication::focusWidget()));
}

bool ProfileExportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        if (watched == preview_) {
            paintPreview();
            return true;
        }
        if (watched == description_) {
            paintDescription();
            return true;
        }
        if (watched == backgroundSample_) {
            paintBackgroundSample();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ProfileExportDialog::paintPreview() {
    // The custom selection redraws the preview directly and may change the sheet's height.
    QMetaObject::invokeMethod(this, &ProfileExportDialog::fitPreview, Qt::QueuedConnection);
    QPainter painter(preview_);
    const qreal ratio = preview_->devicePixelRatioF();
    const int width = qRound(preview_->width() * ratio);
    const int height = qRound(preview_->height() * ratio);
    const QColor face = palette().color(QPalette::Button);
    if (!model_.drawPreview(previewCanvas_, width, height, colourRef(face))) {
        painter.fillRect(preview_->rect(), face);
        return;
    }
    // One sheet pixel on one device pixel: the preview is never scaled.
    painter.drawImage(0, 0, wrapImage(*previewCanvas_.image(), ratio));
}

void ProfileExportDialog::paintDescription() {
    QPainter painter(description_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(description_->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath panel;
    panel.addRoundedRect(area, 10, 10);
    painter.fillPath(panel, fromColourRef(0x00CDEFF8));
    painter.setPen(QPen(fromColourRef(0x001E4968), 1));
    painter.drawPath(panel);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(fromColourRef(0x00040404));
    painter.drawText(description_->rect(), Qt::AlignCenter, loadText(StringId::ProfileDescription));
}

void ProfileExportDialog::paintBackgroundSample() {
    QPainter painter(backgroundSample_);
    painter.fillRect(backgroundSample_->rect(), fromColourRef(model_.backgroundColour()));
}

} // namespace vekss
