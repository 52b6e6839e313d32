// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Failure.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace vekss {

// Writes a file through a temporary file in the target's folder that replaces the target
// only when everything was written: a failed write leaves no partial file and keeps the file
// that was there before. A new file gets the mode the system gives any new file (0666 less
// the umask, or the folder's default ACL); a replaced file keeps its mode.
//
// The temporary file is named ".<name>.vekss-XXXXXX" (the name shortened when needed, so
// that the temporary name fits the folder's limit on names) and is locked while it is being
// written, so removeLeftovers can tell one a killed program left behind from one being written.
class AtomicFile {
public:
    explicit AtomicFile(std::string target);
    ~AtomicFile(); // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false with failure() set when it cannot.
    bool open();
    std::FILE* stream() { return stream_; }
    // Flushes, closes and renames over the target; false with failure() set otherwise.
    bool commit();
    // Closes and removes the temporary file.
    void discard();

    // The last failure, "<path>: <reason>" as its detail; a system failure when the system
    // refused, the caller's own when it reported one (fail).
    const Failure& failure() const { return failure_; }
    // A failure of the caller's own: its kind, error number and message as given, its detail
    // (the reason) after "<path>: ".
    void fail(Failure why);

    // Whether name (a file name, no folder) is one of our temporary names.
    static bool isTemporaryName(std::string_view name);
    // Removes from folder the temporary files a killed writer left: regular files of ours
    // (owned by this user) with a temporary name, last changed before startedAt and not
    // locked by a writer. Returns how many were removed; nothing else is ever touched.
    static int removeLeftovers(const std::string& folder,
                               std::chrono::system_clock::time_point startedAt);

private:
    void failBySystem(int errorNumber);

    std::string target_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    Failure failure_;
};

// Fills stream with a whole file; a failure whose detail is the reason ("the PNG encoder
// failed") when it cannot.
using StreamEncoder = std::function<Failure(std::FILE* stream)>;

// What an encoder returns when it gives up on its own: kind Encoder, reason as the detail.
Failure encoderFailure(std::string reason);

// Writes path through an AtomicFile: encode fills the stream. A failure when the file cannot
// be made, encoded or committed, with "<path>: <reason>" as its detail and no message beyond
// the encoder's. An encoder that fails because the stream could not be written reports the
// system's reason, not its own.
Failure writeAtomically(const std::string& path, const StreamEncoder& encode);

} // namespace vekss
