// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureBrowser.h"
#include "browser/FolderChangeDebounce.h"
#include "ui/support/CaptureSearchTimer.h"

#include <QDialog>
#include <QElapsedTimer>

#include <string>

class QCheckBox;
class QFileSystemWatcher;
class QLabel;
class QMimeData;
class QLineEdit;
class QPushButton;

namespace vekss {

class CaptureListView;
class PictureOffers;
class MascotButton;
class PreviewPane;
class RecentFolderBox;
class ResourceArchive;

// "撮影データを開く": picks a folder, searches it on a worker thread while the mascot walks,
// lists one line per picture and previews the selected one. The open flow takes the
// composed picture, the chosen entry and the folder after OK.
class CaptureBrowserDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTimerPeriodMs = CaptureSearchTimer::kPeriodMs;
    // The size it first opens at; after that, the size it was left at.
    static constexpr QSize kDefaultSize{800, 480};

    // common: the archive the mascot's artwork comes from.
    explicit CaptureBrowserDialog(const ResourceArchive& common, QWidget* parent = nullptr);
    ~CaptureBrowserDialog() override;

    // The folder searched when the dialog shows.
    void setFolder(const std::string& folder);
    // Lines dragged out are handed to other programs: the picture as exporting the line would
    // write it, and a file (the capture's own, else a PNG written into offers).
    void setPictureOffers(PictureOffers* offers);
    // What a drag of the line carries; null when the line cannot be opened.
    QMimeData* lineDragData(int line);
    // A file whose line is selected, with its preview, when the first search lists it.
    void setFileToSelect(const std::string& path) { fileToSelect_ = path; }

    DibCanvas& previewCanvas() { return browser_.previewCanvas(); }
    const CaptureListEntry& chosenEntry() const { return browser_.chosen(); }
    const CaptureRecord& chosenRecord() const { return browser_.chosenRecord(); }
    // The folder the user ended in.
    std::string copyFolder() const { return browser_.folder(); }
    const CaptureBrowser& browser() const { return browser_; }

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void initialise();
    void folderChanged(const QString& text);
    // The folder field was left (again: Enter was pressed in it).
    void folderTyped(bool again);
    void timerTick(const CaptureBrowser::TickResult& result);
    void selectionChanged();
    void browseFolder();
    // Makes the list show the browser's lines: lines that came in are inserted in their
    // places, and a list that changed otherwise keeps its selected line and scroll position.
    void showLines();
    // After a search: the count of unreadable files, and the folder watched for changes.
    void searchEnded(const CaptureBrowser::TickResult& result);
    void watchFolder();
    void selectStartFile();
    void centreOverParent();
    // Keeps the dialog's size and the list's mode for the next time it opens.
    void rememberLook();

    const ResourceArchive& common_;
    PictureOffers* offers_ = nullptr;
    CaptureBrowser browser_;
    std::string initialFolder_;
    std::string fileToSelect_;
    bool initialised_ = false;
    RecentFolderBox* folderBox_ = nullptr;
    QLineEdit* folderEdit_ = nullptr; // the box's text field
    QPushButton* browseButton_ = nullptr;
    CaptureListView* list_ = nullptr;
    QCheckBox* gridToggle_ = nullptr;
    PreviewPane* preview_ = nullptr;
    MascotButton* mascotButton_ = nullptr;
    QLineEdit* status_ = nullptr;
    QLabel* unreadable_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    FolderChangeDebounce debounce_;
    bool refreshing_ = false; // the search running checks the folder after a change
    QElapsedTimer clock_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    CaptureSearchTimer* searchTimer_ = nullptr;
};

} // namespace vekss
