// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/AppController.h"
#include "ui/support/ToQString.h"

#include "archive/ArchiveHealth.h"
#include "core/ImageWriters.h"
#include "document/StartFolder.h"
#include "res/Strings.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/batch/FolderExportFlow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/PictureDocument.h"
#include "ui/edit/ZoomBar.h"
#include "ui/help/AboutDialog.h"
#include "ui/history/RanchHistoryDialog.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/WindowTitleRoom.h"
#include "view/EditorViewModel.h"
#include "view/ExportFilter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSpinBox>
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

AppController::AppController() {
    registerResources();
    bindCommands();
    // The check works on a thread of its own; once it knows more, the window asks the update
    // rules again, on its own thread.
    photoFolderCheck_.setListener([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (mainWindow_ != nullptr) {
                    mainWindow_->scheduleCommandUpdate();
                }
            },
            Qt::QueuedConnection);
    });
}

AppController::~AppController() {
    mainWindow_.reset();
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
    QApplication::setApplicationName(loadText(StringId::ApplicationName));
    QApplication::setApplicationDisplayName(loadText(StringId::ProgramName));
    // The id the desktop entry, the icon and the metainfo are named after, so that the desktop
    // finds them for the window (the Wayland application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kestro.vekssedit"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vekssedit/app.png")));
    // Dialogs and message boxes as wide as their titles.
    qApp->installEventFilter(new WindowTitleRoom(this));

    context_.setLastFolder({});
    // A missing archive is not an error: what is drawn from it is simply absent.
    context_.openCommonArchive(kCommonArchiveName);
    context_.setLastFolder(AppSettings::readLastFolder().toStdString());

    mainWindow_ = std::make_unique<MainWindow>(context_, this);
    connect(mainWindow_.get(), &MainWindow::fileDropped, this,
            [this](const QString& path) { openNamedFile(path.toStdString()); });
    connect(mainWindow_.get(), &MainWindow::recentFolderChosen, this,
            &AppController::openRecentFolder);
    // The window comes back where and as large as it was; restoreGeometry keeps it on a
    // screen that exists now.
    const QByteArray geometry = AppSettings::readWindowGeometry();
    if (!geometry.isEmpty()) {
        mainWindow_->restoreGeometry(geometry);
    }
    mainWindow_->show();
    restoreZoom(AppSettings::readZoomPercent());
    // The archives' health is told once the window has been drawn: the first window shows
    // nothing of the design archives, so it does not wait for them to be read.
    connect(
        mainWindow_.get(), &MainWindow::firstPainted, this,
        [this] { QTimer::singleShot(0, this, &AppController::noticeArchiveProblems); },
        Qt::SingleShotConnection);

    // A file named on the command line starts the open flow at it, as a dropped file does.
    if (arguments.size() > 1) {
        openNamedFile(QFileInfo(arguments.at(1)).absoluteFilePath().toStdString());
    }
    return true;
}

int AppController::exitInstance(int exitCode) {
    QByteArray geometry;
    int zoomPercent = 100;
    if (mainWindow_ != nullptr) {
        geometry = mainWindow_->saveGeometry();
        // A fit to the window is kept as such, not as the factor it came to.
        zoomPercent = mainWindow_->view()->model().zoomPercent();
    }
    mainWindow_.reset();
    context_.releaseWorkingImage();
    if (uninstallPending_) {
        AppSettings::removeAll();
    } else {
        AppSettings::writeLastFolder(toQString(context_.lastFolder()));
        AppSettings::writeWindow(geometry, zoomPercent);
    }
    return exitCode;
}

void AppController::restoreZoom(int percent) {
    // Only the offered factors and the fit; anything else in the file is ignored.
    if ((zoomPercentIndex(percent) < 0 && percent != kFitZoomPercent) || mainWindow_ == nullptr) {
        return;
    }
    mainWindow_->view()->setZoomPercent(percent);
    mainWindow_->zoomBar()->selectZoom(percent);
}

void AppController::openCapture(const std::string& path) {
    if (mainWindow_ != nullptr) {
        mainWindow_->document()->onOpenDocument(path);
    }
}

void AppController::openNamedFile(const std::string& path) {
    if (mainWindow_ == nullptr || path.empty()) {
        return;
    }
    const QString name = toQString(path);
    const QFileInfo info(name);
    if (info.isDir()) {
        openCapture(path.back() == '/' ? path : path + '/');
        return;
    }
    if (!info.exists()) {
        QMessageBox box(
            QMessageBox::Warning, QApplication::applicationDisplayName(),
            loadText(StringId::MissingPathOpensNearest).arg(QDir::toNativeSeparators(name)),
            QMessageBox::Ok, mainWindow_.get());
        // The name is the user's (or a command line's): shown as it is, never as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        openCapture(nearestExistingFolder(path));
        return;
    }
    openCapture(path);
}

void AppController::openRecentFolder(const QString& folder) {
    if (mainWindow_ == nullptr) {
        return;
    }
    if (RecentFolders::exists(folder.toStdString())) {
        openCapture(folder.toStdString());
        return;
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    loadText(StringId::MissingRecentFolder).arg(QDir::toNativeSeparators(folder)),
                    QMessageBox::Yes | QMessageBox::No, mainWindow_.get());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() == QMessageBox::Yes) {
        RecentFolders folders = AppSettings::readRecentFolders();
        folders.remove(folder.toStdString());
        AppSettings::writeRecentFolders(folders);
    }
}

