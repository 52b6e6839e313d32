// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppController.h"

#include "AboutDialog.h"
#include "AppSettings.h"
#include "CommandTable.h"
#include "EditorView.h"
#include "FolderExportFlow.h"
#include "MainWindow.h"
#include "RanchHistoryDialog.h"
#include "ZoomBar.h"
#include "archive/ArchiveHealth.h"
#include "core/CaptureImage.h"
#include "document/StartFolder.h"
#include "document/WorkingImage.h"
#include "res/Strings.h"
#include "view/EditorViewModel.h"
#include "view/ExportFilter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

// The pictures are compiled into the static UI library, whose resources must be registered
// by name; Q_INIT_RESOURCE cannot be used inside a namespace.
static void registerResources() {
    Q_INIT_RESOURCE(vekssedit);
}

namespace vekss {

AppController* AppController::instance_ = nullptr;

namespace {

QString text(int id) {
    return QString::fromStdString(std::string(loadString(id)));
}

} // namespace

AppController::AppController() {
    registerResources();
    instance_ = this;
    bindCommands();
}

AppController::~AppController() {
    mainFrameOwner_.reset();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void AppController::useJapaneseDates() {
    const char* all = std::getenv("LC_ALL");
    const char* time = std::getenv("LC_TIME");
    if ((all == nullptr || *all == '\0') && (time == nullptr || std::strncmp(time, "ja", 2) != 0)) {
        ::setenv("LC_TIME", "ja_JP.UTF-8", 1);
    }
}

void AppController::loadQtTranslation() {
    // The program's own texts are Japanese already; Qt's standard buttons and file dialogs
    // follow with Qt's own translation, and their sizes and dates with the Japanese locale,
    // whatever language the desktop is set to.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTranslator_.load(QStringLiteral("qtbase_ja"), folder)) {
        QCoreApplication::installTranslator(&qtTranslator_);
    }
}

bool AppController::initInstance(const QStringList& arguments) {
    loadQtTranslation();
    QApplication::setApplicationName(text(StringId::ApplicationName));
    QApplication::setApplicationDisplayName(QStringLiteral("ピルモツール"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vekssedit/app.png")));

    lastFolder.clear();
    // A missing archive is not an error: what is drawn from it is simply absent.
    commonArchive_.open(kCommonArchiveName);
    lastFolder = AppSettings::readLastFolder().toStdString();

    mainFrameOwner_ = std::make_unique<MainWindow>();
    // The window comes back where and as large as it was; restoreGeometry keeps it on a
    // screen that exists now.
    const QByteArray geometry = AppSettings::readWindowGeometry();
    if (!geometry.isEmpty()) {
        mainFrameOwner_->restoreGeometry(geometry);
    }
    mainFrameOwner_->show();
    restoreZoom(AppSettings::readZoomPercent());
    // The archives' health is told once the window is up: the first window shows nothing
    // of the design archives, so it does not wait for them to be read.
    QTimer::singleShot(0, this, &AppController::noticeArchiveProblems);

    // A file named on the command line starts the open flow at it, as a dropped file does.
    if (arguments.size() > 1) {
        openNamedFile(QFileInfo(arguments.at(1)).absoluteFilePath().toStdString());
    }
    return true;
}

int AppController::exitInstance(int exitCode) {
    QByteArray geometry;
    int zoomPercent = 100;
    if (mainFrameOwner_ != nullptr) {
        geometry = mainFrameOwner_->saveGeometry();
    }
    if (editorView != nullptr) {
        zoomPercent = static_cast<int>(std::lround(editorView->model().zoom() * 100.0f));
    }
    mainFrameOwner_.reset();
    workingImage_.reset();
    if (uninstallPending_) {
        AppSettings::removeAll();
    } else {
        AppSettings::writeLastFolder(QString::fromStdString(lastFolder));
        AppSettings::writeWindow(geometry, zoomPercent);
    }
    return exitCode;
}

void AppController::restoreZoom(int percent) {
    // Only the offered factors; anything else in the file is ignored.
    if (zoomPercentIndex(percent) < 0 || editorView == nullptr) {
        return;
    }
    editorView->setZoomPercent(percent);
    if (zoomBar != nullptr) {
        zoomBar->selectZoom(percent);
    }
}

void AppController::newWorkingImage(int width, int height) {
    workingImage_ = std::make_unique<WorkingImage>();
    workingImage_->create(width, height);
}

void AppController::setCaptureRecord(const CaptureRecord& record) {
    if (workingImage_ != nullptr) {
        workingImage_->setRecord(record);
    }
}

const CaptureRecord* AppController::captureRecord() const {
    return workingImage_ != nullptr ? workingImage_->recordIfCapture() : nullptr;
}

DibCanvas* AppController::currentCanvas() const {
    return workingImage_ != nullptr ? workingImage_->currentCanvas() : nullptr;
}

const CaptureImage* AppController::currentImage() const {
    return workingImage_ != nullptr ? workingImage_->currentImage() : nullptr;
}

bool AppController::hasCapture() const {
    const CaptureImage* image = currentImage();
    return image != nullptr && image->record() != nullptr;
}

void AppController::openCapture(const std::string& path) {
    if (openFlow_ && editorView != nullptr) {
        openFlow_(path);
    }
}

void AppController::openNamedFile(const std::string& path) {
    if (!openFlow_ || editorView == nullptr || path.empty()) {
        return;
    }
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (info.isDir()) {
        openCapture(path.back() == '/' ? path : path + '/');
        return;
    }
    if (!info.exists()) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                        QStringLiteral("\"%1\"\nが見つかりません。\n近くのフォルダを開きます。")
                            .arg(QDir::toNativeSeparators(name)),
                        QMessageBox::Ok, mainFrame);
        box.exec();
        openCapture(nearestExistingFolder(path));
        return;
    }
    openCapture(path);
}

void AppController::bindCommands() {
    bindCommand(CommandId::About, [this] {
        AboutDialog about(mainFrame);
        about.exec();
    });
    bindCommand(
        CommandId::Open, [this] { openCapture(lastFolder); },
        [this] {
            return CommandState{openFlow_ && editorView != nullptr, false};
        });
    const auto exportState = [this] { return CommandState{hasCapture(), false}; };
    bindCommand(CommandId::Export, {}, exportState);
    bindCommand(CommandId::SaveAs, {}, exportState);
    bindCommand(CommandId::ExportFolder, [this] { runFolderExport(mainFrame, lastFolder); });
    bindCommand(
        CommandId::RanchHistory, [this] { showRanchHistory(); },
        [this] {
            return CommandState{photoFolderCheck_.holdsPhotos(lastFolder), false};
        });
    bindCommand(
        CommandId::UninstallPrep, [this] { askUninstallPreparation(); },
        [this] {
            return CommandState{true, uninstallPending_};
        });
}

void AppController::showRanchHistory() {
    RanchHistoryDialog dialog(mainFrame);
    dialog.setFolder(lastFolder);
    dialog.exec();
}

// The program runs on without what a missing or damaged archive holds, but says so once, in a
// box that does not block the window.
void AppController::noticeArchiveProblems() {
    std::vector<ArchiveReport> problems;
    // The common archive is judged by the opening the program uses, not read a second time.
    ArchiveReport common = checkArchive(kCommonArchiveName, commonArchive_);
    if (common.state != ArchiveState::Ok) {
        problems.push_back(std::move(common));
    }
    for (const char* design : kDesignArchiveNames) {
        ArchiveReport report = checkArchive(design);
        if (report.state != ArchiveState::Ok) {
            problems.push_back(std::move(report));
        }
    }
    const std::string notice = archiveProblemNotice(problems);
    if (notice.empty()) {
        return;
    }
    auto* box =
        new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                        QString::fromStdString(notice), QMessageBox::Ok, mainFrameOwner_.get());
    box->setAccessibleName(QStringLiteral("アーカイブの警告"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    archiveNotice_ = box;
}

QMessageBox* AppController::archiveNotice() const {
    return archiveNotice_;
}

void AppController::askUninstallPreparation() {
    const int question = uninstallPending_ ? StringId::UninstallCancel : StringId::UninstallAsk;
    // The file is named, so that the user knows what goes.
    const QString message = text(question) + QStringLiteral("\n\n設定ファイル: ") +
                            QDir::toNativeSeparators(AppSettings::fileName());
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), message,
                    QMessageBox::Yes | QMessageBox::No, mainFrame);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes) {
        uninstallPending_ = !uninstallPending_;
    }
}

