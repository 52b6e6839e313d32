// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/Failure.h"
#include "image/PrivateTempFolder.h"

#include <cstddef>
#include <deque>
#include <string>

namespace vekss {

class DibCanvas;

// The name of the file a picture is handed to another program as: the last part of the
// document's path name (its file title) with ".png"; "picture.png" when that is empty or no
// file name ("." or "..").
std::string offeredFileName(const std::string& pathName);

// Where pictures dragged or copied out of the program are written for the programs that
// want a file: a private temporary folder (removed when the program ends), one subfolder per
// picture so that each keeps its own name, only the last kKept pictures kept.
class PictureOffers {
public:
    static constexpr std::size_t kKept = 8;

    PictureOffers();

    // Writes picture as a PNG named offeredFileName(pathName), as the export writes one, and
    // sets file to its path; a failure, and file empty, when it cannot.
    Failure write(const DibCanvas& picture, const std::string& pathName, std::string& file);
    // The private folder; empty when it cannot be made.
    const std::string& folder() { return folder_.path(); }

private:
    PrivateTempFolder folder_;
    std::deque<std::string> written_; // subfolders, oldest first
    unsigned long long next_ = 0;
};

} // namespace vekss
