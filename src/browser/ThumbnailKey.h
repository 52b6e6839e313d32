// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureListEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vekss {

// What a list line's thumbnail is made from: every file its composition reads, each by path,
// size and modification time, and the box the picture is fitted into. A part that changes,
// grows or goes changes the key, so its cached thumbnail is no longer found.
class ThumbnailKey {
public:
    ThumbnailKey() = default;

    // The key of group's thumbnail in a boxWidth x boxHeight box. A file that cannot be
    // looked at enters with size -1, so that it counts as changed once it is back.
    static ThumbnailKey of(const std::vector<CaptureListEntry>& entries, int group, int boxWidth,
                           int boxHeight);

    const std::string& text() const { return text_; }
    // The cache file's name: the MD5 of text() in 32 lower-case hex digits.
    std::string md5Hex() const;
    // The file URI of the line's first file (Thumb::URI).
    const std::string& uri() const { return uri_; }
    // The newest modification time of the files, in whole seconds (Thumb::MTime).
    std::int64_t mtime() const { return mtime_; }

private:
    std::string text_;
    std::string uri_;
    std::int64_t mtime_ = 0;
};

// MD5 of bytes in 32 lower-case hex digits.
std::string md5Hex(std::string_view bytes);

// "file://" and the absolute path, every byte outside the unreserved set and "/" escaped.
std::string fileUri(std::string_view path);

// The files composeGroup reads for group's picture: its entries that have a cell, in order.
std::vector<std::string> composedFiles(const std::vector<CaptureListEntry>& entries, int group);

} // namespace vekss
