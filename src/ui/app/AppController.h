// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/PhotoFolderCheck.h"
#include "ui/app/AppContext.h"
#include "ui/app/CommandTarget.h"

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <string>

class QMessageBox;

namespace vekss {

class MainWindow;

// The application object: start-up and shutdown, the settings, the context the windows share
// (working image, common archive, last folder), the main window, and the commands that
// belong to no window.
class AppController : public QObject, public CommandTarget {
    Q_OBJECT

public:
    AppController();
    ~AppController() override;

    // Before the QApplication exists: the dates that Qt's file dialogs format through the
    // system's locale come out Japanese, like the rest of the window. A forced LC_ALL wins.
    static void useJapaneseDates();

    // Settings, archive, main window; arguments are the process's (program name first).
    bool initInstance(const QStringList& arguments);
    // Deletes the working image and writes the setting, or removes every setting when the
    // uninstall preparation is pending. Returns exitCode.
    int exitInstance(int exitCode);

    AppContext& context() { return context_; }
    const AppContext& context() const { return context_; }
    // The main window, from initInstance until exitInstance.
    MainWindow* mainWindow() const { return mainWindow_.get(); }

    // The start-up notice about missing or damaged archives; null when all were fine or
    // once the user closed it.
    QMessageBox* archiveNotice() const;
    bool uninstallPending() const { return uninstallPending_; }

    // Starts the open flow at path (the Open command).
    void openCapture(const std::string& path);
    // Starts the open flow at a file or folder the user named (a dropped file, a file
    // argument): a folder is searched itself; a file that does not exist is reported and
    // the browser starts in the nearest folder that does.
    void openNamedFile(const std::string& path);
    // A folder of the recent list: the browser opens there, or for a folder that is gone the
    // user is told and may take it out of the list.
    void openRecentFolder(const QString& folder);

    // The export file prompt. path holds the proposed name and receives the chosen one;
    // true when the user confirmed.
    static bool promptFileName(std::string& path, bool openDialog, QWidget* parent);
    // The same over the main window.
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

    AppContext context_;
    std::unique_ptr<MainWindow> mainWindow_;
    QTranslator qtTranslator_;
    QPointer<QMessageBox> archiveNotice_;
    bool uninstallPending_ = false;
    PhotoFolderCheck photoFolderCheck_;
};

} // namespace vekss
