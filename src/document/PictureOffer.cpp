// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureOffer.h"

#include "PictureExport.h"

#include <filesystem>
#include <system_error>

namespace vekss {

std::string offeredFileName(const std::string& pathName) {
    const std::size_t slash = pathName.rfind('/');
    const std::string title = slash == std::string::npos ? pathName : pathName.substr(slash + 1);
    if (title.empty() || title == "." || title == "..") {
        return "picture.png";
    }
    return title + ".png";
}

PictureOffers::PictureOffers() : folder_("vekssedit-") {}

std::string PictureOffers::write(const DibCanvas& picture, const std::string& pathName,
                                 std::string& error) {
    const std::string& root = folder_.path();
    if (root.empty()) {
        error = "一時フォルダーを作れませんでした。";
        return {};
    }
    const std::string subfolder = root + "/" + std::to_string(++next_);
    std::error_code failure;
    if (!std::filesystem::create_directory(subfolder, failure) || failure) {
        error = subfolder + ": " + failure.message();
        return {};
    }
    written_.push_back(subfolder);
    while (written_.size() > kKept) {
        std::filesystem::remove_all(written_.front(), failure);
        written_.pop_front();
    }
    std::string file = subfolder + "/" + offeredFileName(pathName);
    const Failure written = exportPicture(file, picture);
    if (!written.ok()) {
        error = written.message;
        return {};
    }
    return file;
}

} // namespace vekss
