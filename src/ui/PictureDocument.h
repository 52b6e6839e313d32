#pragma once

#include "CommandTarget.h"

#include <QObject>

#include <memory>
#include <string>

namespace vekss {

class MainWindow;
class RanchData;

// The program's one document: opens captures through the capture browser, exports the
// edited picture, and carries the ranch data of the photo that was opened.
class PictureDocument : public QObject, public CommandTarget {
    Q_OBJECT

public:
    explicit PictureDocument(MainWindow* frame);
    ~PictureDocument() override;

    // Runs the capture browser in path's folder and takes the picture the user picks. False
    // when there is no window to open into or the user cancelled; nothing changes then.
    bool onOpenDocument(const std::string& path);
    // Exports the picture; with no name the user is asked for one. replace: the document
    // takes the written file's name.
    bool doSave(const std::string& name, bool replace);
    // Writes the export picture to name, in the format its extension names.
    bool onSaveDocument(const std::string& name);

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

private:
    void bindCommands();
    void save();
    void showCaption();

    MainWindow* frame_;
    std::unique_ptr<RanchData> ranchData_;
    std::string pathName_;
    std::string title_;
    bool modified_ = false;
};

} // namespace vekss
