// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/AppContext.h"

#include "core/CaptureImage.h"
#include "document/WorkingImage.h"

namespace vekss {

// Owns at most one working image and passes requests on to it; while there is none, setting a
// record does nothing and the queries give null or false.
AppContext::AppContext() = default;

// Defaulted here because unique_ptr needs the complete WorkingImage to delete it, and the header
// only forward-declares it.
AppContext::~AppContext() = default;

bool AppContext::openCommonArchive(const std::string& fileName) {
    return commonArchive_.open(fileName);
}

void AppContext::newWorkingImage(int width, int height) {
    // Destroys the previous image, so pointers taken earlier from workingImage() dangle.
    workingImage_ = std::make_unique<WorkingImage>();
    workingImage_->create(width, height);
}

void AppContext::releaseWorkingImage() {
    workingImage_.reset();
}

void AppContext::setCaptureRecord(const CaptureRecord& record) {
    if (workingImage_ != nullptr) {
        workingImage_->setRecord(record);
    }
}

const CaptureRecord* AppContext::captureRecord() const {
    return workingImage_ != nullptr ? workingImage_->recordIfCapture() : nullptr;
}

DibCanvas* AppContext::currentCanvas() const {
    return workingImage_ != nullptr ? workingImage_->currentCanvas() : nullptr;
}

const CaptureImage* AppContext::currentImage() const {
    return workingImage_ != nullptr ? workingImage_->currentImage() : nullptr;
}

bool AppContext::hasCapture() const {
    const CaptureImage* image = currentImage();
    // An image without a record gives false.
    return image != nullptr && image->record() != nullptr;
}

} // namespace vekss
