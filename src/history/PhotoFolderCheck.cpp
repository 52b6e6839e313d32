// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFolderCheck.h"

#include "../browser/CaptureFolder.h"
#include "../core/CaptureImage.h"

#include <sys/stat.h>

namespace vekss {

namespace {

// Answers whether a folder holds photos by loading its pictures until one proves to be a valid
// photo. The answer is cached under the folder's path and modification time, so repeated calls for
// an unchanged folder cost one stat.
bool readsAsPhoto(CaptureImage& image, const std::string& path) {
    if (image.loadFile(path) != ImageResult::Ok || image.record() == nullptr) {
        return false;
    }
    const CaptureRecord& record = *image.record();
    return record.kind == CaptureKind::Photo && record.data.isValid();
}

} // namespace

bool PhotoFolderCheck::holdsPhotos(const std::string& folder) {
    struct stat info {};
    if (folder.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        // Forgetting the path makes the next successful stat read the files again, even if the
        // same folder comes back.
        folder_.clear();
        return false;
    }
    // Adding or removing a file changes the folder's modification time.
    if (folder == folder_ && info.st_mtim.tv_sec == modifiedSeconds_ &&
        info.st_mtim.tv_nsec == modifiedNanoseconds_) {
        return answer_;
    }
    folder_ = folder;
    // The time comes from the stat before the listing, so a change made during the reading that
    // moves it causes a fresh read next time.
    modifiedSeconds_ = info.st_mtim.tv_sec;
    modifiedNanoseconds_ = info.st_mtim.tv_nsec;
    const std::vector<std::string> names = listPngFiles(folder);
    const std::string prefix = folderWithSeparator(folder);
    CaptureImage image;
    // With 65 names the answer starts as true and stays so even if none of the first 64 is a
    // photo.
    answer_ = static_cast<int>(names.size()) > kFilesRead;
    for (std::size_t i = 0; i < names.size() && static_cast<int>(i) < kFilesRead; ++i) {
        if (readsAsPhoto(image, prefix + names[i])) {
            answer_ = true;
            break;
        }
    }
    return answer_;
}

} // namespace vekss
