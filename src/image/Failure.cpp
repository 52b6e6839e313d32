// SPDX-License-Identifier: GPL-3.0-or-later
#include "Failure.h"

#include "RasterImage.h"

#include <cstring>

namespace vekss {

// Builds failure values from a system error number or a picture's result code; systemFailure()
// leaves the message empty, so text() falls back to the detail.
Failure systemFailure(const std::string& subject, int errorNumber) {
    return {FailureKind::System, errorNumber, {}, subject + ": " + std::strerror(errorNumber)};
}

FailureKind failureKindOf(ImageResult result) {
    switch (result) {
    case ImageResult::Ok:
        return FailureKind::None;
    case ImageResult::OpenFailed:
        return FailureKind::System;
    case ImageResult::EmptyImage:
        return FailureKind::NoPicture;
    case ImageResult::EncoderFailed:
        return FailureKind::Encoder;
    case ImageResult::NotCapture:
        return FailureKind::BadData;
    }
    // Only a value outside the enumerators gets here; it counts as unusable data.
    return FailureKind::BadData;
}

} // namespace vekss