void AppController::bindCommands() {
    bindCommand(CommandId::About, [this] {
        AboutDialog about(mainWindow_.get());
        about.exec();
    });
    // The command lives in the main window's menu: wherever it can be chosen, there is a
    // window to open into.
    bindCommand(CommandId::Open, [this] { openCapture(context_.lastFolder()); });
    const auto exportState = [this] { return CommandState{context_.hasCapture(), false}; };
    bindCommand(CommandId::Export, {}, exportState);
    bindCommand(CommandId::SaveAs, {}, exportState);
    bindCommand(CommandId::ExportFolder,
                [this] { runFolderExport(mainWindow_.get(), context_.lastFolder()); });
    // The rule reads the check's last answer and never a file: the check looks at the folder
    // on its own thread and has the states brought up to date when its answer changes.
    bindCommand(
        CommandId::RanchHistory, [this] { showRanchHistory(); },
        [this] {
            return CommandState{photoFolderCheck_.holdsPhotos(context_.lastFolder()), false};
        });
    bindCommand(
        CommandId::ClearRecentFolders, [] { AppSettings::writeRecentFolders(RecentFolders()); },
        [] {
            return CommandState{!AppSettings::readRecentFolders().empty(), false};
        });
    bindCommand(
        CommandId::UninstallPrep, [this] { askUninstallPreparation(); },
        [this] {
            return CommandState{true, uninstallPending_};
        });
}

void AppController::showRanchHistory() {
    RanchHistoryDialog dialog(context_.commonArchive(), mainWindow_.get());
    dialog.setFolder(context_.lastFolder());
    dialog.exec();
}

// The program runs on without what a missing or damaged archive holds, but says so once, in a
// box that does not block the window.
void AppController::noticeArchiveProblems() {
    std::vector<ArchiveReport> problems;
    // The common archive is judged by the opening the program uses, not read a second time.
    ArchiveReport common = checkArchive(kCommonArchiveName, context_.commonArchive());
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
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                toQString(notice), QMessageBox::Ok, mainWindow_.get());
    box->setTextFormat(Qt::PlainText);
    box->setAccessibleName(loadText(StringId::ArchiveWarningName));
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
    const QString message =
        loadText(StringId::QuestionWithSettingsFile)
            .arg(loadText(question), QDir::toNativeSeparators(AppSettings::fileName()));
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), message,
                    QMessageBox::Yes | QMessageBox::No, mainWindow_.get());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes) {
        uninstallPending_ = !uninstallPending_;
    }
}

std::unique_ptr<QFileDialog> AppController::createFileDialog(const QString& path, bool openDialog,
                                                             QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, loadText(StringId::ExportPromptTitle));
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
        names << toQString(filter.name);
    }
    dialog->setNameFilters(names);
    // The file type chosen last time comes first again.
    int chosen = AppSettings::readExportFileType();
    if (chosen >= static_cast<int>(filters.size())) {
        chosen = 0;
    }
    dialog->selectNameFilter(names.value(chosen));
    dialog->setDefaultSuffix(
        filters.empty()
            ? QString()
            : toQString(defaultExtension(filters[static_cast<std::size_t>(chosen)].pattern)));
    QFileDialog* raw = dialog.get();
    QObject::connect(
        raw, &QFileDialog::filterSelected, raw, [raw, filters, names](const QString& f) {
            const qsizetype index = names.indexOf(f);
            raw->setDefaultSuffix(index < 0
                                      ? QString()
                                      : toQString(defaultExtension(
                                            filters[static_cast<std::size_t>(index)].pattern)));
        });
    if (!openDialog) {
        // The quality of a JPEG, beside the file type; kept for the next export.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
            auto* label = new QLabel(loadText(StringId::ExportJpegQualityLabel), dialog.get());
            auto* quality = new QSpinBox(dialog.get());
            quality->setObjectName(QStringLiteral("jpegQuality"));
            quality->setAccessibleName(loadText(StringId::JpegQualityName));
            quality->setRange(kLowestJpegQuality, kDefaultJpegQuality);
            quality->setValue(AppSettings::readJpegQuality());
            label->setBuddy(quality);
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(quality, row, 1, Qt::AlignLeft);
        }
    }
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    return dialog;
}

bool AppController::promptFileName(std::string& path, bool openDialog) {
    return promptFileName(path, openDialog, mainWindow_.get());
}

bool AppController::promptFileName(std::string& path, bool openDialog, QWidget* parent) {
    const auto dialog = createFileDialog(toQString(path), openDialog, parent);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return false;
    }
    const qsizetype fileType = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
    if (fileType >= 0) {
        AppSettings::writeExportFileType(static_cast<int>(fileType));
    }
    if (const auto* quality = dialog->findChild<QSpinBox*>(QStringLiteral("jpegQuality"))) {
        AppSettings::writeJpegQuality(quality->value());
    }
    path = dialog->selectedFiles().constFirst().toStdString();
    return true;
}

} // namespace vekss
