// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/ResourceArchive.h"
#include "document/PictureOffer.h"

#include <memory>
#include <string>

namespace vekss {

class CaptureImage;
class DibCanvas;
class WorkingImage;
struct CaptureRecord;

// What the windows and dialogs share: the working image, the common archive as the program
// opened it, and the folder the user worked in last. The application owns one and hands it
// to the windows it creates; tests build their own.
class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Opens the common archive. A missing archive is not an error: what is drawn from it is
    // simply absent. True when it opened.
    bool openCommonArchive(const std::string& fileName);
    const ResourceArchive& commonArchive() const { return commonArchive_; }

    // A blank working image of that size in place of the current one.
    void newWorkingImage(int width, int height);
    void releaseWorkingImage();
    // Gives the working image a capture record, as opening a capture does.
    void setCaptureRecord(const CaptureRecord& record);
    WorkingImage* workingImage() const { return workingImage_.get(); }
    const CaptureRecord* captureRecord() const;
    DibCanvas* currentCanvas() const;
    const CaptureImage* currentImage() const;
    // A capture is open (not just the blank picture).
    bool hasCapture() const;

    // The folder the open and export flows start in.
    const std::string& lastFolder() const { return lastFolder_; }
    void setLastFolder(std::string folder) { lastFolder_ = std::move(folder); }

    // Where pictures handed to other programs as files are written; removed at exit.
    PictureOffers& pictureOffers() { return pictureOffers_; }

private:
    std::unique_ptr<WorkingImage> workingImage_;
    ResourceArchive commonArchive_;
    std::string lastFolder_;
    PictureOffers pictureOffers_;
};

} // namespace vekss
