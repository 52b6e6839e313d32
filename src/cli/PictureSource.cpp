// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureSource.h"

#include "browser/CaptureComposer.h"
#include "browser/CaptureSearch.h"
#include "export/LineExport.h"

#include <sys/stat.h>

#include <cerrno>

namespace vekss::cli {

namespace {

// Finds the list line a command works on, then reads its record or composes its picture.
// findPicture fills the PictureSource that the other two functions only read, so it has to succeed
// first. The line refers to the entries by index and by group, so the two must come from the same
// search.
std::string fileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// source is filled as the search goes on, so after a failure it may hold entries without a valid
// line.
Failure findPicture(const std::string& path, std::optional<int> line, PictureSource& source) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {FailureKind::System, errno, {}, path + ": no such file or folder"};
    }
    const bool isFolder = S_ISDIR(info.st_mode);
    // Ends up with a closing slash in each case, so a name can be appended: "a/b.png" gives "a/",
    // and "b.png" gives "./". An empty path never gets this far, because stat fails on it.
    std::string folder = path;
    if (!isFolder) {
        const std::size_t slash = path.rfind('/');
        folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    } else if (folder.back() != '/') {
        folder += '/';
    }
    // A file needs only the files of its base name: no other file can join its group.
    source.filePath.clear();
    source.fileRecord = CaptureRecord();
    if (isFolder) {
        source.entries = scanCaptureFolder(folder);
    } else {
        source.entries = scanCaptureGroupOf(folder, fileName(path), 0, &source.fileRecord);
        source.filePath = folder + fileName(path);
    }
    const std::vector<CaptureListLine> lines = captureListLines(source.entries);
    if (isFolder) {
        const int index = line.value_or(0);
        if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) {
            return {FailureKind::BadData,
                    0,
                    {},
                    path + ": there is no line " + std::to_string(index) + " (the folder has " +
                        std::to_string(lines.size()) + ")"};
        }
        source.line = lines[static_cast<std::size_t>(index)];
        return {};
    }
    // The file leads to its line through the group: first the entry with its name, then the line
    // with that entry's group. The line argument plays no part here.
    const std::string name = fileName(path);
    for (const CaptureListEntry& entry : source.entries) {
        if (fileName(entry.path) != name) {
            continue;
        }
        for (const CaptureListLine& candidate : lines) {
            if (candidate.group == entry.group) {
                source.line = candidate;
                return {};
            }
        }
    }
    return {FailureKind::BadData, 0, {}, path + ": not a capture the browser lists"};
}

bool chosenRecord(const PictureSource& source, CaptureRecord& record) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (source.line.chosen < 0 ||
        static_cast<std::size_t>(source.line.chosen) >= source.entries.size()) {
        return false;
    }
    const CaptureListEntry& entry = source.entries[static_cast<std::size_t>(source.line.chosen)];
    // The group may have chosen another of its files, and for a folder filePath is empty; in both
    // cases the record is read again.
    if (entry.path == source.filePath && source.fileRecord.kind != CaptureKind::None &&
        entry.record.describes(source.fileRecord)) {
        record = source.fileRecord;
        return true;
    }
    return readListedRecord(entry, record);
}

Failure composePicture(const PictureSource& source, DibCanvas& canvas) {
    return composeListedLine(source.entries, source.line, canvas);
}

} // namespace vekss::cli
