// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/PictureDocument.h"
#include "ui/support/ToQString.h"

#include "browser/CaptureComposer.h"
#include "document/DocumentOpen.h"
#include "document/PictureExport.h"
#include "document/WorkingImage.h"
#include "export/LineOffer.h"
#include "frames/ExportPicture.h"
#include "profile/ProfileExportModel.h"
#include "profile/RanchData.h"
#include "res/Strings.h"
#include "ui/app/AppContext.h"
#include "ui/app/AppController.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CommandTable.h"
#include "ui/edit/EditorQuestions.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/PictureMime.h"
#include "ui/edit/PrintedPicture.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/profile/ProfileExportDialog.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vekss {

namespace {

// Names one of Qt's own print dialogs for tests and screen readers; F1 in it opens the
// command's help topic.
void presentPrintDialog(QDialog& dialog, const QString& objectName, const QString& accessibleName,
                        CommandId command) {
    // Qt builds these dialogs itself, so the name, accessible name and help context are set from
    // outside, before the caller runs exec().
    dialog.setObjectName(objectName);
    dialog.setAccessibleName(accessibleName);
    dialog.setProperty("helpContext", commandHelpContext(command));
    openHelpOnF1(&dialog);
}

// The size chosen in the print dialog last, for the print and the preview alike.
PrintScale printScale() {
    // Read from the settings at each call, so a choice print() has just stored already applies to
    // the print that follows it.
    return AppSettings::readPrintFitsPage() ? PrintScale::FitPage : PrintScale::NoEnlarge;
}

// Runs show with the document's export picture and a printer set up for it (its page and
// the document's name); nothing happens without a picture.
template <typename Show> void withPrinterFor(const PictureDocument& document, Show show) {
    // The picture is composed once, before any dialog opens. It and the printer live on this stack
    // frame, so show has to finish with both before it returns; the callers here do so by running
    // modal dialogs.
    const QImage picture = document.exportImage();
    if (picture.isNull()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The orientation is set before show opens its dialog, which therefore starts from a page that
    // suits the picture.
    preparePrinter(printer, picture.size());
    printer.setDocName(toQString(document.title()));
    show(printer, picture);
}

void warn(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    toQString(message), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // messages name files
    box.exec();
}

} // namespace

// title_ is assigned directly, so the window caption stays as it is until the first setTitle() or
// setPathName(). The timer is only prepared here; walkFolderOf() starts it when it begins a
// search.
PictureDocument::PictureDocument(AppContext& context, EditorView& view, QWidget* window)
    : QObject(window), context_(context), view_(view), window_(window) {
    setObjectName(QStringLiteral("PictureDocument"));
    title_ = loadString(StringId::NewRanchTitle);
    // The folder's own search, when the browser did not finish one, is looked at this often.
    walkTimer_ = new QTimer(this);
    walkTimer_->setInterval(50);
    connect(walkTimer_, &QTimer::timeout, this, &PictureDocument::collectWalk);
    bindCommands();
}

// Defined here because the header only forward-declares RanchData, and the unique_ptr member needs
// the complete type to delete it.
PictureDocument::~PictureDocument() = default;

// Gives each command an action and a function that works out its state when asked, so the state
// follows the open capture without being pushed from here.
void PictureDocument::bindCommands() {
    // Shared by the six commands that need nothing more than an open capture.
    const auto exportState = [this] { return CommandState{context_.hasCapture(), false}; };
    bindCommand(
        CommandId::Export, [this] { save(); }, exportState);
    // The empty name makes doSave() ask for one, even when the current path could be written.
    bindCommand(
        CommandId::SaveAs, [this] { doSave({}, true); }, exportState);
    bindCommand(
        CommandId::Copy, [this] { copyPicture(); }, exportState);
    bindCommand(
        CommandId::CopyAsFile, [this] { copyAsFile(); }, exportState);
    bindCommand(
        CommandId::Print, [this] { print(); }, exportState);
    bindCommand(
        CommandId::PrintPreview, [this] { printPreview(); }, exportState);
    bindCommand(
        CommandId::NextCapture, [this] { openNeighbour(1); },
        [this] {
            return CommandState{canOpenNeighbour(1), false};
        });
    bindCommand(
        CommandId::PreviousCapture, [this] { openNeighbour(-1); },
        [this] {
            return CommandState{canOpenNeighbour(-1), false};
        });
    bindCommand(
        CommandId::Profile, [this] { exportProfile(); },
        [this] {
            return CommandState{canExportProfile(), false};
        });
}

// A record can be absent even with a capture open, so the pointer is tested before its kind is
// read. Kinds other than Photo give false.
bool PictureDocument::canExportProfile() const {
    if (!context_.hasCapture()) {
        return false;
    }
    const CaptureRecord* record = context_.captureRecord();
    return record != nullptr && record->kind == CaptureKind::Photo;
}

std::string PictureDocument::profileOutputPath() const {
    return ProfileExportModel::proposedPath(pathName_);
}

void PictureDocument::exportProfile() {
    // Checked again although the command's state uses the same test, because the method is public
    // and can be called directly.
    if (!canExportProfile()) {
        return;
    }
    ProfileExportDialog dialog(context_.commonArchive(), window_);
    dialog.setOutputPath(profileOutputPath());
    // The dialog gets a plain pointer while ranchData_ keeps ownership; the dialog is gone before
    // this method returns.
    dialog.setRanch(ranchData_.get());
    dialog.exec();
}

bool PictureDocument::onOpenDocument(const std::string& path) {
    CaptureBrowserDialog browser(context_.commonArchive(), window_);
    browser.setPictureOffers(&context_.pictureOffers());
    browser.setFolder(browserFolderOf(path));
    // Opened on the folder of the picture on the screen, the browser shows that picture's line.
    const bool sameFolder = !walk_.currentFile().empty() && browserFolderOf(path) == path &&
                            browserFolderOf(walk_.currentFile()) == path;
    // When path is itself a folder and the open capture lies in it, the open capture's file is
    // selected. In other cases path is passed on, which selects a picture that was named directly.
    browser.setFileToSelect(sameFolder ? walk_.currentFile() : path);
    if (browser.exec() != QDialog::Accepted) {
        return false;
    }
    {
        // The block ends the wait cursor before opened() is emitted, so whatever the receivers do
        // runs without it.
        WaitCursor wait;
        // Stored first because takePicture() is given context_.lastFolder() just below.
        context_.setLastFolder(browser.copyFolder());
        takePicture(browser.previewCanvas(), browser.chosenEntry(), browser.chosenRecord(),
                    context_.lastFolder(), browser.browser().entries());
        // Has to come before opened(), so that receivers who ask canOpenNeighbour() see the new
        // folder and the new current file, not the previous ones.
        walkFolderOf(browser);
    }
    Q_EMIT opened();
    return true;
}

// Shared by the browser and by stepping, so both replace the same state: the own file, the working
// image, the ranch data, the path name, the title and the modified flag. The new working image is
// made at the picture's size before openComposedPicture() receives it.
void PictureDocument::takePicture(const DibCanvas& picture, const CaptureListEntry& entry,
                                  const CaptureRecord& record, const std::string& folder,
                                  const std::vector<CaptureListEntry>& entries) {
    ownFile_ = groupOwnFile(entries, entry);
    context_.newWorkingImage(picture.width(), picture.height());
    const OpenedDocument document =
        openComposedPicture(*context_.workingImage(), picture, entry, record, folder, ranchData_);
    // Assigned directly because setPathName() would derive the title from the path, while an
    // opened capture brings a title of its own.
    pathName_ = document.pathName;
    setTitle(document.title);
    modified_ = false;
}

// Chooses the cheapest way to get the folder's lines: adopt the browser's finished results, keep
// those already held, or search. A folder whose earlier search ended with no lines is searched
// again.
void PictureDocument::walkFolderOf(const CaptureBrowserDialog& browser) {
    const CaptureBrowser& found = browser.browser();
    const std::string folder = browser.copyFolder();
    const std::string file = browser.chosenEntry().path;
    // All four conditions are needed: the browser may still be searching, may have moved to
    // another folder than the chosen file's, or may have no lines to adopt.
    if (found.state() == CaptureBrowser::State::Results && !found.isSearching() &&
        found.folder() == folder && !found.lines().empty()) {
        // The browser has just searched it: no second search.
        walk_.adopt(folder, found.entries(), found.lines());
    } else if (folder == walk_.folder() && (walk_.isSearching() || !walk_.lines().empty())) {
        // The same folder as before: its lines are known or on their way.
    } else {
        walk_.search(folder);
        walkTimer_->start();
    }
    // Set in all three cases, as the chosen file can differ even when the folder and its lines
    // stay the same.
    walk_.setCurrentFile(file);
    // Called at once and not left to the timer: after an adoption this stops a timer still running
    // from an earlier search.
    collectWalk();
}

// Runs on each timer tick and once from walkFolderOf(). Results are collected before the search
// state is looked at, so what the last stretch of a search found is announced before the timer
// stops.
void PictureDocument::collectWalk() {
    if (walk_.collect()) {
        Q_EMIT walkChanged();
    }
    if (!walk_.isSearching()) {
        walkTimer_->stop();
    }
}

bool PictureDocument::hasEdits() const {
    const WorkingImage* image = context_.workingImage();
    // The photo frame is kept in the view's model and not in the working image, so undo knows
    // nothing of it and it is tested separately. Without a working image only the frame counts.
    return (image != nullptr && image->canUndo()) || view_.model().frameState().isOn();
}

bool PictureDocument::canOpenNeighbour(int step) const {
    return context_.hasCapture() && walk_.neighbour(step) >= 0;
}

// Tries lines in the direction of step until one opens. The question about edits is put once,
// before the first try, however many lines are passed over.
bool PictureDocument::openNeighbour(int step) {
    if (!canOpenNeighbour(step)) {
        return false;
    }
    if (hasEdits() && !EditorQuestions::askLeaveEdits(window_, step > 0)) {
        return false;
    }
    // A line whose files no longer read as listed is passed over, as the browser would refuse
    // to open it.
    const int shown = walk_.currentLine();
    for (int line = walk_.neighbour(step); line >= 0; line = walk_.neighbour(step)) {
        if (openLine(line)) {
            return true;
        }
        walk_.setCurrentLine(line);
    }
    // Nothing opened, so the picture on the screen is still the old one and the walk has to point
    // at its line again.
    walk_.setCurrentLine(shown);
    warn(window_, std::string(loadString(StringId::NoNeighbourOpened)));
    return false;
}

// Composes into local objects and tests them first, so a line that does not open leaves the
// document, its working image and the walk's current line as they were. The caller must pass a
// valid index into walk_.lines().
bool PictureDocument::openLine(int line) {
    const CaptureListLine& shown = walk_.lines()[static_cast<std::size_t>(line)];
    DibCanvas picture;
    CaptureRecord record;
    composeGroup(walk_.entries(), shown.group, picture, shown.chosen, &record);
    // The test for a negative chosen also guards the index into entries() below.
    if (shown.chosen < 0 || record.kind == CaptureKind::None || picture.image() == nullptr) {
        return false;
    }
    takePicture(picture, walk_.entries()[static_cast<std::size_t>(shown.chosen)], record,
                walk_.folder(), walk_.entries());
    // Moved before opened() is emitted, so receivers see the neighbours of the new line.
    walk_.setCurrentLine(line);
    Q_EMIT opened();
    return true;
}

void PictureDocument::save() {
    // The path name has no extension, so in practice this asks for a name too.
    const QFileInfo file(toQString(pathName_));
    // The file is written without a question only if the path exists and can be written; otherwise
    // the user picks a name.
    if (pathName_.empty() || !file.exists() || !file.isWritable()) {
        doSave({}, true);
    } else {
        doSave(pathName_, true);
    }
}

// A given name is used as it stands. An empty one is filled from the path name, or from the title
// when replace is set and there is no path name, and is then put to the user.
bool PictureDocument::doSave(const std::string& name, bool replace) {
    std::string target = name;
    if (target.empty()) {
        target = pathName_;
        if (target.empty() && replace) {
            target = proposedExportName(pathName_, title_);
        }
        // The name is proposed in the folder the last export went to.
        const QString lastFolder = AppSettings::readExportFolder();
        // The remembered folder may have been removed since, hence the isDir() test. With /b as
        // that folder, /a/cat.png is proposed as /b/cat.png: only the last part of the target is
        // kept.
        if (!target.empty() && !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) {
            target =
                QDir(lastFolder).filePath(QFileInfo(toQString(target)).fileName()).toStdString();
        }
        if (!AppController::promptFileName(target, false, window_)) {
            return false;
        }
    }
    const bool written = onSaveDocument(target);
    // The writers replace the target only once everything is written: a failure leaves no
    // partial file behind and keeps any file that was there.
    if (written && replace) {
        // Done only after a successful write, so a failed export leaves the document's name and
        // caption alone.
        setPathName(pathNameAfterExport(target));
    }
    if (written) {
        const QFileInfo file(toQString(target));
        // Stored as an absolute path, so it does not depend on the working directory of a later
        // run.
        AppSettings::writeExportFolder(file.absolutePath());
        tellDone(loadText(StringId::Exported).arg(file.fileName()));
    }
    return written;
}

bool PictureDocument::onSaveDocument(const std::string& name) {
    QWidget* parent = window_;
    // The name is checked before the picture is composed, so a refused name costs no work and
    // touches no file.
    if (const Failure refused = checkExportName(name); !refused.ok()) {
        warn(parent, refused.message);
        return false;
    }
    Failure failure;
    {
        // The block ends the wait cursor before a failure message can open.
        WaitCursor wait;
        const std::unique_ptr<DibCanvas> picture = composeExportPicture();
        if (picture == nullptr) {
            return false;
        }
        failure = exportPicture(name, *picture, AppSettings::readJpegQuality());
    }
    if (!failure.ok()) {
        // Said plainly: a silent failure would look like a finished export.
        warn(parent, failure.message);
    }
    return failure.ok();
}

std::unique_ptr<DibCanvas> PictureDocument::composeExportPicture() const {
    // The vekss:: prefix is needed: inside the class the plain name finds this member, which takes
    // no arguments.
    return vekss::composeExportPicture(context_.currentCanvas(), context_.captureRecord(),
                                       view_.model().frameState(), &context_.commonArchive());
}

QImage PictureDocument::exportImage() const {
    const std::unique_ptr<DibCanvas> picture = composeExportPicture();
    return picture != nullptr ? imageOfCanvas(*picture) : QImage();
}

void PictureDocument::tellDone(const QString& text) {
    // The cast gives null when the window is not a QMainWindow, and the message is then dropped.
    if (auto* window = qobject_cast<QMainWindow*>(window_)) {
        window->statusBar()->showMessage(text, kDoneMessageMs);
    }
}

void PictureDocument::copyPicture() {
    const QImage picture = exportImage();
    if (picture.isNull()) {
        return;
    }
    // Offered as PNG by name too: chat programs and browsers paste that one.
    QApplication::clipboard()->setMimeData(pictureMimeData(picture));
    tellDone(loadText(StringId::Copied).arg(picture.width()).arg(picture.height()));
}

QString PictureDocument::offeredFile(const DibCanvas& exportPicture) {
    // With an undoable step or a photo frame the picture no longer matches the file it came from,
    // so a new file is written instead.
    if (!ownFile_.empty() && !hasEdits()) {
        return toQString(ownFile_);
    }
    std::string written;
    if (const Failure failure = context_.pictureOffers().write(exportPicture, pathName_, written);
        !failure.ok()) {
        warn(window_, failure.text());
    }
    return toQString(written);
}

QString PictureDocument::offeredFile() {
    // Composed even when the capture's own file will be offered, because a null result is how a
    // missing capture is noticed.
    const std::unique_ptr<DibCanvas> picture = composeExportPicture();
    return picture != nullptr ? offeredFile(*picture) : QString();
}

void PictureDocument::copyAsFile() {
    const QString file = offeredFile();
    if (file.isEmpty()) {
        return;
    }
    auto* data = new QMimeData;
    addFileToMime(*data, file);
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

// Composes once and uses the same canvas for the image and the file. If the file cannot be
// written, addFileToMime() adds nothing for the empty path and the drag still carries the image.
// The caller owns the result.
QMimeData* PictureDocument::pictureDragData() {
    const std::unique_ptr<DibCanvas> picture = composeExportPicture();
    if (picture == nullptr) {
        return nullptr;
    }
    QMimeData* data = pictureMimeData(imageOfCanvas(*picture));
    addFileToMime(*data, offeredFile(*picture));
    return data;
}

void PictureDocument::dragPicture(QWidget* source) {
    QMimeData* data = pictureDragData();
    if (data == nullptr) {
        return;
    }
    dragOut(source, data);
}

// Shows no dialog: the page comes from printer as given and the size from the stored setting.
bool PictureDocument::printTo(QPrinter& printer) {
    const QImage picture = exportImage();
    if (picture.isNull()) {
        return false;
    }
    WaitCursor wait;
    return printPicture(printer, picture, printScale());
}

void PictureDocument::print() {
    withPrinterFor(*this, [this](QPrinter& printer, const QImage& picture) {
        // The last PDF file is proposed again for a print to a file.
        const QString lastFile = AppSettings::readPrintFile();
        if (!lastFile.isEmpty()) {
            printer.setOutputFileName(lastFile);
        }
        QPrintDialog dialog(&printer, window_);
        presentPrintDialog(dialog, QStringLiteral("printDialog"), loadText(StringId::PrintTitle),
                           CommandId::Print);
        // How large the picture prints, on a tab of its own; the last choice comes back.
        auto* sizeTab = new QWidget;
        sizeTab->setWindowTitle(loadText(StringId::PrintSizeTab));
        sizeTab->setObjectName(QStringLiteral("printSize"));
        auto* fit = new QRadioButton(loadText(StringId::PrintFitPage), sizeTab);
        fit->setObjectName(QStringLiteral("printFitPage"));
        fit->setAccessibleName(loadText(StringId::PrintFitPageName));
        auto* natural = new QRadioButton(loadText(StringId::PrintNoEnlarge), sizeTab);
        natural->setObjectName(QStringLiteral("printNoEnlarge"));
        natural->setAccessibleName(loadText(StringId::PrintNoEnlargeName));
        auto* sizeLayout = new QVBoxLayout(sizeTab);
        sizeLayout->addWidget(fit);
        sizeLayout->addWidget(natural);
        sizeLayout->addStretch(1);
        (AppSettings::readPrintFitsPage() ? fit : natural)->setChecked(true);
        dialog.setOptionTabs({sizeTab});
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        // Must be stored before the print below, since printScale() reads the setting and not the
        // button. A cancelled dialog has returned by now and stores nothing.
        AppSettings::writePrintFitsPage(fit->isChecked());
        // Only a PDF file name is remembered; a print to a real printer leaves the last one in
        // place.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            AppSettings::writePrintFile(printer.outputFileName());
        }
        bool printed = false;
        {
            WaitCursor wait;
            printed = printPicture(printer, picture, printScale());
        }
        if (!printed) {
            warn(window_, std::string(loadString(StringId::PrintFailed)));
        }
    });
}

void PictureDocument::printPreview() {
    withPrinterFor(*this, [this](QPrinter& printer, const QImage& picture) {
        QPrintPreviewDialog preview(&printer, window_);
        presentPrintDialog(preview, QStringLiteral("printPreview"),
                           loadText(StringId::PrintPreviewTitle), CommandId::PrintPreview);
        // Large enough to see the photo on its page at once.
        preview.resize(900, 700);
        // The preview can ask for its page repeatedly, for instance after a change of orientation,
        // and each time the page is drawn anew. Capturing picture by reference works because
        // exec() returns before withPrinterFor() lets go of it.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [&picture](QPrinter* target) { printPicture(*target, picture, printScale()); });
        preview.exec();
    });
}

// Also replaces the title and, through setTitle(), the window caption.
void PictureDocument::setPathName(const std::string& pathName) {
    pathName_ = pathName;
    setTitle(fileTitleOf(pathName));
}

void PictureDocument::setTitle(const std::string& title) {
    title_ = title;
    showCaption();
}

void PictureDocument::showCaption() {
    if (window_ != nullptr) {
        // Both values go into a single arg() call, so a title that itself contains %1 or %2 is not
        // filled in a second time.
        window_->setWindowTitle(
            loadText(StringId::WindowTitle)
                .arg(toQString(title_), QApplication::applicationDisplayName()));
    }
}

} // namespace vekss
