// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureImage.h"

#include "CaptureDecoder.h"

#include <new>

namespace vekss {

// Loads a PNG and keeps the record decoded from its hidden stream. Decoding has to come before
// clearHiddenBits, which wipes bits the decoder reads.
void CaptureImage::reset() {
    record_.reset();
    PngImage::reset();
}

void CaptureImage::setRecord(const CaptureRecord& record) {
    if (!record_) {
        record_ = std::make_unique<CaptureRecord>(record);
    } else {
        *record_ = record;
    }
}

ImageResult CaptureImage::loadStream(std::FILE* file) {
    reset();
    const ImageResult result = PngImage::loadStream(file);
    if (result != ImageResult::Ok) {
        return result;
    }
    std::unique_ptr<CaptureRecord> record(new (std::nothrow) CaptureRecord);
    if (!record || !decodeCapture(*record, *this, kCaptureScanLimit, kCaptureScanLimit)) {
        // Running out of memory for the record also ends here. The pixels stay loaded, but
        // record() is null.
        return ImageResult::NotCapture;
    }
    record_ = std::move(record);
    clearHiddenBits(*this);
    return ImageResult::Ok;
}

} // namespace vekss
