// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureWalk.h"
#include "ui/app/CommandTarget.h"

#include <QImage>
#include <QObject>

#include <memory>
#include <string>

class QMimeData;
class QPrinter;
class QTimer;

namespace vekss {

class AppContext;
class DibCanvas;
class EditorView;
class RanchData;

// The program's one document: opens captures through the capture browser, exports the
// edited picture as the view shows it, and carries the ranch data of the photo that was
// opened. window is the parent of its dialogs and carries its title.
class PictureDocument : public QObject, public CommandTarget {
    Q_OBJECT

public:
    PictureDocument(AppContext& context, EditorView& view, QWidget* window);
    ~PictureDocument() override;

    // Runs the capture browser in path's folder and takes the picture the user picks. False
    // when the user cancelled; nothing changes then.
    bool onOpenDocument(const std::string& path);
    // Exports the picture; with no name the user is asked for one. replace: the document
    // takes the written file's name.
    bool doSave(const std::string& name, bool replace);
    // Writes the export picture to name, in the format its extension names.
    bool onSaveDocument(const std::string& name);

    // The picture that export writes, as the window shows it now: framed in photo-frame
    // mode, else whole with the corner mark. None without a capture.
    std::unique_ptr<DibCanvas> composeExportPicture() const;
    // The same picture as an image of its own; null without a capture.
    QImage exportImage() const;
    // Puts the export picture on the clipboard (PNG and the toolkit's own image).
    void copyPicture();
    // The file another program is handed for the picture: the capture's own file while the
    // picture is that one file unedited, else the export picture written as a PNG into the
    // program's private temporary folder. Empty without a capture or when it cannot be written.
    QString offeredFile();
    // Puts that file on the clipboard as a file manager copies one.
    void copyAsFile();
    // What a drag of the picture out of the window carries: the export picture (as コピー
    // puts it on the clipboard) and the offered file. Null without a capture.
    QMimeData* pictureDragData();
    // Drags the picture out of source to another program.
    void dragPicture(QWidget* source);
    // The print dialog, then the export picture printed on one page.
    void print();
    // The print preview of the same page, from which it can be printed too.
    void printPreview();
    // Prints the export picture with printer as it is set up; false without a capture or
    // when the printer failed.
    bool printTo(QPrinter& printer);

    // Opens the line step places from the current one in the folder's list order (+1 the next,
    // -1 the previous), as if it were chosen in the browser; asks first when the picture has
    // edits. False when there is no such line, the user kept the picture, or it did not open.
    bool openNeighbour(int step);
    // Whether there is a line step places away to open.
    bool canOpenNeighbour(int step) const;
    // Edits that leaving the picture would lose: a step undo can take back, or a photo frame.
    bool hasEdits() const;
    // The current folder's lines and where the open capture stands among them.
    const CaptureWalk& walk() const { return walk_; }

    const std::string& pathName() const { return pathName_; }
    // Sets the path name and, as a file's name does, the title from its last part.
    void setPathName(const std::string& pathName);
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    bool isModified() const { return modified_; }
    void setModifiedFlag(bool modified) { modified_ = modified; }
    const RanchData* ranchData() const { return ranchData_.get(); }
    RanchData* ranchData() { return ranchData_.get(); }

    // The profile command applies: a photo capture is open.
    bool canExportProfile() const;
    // The profile sheet's proposed file: the path name followed by "_Profile.png".
    std::string profileOutputPath() const;
    // Shows the profile export dialog for the photo's ranch; nothing without a photo.
    void exportProfile();

Q_SIGNALS:
    // A picture was opened into the working image.
    void opened();
    // The lines of the open capture's folder came in: stepping may have become possible.
    void walkChanged();

private:
    // How long the status bar says what was done.
    static constexpr int kDoneMessageMs = 5000;
    // Says in the window's status bar, for a few seconds, what a command did.
    void tellDone(const QString& text);
    void bindCommands();
    void save();
    void showCaption();
    // Takes a composed picture and its line's entry and record into a fresh working image.
    void takePicture(const DibCanvas& picture, const CaptureListEntry& entry,
                     const CaptureRecord& record, const std::string& folder,
                     const std::vector<CaptureListEntry>& entries);
    // The offered file for the export picture already composed.
    QString offeredFile(const DibCanvas& exportPicture);
    // Walks the folder of the capture just opened from browser.
    void walkFolderOf(const class CaptureBrowserDialog& browser);
    bool openLine(int line);
    // Takes what the folder's search found; the timer stops once it ended.
    void collectWalk();

    AppContext& context_;
    EditorView& view_;
    QWidget* window_;
    std::unique_ptr<RanchData> ranchData_;
    std::string pathName_;
    std::string title_;
    bool modified_ = false;
    CaptureWalk walk_;
    QTimer* walkTimer_ = nullptr;
    // The capture file the picture was opened from when its line is that one file.
    std::string ownFile_;
};

} // namespace vekss
