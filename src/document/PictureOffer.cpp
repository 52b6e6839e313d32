// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureOffer.h"

#include "PictureExport.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace vekss {

// Writes pictures as PNG files into numbered subfolders of one temporary folder, so that pictures
// with the same title do not collide. Each write makes a subfolder, removes the oldest beyond the
// limit and then exports; the out parameter gets the path only after the export succeeded.
std::string offeredFileName(const std::string& pathName) {
    const std::size_t slash = pathName.rfind('/');
    const std::string title = slash == std::string::npos ? pathName : pathName.substr(slash + 1);
    if (title.empty() || title == "." || title == "..") {
        return "picture.png";
    }
    return title + ".png";
}

PictureOffers::PictureOffers() : folder_("vekssedit-") {}

Failure PictureOffers::write(const DibCanvas& picture, const std::string& pathName,
                             std::string& file) {
    file.clear();
    const std::string& root = folder_.path();
    if (root.empty()) {
        return {FailureKind::System, 0, "一時フォルダーを作れませんでした。",
                "the private temporary folder cannot be made"};
    }
    const std::string subfolder = root + "/" + std::to_string(++next_);
    std::error_code error;
    // create_directory returns false without an error when the folder already exists; that is
    // reported as EEXIST.
    if (!std::filesystem::create_directory(subfolder, error) || error) {
        return systemFailure(subfolder, error ? error.value() : EEXIST);
    }
    // Recorded before the export, so a subfolder whose export fails is still removed in its turn;
    // the ninth pushes out the first.
    written_.push_back(subfolder);
    while (written_.size() > kKept) {
        std::filesystem::remove_all(written_.front(), error);
        written_.pop_front();
    }
    const std::string path = subfolder + "/" + offeredFileName(pathName);
    if (Failure failure = exportPicture(path, picture); !failure.ok()) {
        return failure;
    }
    file = path;
    return {};
}

} // namespace vekss
