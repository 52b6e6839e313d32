#pragma once

#include "CommandTarget.h"
#include "archive/ResourceArchive.h"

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

class CMainFrame;
class CVekSSEditView;
class CaptureImage;
class DibCanvas;
class DlgMainFrame;
class WorkingImage;
struct CaptureRecord;

// The application object: start-up and shutdown, the one setting, the working image and the
// common archive, and the commands that belong to no window. One exists per process.
class CVekSSEditApp : public QObject, public CommandTarget {
    Q_OBJECT

public:
    // Opens the capture browser for a path (the document's open flow).
    using OpenFlow = std::function<void(const std::string& path)>;

    CVekSSEditApp();
    ~CVekSSEditApp() override;

    static CVekSSEditApp* instance() { return instance_; }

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

    CMainFrame* mainFrame = nullptr;
    CVekSSEditView* editorView = nullptr;
    DlgMainFrame* zoomBar = nullptr;

    void setOpenFlow(OpenFlow flow) { openFlow_ = std::move(flow); }
    // Starts the open flow at path (the Open command, a dropped file, a file argument).
    void openCapture(const std::string& path);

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

    static CVekSSEditApp* instance_;
    std::unique_ptr<WorkingImage> workingImage_;
    ResourceArchive commonArchive_;
    std::unique_ptr<CMainFrame> mainFrameOwner_;
    QTranslator qtTranslator_;
    OpenFlow openFlow_;
    QPointer<QMessageBox> archiveNotice_;
    bool uninstallPending_ = false;
};

} // namespace vekss
