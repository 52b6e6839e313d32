// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"
#include "archive/ResourceArchive.h"
#include "history/PhotoFolderCheck.h"

#include <QCursor>
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>
#include <string>

class QMessageBox;

namespace vekss {

class MainWindow;
class EditorView;
class CaptureImage;
class DibCanvas;
class ZoomBar;
class WorkingImage;
struct CaptureRecord;

// The application object: start-up and shutdown, the one setting, the working image and the
// common archive, and the commands that belong to no window. One exists per process.
class AppController : public QObject, public CommandTarget {
    Q_OBJECT

public:
    // Opens the capture browser for a path (the document's open flow).
    using OpenFlow = std::function<void(const std::string& path)>;

    AppController();
    ~AppController() override;

    static AppController* instance() { return instance_; }
    // Before the QApplication exists: the dates that Qt's file dialogs format through the
    // system's locale come out Japanese, like the rest of the window. A forced LC_ALL wins.
    static void useJapaneseDates();

    // Settings, archive, main window; arguments are the process's (program name first).
    bool initInstance(const QStringList& arguments);
    // Deletes the working image and writes the setting, or removes every setting when the
    // uninstall preparation is pending. Returns exitCode.
    int exitInstance(int exitCode);

    void newWorkingImage(int width, int height);
    void setCaptureRecord(const CaptureRecord& record);
    const CaptureRecord* captureRecord() const;
    DibCanvas* currentCanvas() const;
    const CaptureImage* currentImage() const;
    bool hasCapture() const;
    WorkingImage* workingImage() const { return workingImage_.get(); }

    const ResourceArchive& commonArchive() const { return commonArchive_; }
    // The start-up notice about missing or damaged archives; null when all were fine or
    // once the user closed it.
    QMessageBox* archiveNotice() const;
    QCursor editCursor() const { return QCursor(Qt::OpenHandCursor); }
    std::string lastFolder;
    bool uninstallPending() const { return uninstallPending_; }

    MainWindow* mainFrame = nullptr;
    EditorView* editorView = nullptr;
    ZoomBar* zoomBar = nullptr;

    void setOpenFlow(OpenFlow flow) { openFlow_ = std::move(flow); }
    // Starts the open flow at path (the Open command).
    void openCapture(const std::string& path);
    // Starts the open flow at a file or folder the user named (a dropped file, a file
    // argument): a folder is searched itself; a file that does not exist is reported and
    // the browser starts in the nearest folder that does.
    void openNamedFile(const std::string& path);

    // The export file prompt. path holds the proposed name and receives the chosen one;
    // true when the user confirmed.
    bool promptFileName(std::string& path, bool openDialog);
    // The dialog promptFileName shows, for the export flow and its tests.
    static std::unique_ptr<QFileDialog> createFileDialog(const QString& path, bool openDialog,
                                                         QWidget* parent);

private:
    void bindCommands();
    void askUninstallPreparation();
    void loadQtTranslation();
    void noticeArchiveProblems();
    // Sets the view and the zoom bar to a saved zoom percent.
    void restoreZoom(int percent);
    void showRanchHistory();

    static AppController* instance_;
    std::unique_ptr<WorkingImage> workingImage_;
    ResourceArchive commonArchive_;
    std::unique_ptr<MainWindow> mainFrameOwner_;
    QTranslator qtTranslator_;
    OpenFlow openFlow_;
    QPointer<QMessageBox> archiveNotice_;
    bool uninstallPending_ = false;
    PhotoFolderCheck photoFolderCheck_;
};

} // namespace vekss
