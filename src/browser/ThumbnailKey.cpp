// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThumbnailKey.h"

#include "CaptureComposer.h"

#include <nettle/md5.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace vekss {

namespace {

// Turns the files behind one list line into a key: composedFiles picks the parts, ThumbnailKey::of
// appends each one's path, size and time to a text, and md5Hex hashes that text into the cache
// file's name. The files are looked at only through stat, so a change that keeps size and
// modification time leaves the key as it was.
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// Bumped whenever the way thumbnails are drawn changes, so old cache files stop matching.
constexpr std::string_view kKeyVersion = "vekssedit-thumbnail-1";

} // namespace

std::string md5Hex(std::string_view bytes) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::array<std::uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&context, digest.size(), digest.data());
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0F];
    }
    return hex;
}

std::string fileUri(std::string_view path) {
    std::string uri = "file://";
    for (const char c : path) {
        // Unsigned, so that a byte from 0x80 up still gives digit indexes of 0 to 15 where char is
        // signed. A space (0x20) becomes %20, the UTF-8 bytes of é become %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kUpperHexDigits[byte >> 4];
            uri += kUpperHexDigits[byte & 0x0F];
        }
    }
    return uri;
}

std::vector<std::string> composedFiles(const std::vector<CaptureListEntry>& entries, int group) {
    std::vector<std::string> files;
    for (const CaptureListEntry& entry : entries) {
        int x = 0;
        int y = 0;
        // Only whether the entry has a cell counts; the position itself is thrown away.
        if (entry.group == group && partPosition(entry.layout, entry.row, entry.column, x, y)) {
            files.push_back(entry.path);
        }
    }
    return files;
}

ThumbnailKey ThumbnailKey::of(const std::vector<CaptureListEntry>& entries, int group, int boxWidth,
                              int boxHeight) {
    ThumbnailKey key;
    // The box is part of the text, so the same files in two box sizes have two keys. After it,
    // /caps/a.png would enter as 11:/caps/a.png, then its size and time.
    key.text_ = std::string(kKeyVersion) + '\n' + std::to_string(boxWidth) + 'x' +
                std::to_string(boxHeight) + '\n';
    for (const std::string& path : composedFiles(entries, group)) {
        struct stat info {};
        std::int64_t size = -1;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        if (::stat(path.c_str(), &info) == 0) {
            size = info.st_size;
            seconds = info.st_mtim.tv_sec;
            nanoseconds = info.st_mtim.tv_nsec;
        }
        // The path's length first: no path can pass for the end of another.
        key.text_ += std::to_string(path.size()) + ':' + path + '\t' + std::to_string(size) + '\t' +
                     std::to_string(seconds) + '.' + std::to_string(nanoseconds) + '\n';
        if (key.uri_.empty()) {
            key.uri_ = fileUri(path);
        }
        // A file that stat failed on brings 0 here and so never raises the newest time.
        key.mtime_ = std::max(key.mtime_, seconds);
    }
    return key;
}

std::string ThumbnailKey::md5Hex() const {
    // Qualified, because this member hides the free function of the same name.
    return vekss::md5Hex(text_);
}

} // namespace vekss
