// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vekss {

// When a file was last written and how long it was: a file whose stamp is unchanged need not
// be read again.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at path; size -1 when there is none.
FileStamp fileStampOf(const std::string& path);

// What the search made of one file: a capture (with what the list keeps of it), a PNG file
// without one, or a file that could not be read at all.
struct FileOutcome {
    enum class Kind { Capture, NoCapture, Unreadable };
    Kind kind = Kind::NoCapture;
    FileStamp stamp;
    ListedCapture record; // for a capture
};

// What a search found in each file of one folder, by name, so that searching the folder again
// reads only the files that changed since.
class CaptureFileMemo {
public:
    // The outcome remembered for name, or nullptr when there is none for a file of this stamp.
    const FileOutcome* find(const std::string& name, const FileStamp& stamp) const;
    void remember(const std::string& name, FileOutcome outcome);
    std::size_t size() const { return outcomes_.size(); }

private:
    std::unordered_map<std::string, FileOutcome> outcomes_;
};

} // namespace vekss
