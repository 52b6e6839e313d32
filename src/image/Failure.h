// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vekss {

enum class ImageResult : std::uint32_t;

// What kind of thing went wrong.
enum class FailureKind : std::uint8_t {
    None,      // nothing: the work was done
    Refused,   // the name or format was refused before anything was written
    System,    // the system said no; errorNumber says why
    Encoder,   // an encoder gave up on its own (errorNumber 0)
    BadData,   // what was read cannot be used
    NoPicture, // there was nothing to write
    Cancelled, // the user stopped the work
};

// The one value a toolkit-free step returns when it may fail: default-constructed, nothing
// failed. The step that decides a failure also words it: message is what the user is shown
// (in the program's own Japanese; empty where the step has no words for a person, as the
// atomic writer below the texts has not), detail is for a log ("<path>: <reason>").
struct Failure {
    FailureKind kind = FailureKind::None;
    // The system's reason (errno); 0 when the system reported none.
    int errorNumber = 0;
    std::string message;
    std::string detail;

    bool ok() const { return kind == FailureKind::None; }
    // What to show: the message, or the detail where there is no message.
    const std::string& text() const { return message.empty() ? detail : message; }
};

// A failure the system reported, with "<subject>: <the system's text>" as detail.
Failure systemFailure(const std::string& subject, int errorNumber);

// The kind of failure a picture's load or save result stands for (None for Ok). The pictures'
// own result codes are turned into failures here and nowhere else.
FailureKind failureKindOf(ImageResult result);

} // namespace vekss
