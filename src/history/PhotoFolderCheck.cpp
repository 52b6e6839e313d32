// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFolderCheck.h"

#include "browser/CaptureFolder.h"
#include "core/CaptureImage.h"

#include <sys/stat.h>

#include <utility>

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

bool PhotoFolderCheck::folderHoldsPhotos(const std::string& folder) {
    const std::vector<std::string> names = listPngFiles(folder);
    const std::string prefix = folderWithSeparator(folder);
    if (static_cast<int>(names.size()) > kFilesRead) {
        return true;
    }
    CaptureImage image;
    for (const std::string& name : names) {
        if (readsAsPhoto(image, prefix + name)) {
            return true;
        }
    }
    return false;
}

PhotoFolderCheck::PhotoFolderCheck(Reader reader) : reader_(std::move(reader)) {
    try {
        worker_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    } catch (...) {
        // No thread: the answer stays "no photos", and the command stays unavailable.
    }
}

// The worker, the last member, stops and is joined first (std::jthread).
PhotoFolderCheck::~PhotoFolderCheck() = default;

void PhotoFolderCheck::setListener(Listener listener) {
    std::lock_guard<std::mutex> guard(mutex_);
    listener_ = std::move(listener);
}

bool PhotoFolderCheck::holdsPhotos(const std::string& folder) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (folder.empty()) {
        asked_.clear();
        return false;
    }
    asked_ = folder;
    lookAgain_ = true;
    wanted_.notify_one();
    return answered_ == folder && answer_;
}

void PhotoFolderCheck::run(const std::stop_token& stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (wanted_.wait(lock, stop, [this] { return lookAgain_; })) {
        lookAgain_ = false;
        const std::string folder = asked_;
        lock.unlock();
        // Adding or removing a file changes the folder's modification time.
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            readFolder_.clear();
            readAnswer_ = false;
        } else if (folder != readFolder_ || info.st_mtim.tv_sec != modifiedSeconds_ ||
                   info.st_mtim.tv_nsec != modifiedNanoseconds_) {
            readFolder_ = folder;
            modifiedSeconds_ = info.st_mtim.tv_sec;
            modifiedNanoseconds_ = info.st_mtim.tv_nsec;
            try {
                readAnswer_ = reader_(folder);
            } catch (...) {
                readAnswer_ = false; // out of memory: no photos to be sure of
                readFolder_.clear();
            }
        }
        lock.lock();
        if (stop.stop_requested()) {
            break;
        }
        if (asked_ != folder) {
            // Asked about another folder meanwhile: the answer known for that one stands until
            // its own turn, which comes next.
            continue;
        }
        const bool changed = answered_ != folder || answer_ != readAnswer_;
        answered_ = folder;
        answer_ = readAnswer_;
        if (changed && listener_) {
            // Told without the lock: the listener may ask again at once.
            const Listener listener = listener_;
            lock.unlock();
            listener();
            lock.lock();
        }
    }
}

} // namespace vekss