std::unique_ptr<QFileDialog> AppController::createFileDialog(const QString& path, bool openDialog,
                                                             QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, text(StringId::ExportPromptTitle));
    dialog->setAcceptMode(openDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(openDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's own dialog, so that the default extension follows the chosen file type.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->resize(820, 520);
    // Qt sizes the size and date columns for English texts; ours are wider. They take the
    // width their texts need and the name column what is left, so every column shows whole.
    if (auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }

    const auto filters = parseFileTypeFilters(loadString(StringId::ExportFilter));
    QStringList names;
    for (const FileTypeFilter& filter : filters) {
        names << QString::fromStdString(filter.name);
    }
    dialog->setNameFilters(names);
    // The file type chosen last time comes first again.
    int chosen = AppSettings::readExportFileType();
    if (chosen >= static_cast<int>(filters.size())) {
        chosen = 0;
    }
    dialog->selectNameFilter(names.value(chosen));
    dialog->setDefaultSuffix(filters.empty()
                                 ? QString()
                                 : QString::fromStdString(defaultExtension(
                                       filters[static_cast<std::size_t>(chosen)].pattern)));
    QFileDialog* raw = dialog.get();
    QObject::connect(
        raw, &QFileDialog::filterSelected, raw, [raw, filters, names](const QString& f) {
            const qsizetype index = names.indexOf(f);
            raw->setDefaultSuffix(index < 0
                                      ? QString()
                                      : QString::fromStdString(defaultExtension(
                                            filters[static_cast<std::size_t>(index)].pattern)));
        });
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    return dialog;
}

bool AppController::promptFileName(std::string& path, bool openDialog) {
    const auto dialog = createFileDialog(QString::fromStdString(path), openDialog, mainFrame);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return false;
    }
    const qsizetype fileType = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
    if (fileType >= 0) {
        AppSettings::writeExportFileType(static_cast<int>(fileType));
    }
    path = dialog->selectedFiles().constFirst().toStdString();
    return true;
}

} // namespace vekss
