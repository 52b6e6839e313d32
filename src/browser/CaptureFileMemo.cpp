// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureFileMemo.h"

#include <sys/stat.h>

namespace vekss {

// Stamps a file by length and modification time and looks up earlier outcomes by name, so that an
// outcome is reused only while its stamp still matches.
FileStamp fileStampOf(const std::string& path) {
    struct stat info {};
    FileStamp stamp;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return stamp;
    }
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                       static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

const FileOutcome* CaptureFileMemo::find(const std::string& name, const FileStamp& stamp) const {
    // A size of -1 marks a file that could not be stamped; two such stamps compare equal, so
    // without this check they would count as an unchanged file.
    if (stamp.size < 0) {
        return nullptr;
    }
    const auto found = outcomes_.find(name);
    return found != outcomes_.end() && found->second.stamp == stamp ? &found->second : nullptr;
}

void CaptureFileMemo::remember(const std::string& name, FileOutcome outcome) {
    outcomes_.insert_or_assign(name, std::move(outcome));
}

} // namespace vekss
