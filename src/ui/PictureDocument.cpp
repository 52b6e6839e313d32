/*
 * Takes a picture from the capture browser into the shared working image and writes the edited
 * result to a file. Opening starts from the open flow registered with AppController, runs the
 * browser, fills the working image and sets the path name and title. Saving goes through doSave(),
 * which settles the file name, and then onSaveDocument(), which composes the picture with its
 * frame and writes it. AppController holds the image that the view shares, so the methods look it
 * up when they run and give up when it is absent.
 */
#include "PictureDocument.h"

#include "AppController.h"
#include "CaptureBrowserDialog.h"
#include "CommandTable.h"
#include "EditorView.h"
#include "MainWindow.h"
#include "ProfileExportDialog.h"
#include "document/DocumentOpen.h"
#include "document/PictureExport.h"
#include "document/WorkingImage.h"
#include "frames/ExportPicture.h"
#include "profile/ProfileExportModel.h"
#include "profile/RanchData.h"
#include "res/Strings.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace vekss {

namespace {

// The wait cursor for as long as the object lives.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so the push here and the pop in the destructor must
    // pair up. Copying is deleted for that reason, and an early return still restores the cursor.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void warn(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QString::fromStdString(message), QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

PictureDocument::PictureDocument(MainWindow* frame) : QObject(frame), frame_(frame) {
    setObjectName(QStringLiteral("PictureDocument"));
    title_ = "新規ピルモ牧場";
    bindCommands();
    if (AppController* app = AppController::instance()) {
        // The stored function captures this, so the destructor replaces it with an empty one
        // before the document is gone.
        app->setOpenFlow([this](const std::string& path) { onOpenDocument(path); });
    }
}

PictureDocument::~PictureDocument() {
    if (AppController* app = AppController::instance()) {
        app->setOpenFlow({});
    }
}

void PictureDocument::bindCommands() {
    // Export and SaveAs share this state: both need a capture and show no check mark.
    const auto exportState = [] {
        const AppController* app = AppController::instance();
        return CommandState{app != nullptr && app->hasCapture(), false};
    };
    bindCommand(
        Cmd::Export, [this] { save(); }, exportState);
    bindCommand(
        Cmd::SaveAs, [this] { doSave({}, true); }, exportState);
    bindCommand(
        Cmd::Profile, [this] { exportProfile(); },
        [this] {
            return CommandState{canExportProfile(), false};
        });
}

bool PictureDocument::canExportProfile() const {
    const AppController* app = AppController::instance();
    if (app == nullptr || !app->hasCapture()) {
        return false;
    }
    const CaptureRecord* record = app->captureRecord();
    return record != nullptr && record->kind == CaptureKind::Photo;
}

std::string PictureDocument::profileOutputPath() const {
    return ProfileExportModel::proposedPath(pathName_);
}

void PictureDocument::exportProfile() {
    // Checked again here because the method is public and can be called without going through the
    // command's state.
    if (!canExportProfile()) {
        return;
    }
    ProfileExportDialog dialog(frame_);
    dialog.setOutputPath(profileOutputPath());
    // The dialog gets a bare pointer. ranchData_ keeps the ownership and stays in place while the
    // modal dialog runs.
    dialog.setRanch(ranchData_.get());
    dialog.exec();
}

bool PictureDocument::onOpenDocument(const std::string& path) {
    AppController* app = AppController::instance();
    if (app == nullptr || app->mainFrame == nullptr || app->editorView == nullptr) {
        return false;
    }
    CaptureBrowserDialog browser(app->mainFrame);
    browser.setFolder(browserFolderOf(path));
    browser.setFileToSelect(path);
    if (browser.exec() != QDialog::Accepted) {
        return false;
    }
    // Both references point into the browser, which lives to the end of this function; they must
    // not be kept beyond it.
    const DibCanvas& picture = browser.previewCanvas();
    const CaptureListEntry& entry = browser.chosenEntry();
    {
        WaitCursor wait;
        app->lastFolder = browser.copyFolder();
        app->newWorkingImage(picture.width(), picture.height());
        // Needs the working image created just above, in the size of the chosen picture.
        // ranchData_ is passed along so that it can be set for the new capture.
        const OpenedDocument opened =
            openComposedPicture(*app->workingImage(), picture, entry, browser.chosenRecord(),
                                app->lastFolder, ranchData_);
        pathName_ = opened.pathName;
        setTitle(opened.title);
        app->editorView->onDocumentUpdate();
        // Cleared after the view's update, so the freshly opened picture counts as unmodified
        // whatever the update did.
        modified_ = false;
    }
    if (app->mainFrame != nullptr) {
        app->mainFrame->updateCommandStates();
    }
    return true;
}

void PictureDocument::save() {
    // The path name has no extension, so in practice this asks for a name too.
    const QFileInfo file(QString::fromStdString(pathName_));
    // A file that is gone or read-only also leads to the name prompt, which the empty name asks
    // doSave() for.
    if (pathName_.empty() || !file.exists() || !file.isWritable()) {
        doSave({}, true);
    } else {
        doSave(pathName_, true);
    }
}

bool PictureDocument::doSave(const std::string& name, bool replace) {
    std::string target = name;
    // A given name is used without a prompt. Otherwise the prompt starts from the path name, or
    // from a proposed name when that is empty and replace is set. A cancelled prompt returns
    // before anything is written.
    if (target.empty()) {
        target = pathName_;
        if (target.empty() && replace) {
            target = proposedExportName(pathName_, title_);
        }
        AppController* app = AppController::instance();
        if (app == nullptr || !app->promptFileName(target, false)) {
            return false;
        }
    }
    const bool written = onSaveDocument(target);
    // The writers replace the target only once everything is written: a failure leaves no
    // partial file behind and keeps any file that was there.
    if (written && replace) {
        setPathName(pathNameAfterExport(target));
    }
    return written;
}

bool PictureDocument::onSaveDocument(const std::string& name) {
    QWidget* parent = frame_;
    // Checked before the picture is composed, so a name with an unsuitable extension costs no work
    // and gets its message at once.
    if (exportFormatOf(name) == ExportFormat::None) {
        warn(parent, refusedExportMessage(name));
        return false;
    }
    const AppController* app = AppController::instance();
    if (app == nullptr || frame_ == nullptr || frame_->view() == nullptr) {
        return false;
    }
    ExportResult result;
    {
        // The block ends the wait cursor before a warning box can open below.
        WaitCursor wait;
        const std::unique_ptr<DibCanvas> picture =
            composeExportPicture(app->currentCanvas(), app->captureRecord(),
                                 frame_->view()->model().frameState, &app->commonArchive());
        if (picture == nullptr) {
            return false;
        }
        result = exportPicture(name, *picture);
    }
    if (!result.written) {
        // Said plainly: a silent failure would look like a finished export.
        warn(parent, result.message);
    }
    return result.written;
}

void PictureDocument::setPathName(const std::string& pathName) {
    pathName_ = pathName;
    setTitle(fileTitleOf(pathName));
}

void PictureDocument::setTitle(const std::string& title) {
    title_ = title;
    showCaption();
}

void PictureDocument::showCaption() {
    if (frame_ != nullptr) {
        frame_->setWindowTitle(QString::fromStdString(title_) + QStringLiteral(" - ") +
                               QApplication::applicationDisplayName());
    }
}

} // namespace vekss
