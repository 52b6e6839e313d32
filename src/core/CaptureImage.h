// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureRecord.h"
#include "png/PngImage.h"

#include <memory>

namespace vekss {

// A PNG picture that decodes the game's hidden stream when it loads.
class CaptureImage : public PngImage {
public:
    ImageResult loadStream(std::FILE* file) override;
    void reset() override;

    const CaptureRecord* record() const { return record_.get(); }
    CaptureRecord* record() { return record_.get(); }
    void setRecord(const CaptureRecord& record);

private:
    std::unique_ptr<CaptureRecord> record_;
};

} // namespace vekss
