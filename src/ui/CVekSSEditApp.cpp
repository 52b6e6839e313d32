/*
 * Runs the program from start-up to exit and holds what the windows share. Start-up reads the last
 * folder and opens the common archive before the main window is built; exit tears the window down
 * first, then the working image, and then writes or removes the settings. Windows reach this
 * object through a static instance pointer and register themselves in its public pointers, which
 * are therefore tested before use. The image accessors all go through the one working image and
 * give null while there is none.
 */
#include "CVekSSEditApp.h"

#include "AppSettings.h"
#include "CMainFrame.h"
#include "CVekSSEditView.h"
#include "CommandTable.h"
#include "DlgAbout.h"
#include "archive/ArchiveHealth.h"
#include "core/CaptureImage.h"
#include "document/WorkingImage.h"
#include "res/Strings.h"
#include "view/ExportFilter.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>

// The pictures are compiled into the static UI library, whose resources must be registered
// by name; Q_INIT_RESOURCE cannot be used inside a namespace.
static void registerResources() {
    Q_INIT_RESOURCE(vekssedit);
}

namespace vekss {

CVekSSEditApp* CVekSSEditApp::instance_ = nullptr;

namespace {

QString text(int id) {
    return QString::fromStdString(std::string(loadString(id)));
}

} // namespace

CVekSSEditApp::CVekSSEditApp() {
    registerResources();
    instance_ = this;
    bindCommands();
}

CVekSSEditApp::~CVekSSEditApp() {
    // The window goes while instance_ is still set, because the editor view's destructor looks the
    // application up to clear editorView.
    mainFrameOwner_.reset();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void CVekSSEditApp::loadQtTranslation() {
    // The program's own texts are Japanese already; Qt's standard buttons and file dialogs
    // follow with Qt's own translation.
    if (qtTranslator_.load(QStringLiteral("qtbase_ja"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Qt keeps a pointer to the translator and does not own it, which is why it is a member
        // and not a local. When the load fails nothing is installed and Qt's texts stay
        // untranslated.
        QCoreApplication::installTranslator(&qtTranslator_);
    }
}

bool CVekSSEditApp::initInstance(const QStringList& arguments) {
    loadQtTranslation();
    QApplication::setApplicationName(text(StringId::ApplicationName));
    QApplication::setApplicationDisplayName(QStringLiteral("ピルモツール"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vekssedit/app.png")));

    lastFolder.clear();
    // A missing archive is not an error: what is drawn from it is simply absent.
    commonArchive_.open("Common.dlz");
    lastFolder = AppSettings::readLastFolder().toStdString();

    // The archive and lastFolder are ready by now, so anything built with the window can already
    // read them.
    mainFrameOwner_ = std::make_unique<CMainFrame>();
    mainFrameOwner_->show();
    noticeArchiveProblems();

    // A file named on the command line starts the open flow at it, as a dropped file does.
    if (arguments.size() > 1) {
        // A relative name is resolved against the current directory: with arguments {program,
        // "a.dat"} started in /data, the flow gets /data/a.dat. This comes after the window is
        // built because openCapture does nothing while editorView is null.
        openCapture(QFileInfo(arguments.at(1)).absoluteFilePath().toStdString());
    }
    return true;
}

int CVekSSEditApp::exitInstance(int exitCode) {
    // The window is destroyed before the image it draws from, so no view is left when
    // workingImage_ goes.
    mainFrameOwner_.reset();
    workingImage_.reset();
    if (uninstallPending_) {
        // The last folder is not written in this branch, since a write after the removal would
        // create the file again.
        AppSettings::removeAll();
    } else {
        AppSettings::writeLastFolder(QString::fromStdString(lastFolder));
    }
    return exitCode;
}

void CVekSSEditApp::newWorkingImage(int width, int height) {
    // The assignment destroys the previous working image, so a pointer got earlier from
    // workingImage() must not be kept across this call.
    workingImage_ = std::make_unique<WorkingImage>();
    workingImage_->create(width, height);
}

void CVekSSEditApp::setCaptureRecord(const CaptureRecord& record) {
    // Without a working image the record is dropped silently.
    if (workingImage_ != nullptr) {
        workingImage_->setRecord(record);
    }
}

const CaptureRecord* CVekSSEditApp::captureRecord() const {
    return workingImage_ != nullptr ? workingImage_->recordIfCapture() : nullptr;
}

DibCanvas* CVekSSEditApp::currentCanvas() const {
    return workingImage_ != nullptr ? workingImage_->currentCanvas() : nullptr;
}

const CaptureImage* CVekSSEditApp::currentImage() const {
    return workingImage_ != nullptr ? workingImage_->currentImage() : nullptr;
}

bool CVekSSEditApp::hasCapture() const {
    const CaptureImage* image = currentImage();
    // An image alone is not enough, because a picture without a record does not count as a
    // capture. Export, SaveAs and the view's zoom commands take their enabled state from this.
    return image != nullptr && image->record() != nullptr;
}

void CVekSSEditApp::openCapture(const std::string& path) {
    // The same two conditions enable the Open command, so menu and behaviour agree. Calls from
    // elsewhere, such as the start-up argument, are ignored quietly when one is missing.
    if (openFlow_ && editorView != nullptr) {
        openFlow_(path);
    }
}

void CVekSSEditApp::bindCommands() {
    bindCommand(Cmd::About, [this] {
        DlgAbout about(mainFrame);
        about.exec();
    });
    bindCommand(
        Cmd::Open, [this] { openCapture(lastFolder); },
        [this] {
            return CommandState{openFlow_ && editorView != nullptr, false};
        });
    // Both commands are bound with an empty action, so what this object supplies for them is their
    // state.
    const auto exportState = [this] { return CommandState{hasCapture(), false}; };
    bindCommand(Cmd::Export, {}, exportState);
    bindCommand(Cmd::SaveAs, {}, exportState);
    bindCommand(
        Cmd::UninstallPrep, [this] { askUninstallPreparation(); },
        [this] {
            // The command stays enabled while the preparation is pending and shows a check mark,
            // so that choosing it again can cancel.
            return CommandState{true, uninstallPending_};
        });
}

// The program runs on without what a missing or damaged archive holds, but says so once, in a
// box that does not block the window.
void CVekSSEditApp::noticeArchiveProblems() {
    const std::string notice = archiveProblemNotice(checkDeliveredArchives());
    if (notice.empty()) {
        return;
    }
    auto* box =
        new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                        QString::fromStdString(notice), QMessageBox::Ok, mainFrameOwner_.get());
    box->setAccessibleName(QStringLiteral("アーカイブの警告"));
    // Closing the box deletes it, and the QPointer in archiveNotice_ then turns null by itself. If
    // it is still open at exit, its parent, the main window, deletes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    archiveNotice_ = box;
}

QMessageBox* CVekSSEditApp::archiveNotice() const {
    return archiveNotice_;
}

void CVekSSEditApp::askUninstallPreparation() {
    const int question = uninstallPending_ ? StringId::UninstallCancel : StringId::UninstallAsk;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text(question),
                    QMessageBox::Yes | QMessageBox::No, mainFrame);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes) {
        // Yes flips the flag whichever question was asked: from false, Yes to UninstallAsk makes
        // it true, and a later Yes to UninstallCancel makes it false again. Nothing is removed
        // here; exitInstance acts on the flag.
        uninstallPending_ = !uninstallPending_;
    }
}

std::unique_ptr<QFileDialog> CVekSSEditApp::createFileDialog(const QString& path, bool openDialog,
                                                             QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, text(StringId::ExportPromptTitle));
    dialog->setAcceptMode(openDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(openDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's own dialog, so that the default extension follows the chosen file type.
    dialog->setOption(QFileDialog::DontUseNativeDialog);

    const auto filters = parseFileTypeFilters(loadString(StringId::ExportFilter));
    QStringList names;
    for (const FileTypeFilter& filter : filters) {
        names << QString::fromStdString(filter.name);
    }
    dialog->setNameFilters(names);
    // value(0) yields an empty string for an empty list, where names[0] would be out of range; the
    // suffix below has its own test for that case.
    dialog->selectNameFilter(names.value(0));
    dialog->setDefaultSuffix(
        filters.empty() ? QString() : QString::fromStdString(defaultExtension(filters[0].pattern)));
    QFileDialog* raw = dialog.get();
    // The lambda outlives this function, so it holds copies of filters and names. It holds the raw
    // pointer because ownership leaves with the return value, and the dialog as context object
    // ends the connection when it is destroyed.
    QObject::connect(
        raw, &QFileDialog::filterSelected, raw, [raw, filters, names](const QString& f) {
            // names was filled in the order of filters, so an index in one fits the other. An
            // unknown filter gives -1 and clears the suffix.
            const qsizetype index = names.indexOf(f);
            raw->setDefaultSuffix(index < 0
                                      ? QString()
                                      : QString::fromStdString(defaultExtension(
                                            filters[static_cast<std::size_t>(index)].pattern)));
        });
    if (!path.isEmpty()) {
        // A proposed /data/out.bmp opens the dialog in /data with out.bmp filled in. An empty path
        // leaves the dialog's own starting folder.
        const QFileInfo info(path);
        dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    return dialog;
}

bool CVekSSEditApp::promptFileName(std::string& path, bool openDialog) {
    const auto dialog = createFileDialog(QString::fromStdString(path), openDialog, mainFrame);
    // On cancel path keeps the proposed name, as it is assigned only after this test.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return false;
    }
    path = dialog->selectedFiles().constFirst().toStdString();
    return true;
}

} // namespace vekss
