// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThumbnailCache.h"

#include "image/AtomicFile.h"
#include "image/RegularFile.h"
#include "png/PngImage.h"
#include "png/PngWriter.h"

#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>
#include <utime.h>

namespace vekss {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature and the whole IHDR chunk: the text chunks go right after it.
constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
constexpr std::string_view kUriKey = "Thumb::URI";
constexpr std::string_view kMTimeKey = "Thumb::MTime";

std::uint32_t big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t chunkCrc(const std::uint8_t* typeAndData, std::size_t size) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), typeAndData, static_cast<uInt>(size)));
}

bool isCacheName(const std::string& name) {
    if (name.size() != 36 || name.compare(32, 4, ".png") != 0) {
        return false;
    }
    return std::all_of(name.begin(), name.begin() + 32,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool readWholeFile(const std::string& path, std::int64_t limit, std::vector<std::uint8_t>& bytes) {
    std::int64_t size = 0;
    const FileHandle file = openRegularFile(path, &size);
    if (file == nullptr || size <= 0 || size > limit) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

} // namespace

bool encodeThumbnailPng(const ThumbnailPicture& picture,
                        const std::map<std::string, std::string>& texts,
                        std::vector<std::uint8_t>& out) {
    out.clear();
    if (picture.isEmpty() || picture.width <= 0 || picture.height <= 0) {
        return false;
    }
    PngImage image;
    if (!image.create(PixelFormat::Rgb, picture.width, picture.height, 8)) {
        return false;
    }
    const auto rowSize =
        static_cast<std::size_t>(rowBytes(PixelFormat::Rgb, 8, picture.width, true));
    if (static_cast<std::size_t>(picture.stride) < rowSize ||
        picture.bgr.size() < static_cast<std::size_t>(picture.stride) * picture.height) {
        return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.pixels() + rowSize * y,
                    picture.bgr.data() + static_cast<std::size_t>(picture.stride) * y, rowSize);
    }
    std::vector<std::uint8_t> plain;
    if (!encodePngFile(image, plain) || plain.size() < kHeaderEnd) {
        return false;
    }
    out.assign(plain.begin(), plain.begin() + kHeaderEnd);
    for (const auto& [keyword, text] : texts) {
        const std::size_t start = out.size();
        putBig32(out, static_cast<std::uint32_t>(keyword.size() + 1 + text.size()));
        out.insert(out.end(), {'t', 'E', 'X', 't'});
        out.insert(out.end(), keyword.begin(), keyword.end());
        out.push_back(0);
        out.insert(out.end(), text.begin(), text.end());
        putBig32(out, chunkCrc(out.data() + start + 4, out.size() - start - 4));
    }
    out.insert(out.end(), plain.begin() + kHeaderEnd, plain.end());
    return true;
}

bool readPngTexts(const std::vector<std::uint8_t>& bytes,
                  std::map<std::string, std::string>& texts) {
    texts.clear();
    if (bytes.size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return false;
    }
    std::size_t at = kPngSignature.size();
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = big32(&bytes[at]);
        if (length > bytes.size() - at - 12) {
            return false;
        }
        const std::uint8_t* type = &bytes[at + 4];
        if (big32(type + 4 + length) != chunkCrc(type, std::size_t{length} + 4)) {
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        if (std::memcmp(type, "tEXt", 4) == 0) {
            const auto* data = reinterpret_cast<const char*>(type + 4);
            const auto* end = data + length;
            const auto* nul = std::find(data, end, '\0');
            if (nul == end || nul == data) {
                return false;
            }
            texts[std::string(data, nul)] = std::string(nul + 1, end);
        }
        at += std::size_t{length} + 12;
    }
    return false;
}

ThumbnailCache::ThumbnailCache(std::string folder, std::int64_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {
    if (!folder_.empty() && folder_.back() != '/') {
        folder_ += '/';
    }
}

std::string ThumbnailCache::defaultFolder(const char* cacheHome, const char* home) {
    if (cacheHome != nullptr && cacheHome[0] == '/') {
        return std::string(cacheHome) + "/vekssedit/thumbnails/";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.cache/vekssedit/thumbnails/";
    }
    return {};
}

std::string ThumbnailCache::defaultFolder() {
    return defaultFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::string ThumbnailCache::pathOf(const ThumbnailKey& key) const {
    return folder_ + key.md5Hex() + ".png";
}

bool ThumbnailCache::load(const ThumbnailKey& key, int width, int height,
                          ThumbnailPicture& picture) const {
    picture = ThumbnailPicture();
    if (folder_.empty()) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::string> texts;
    const std::string path = pathOf(key);
    if (!readWholeFile(path, kMaxFileBytes, bytes) || !readPngTexts(bytes, texts)) {
        return false;
    }
    const auto uri = texts.find(std::string(kUriKey));
    const auto mtime = texts.find(std::string(kMTimeKey));
    if (uri == texts.end() || uri->second != key.uri() || mtime == texts.end() ||
        mtime->second != std::to_string(key.mtime())) {
        return false;
    }
    PngImage image;
    if (image.loadMemory(bytes.data(), bytes.size()) != ImageResult::Ok || image.width() != width ||
        image.height() != height || !picture.copyFrom(image)) {
        return false;
    }
    // A thumbnail in use is young again: the bound removes the ones not looked at.
    ::utime(path.c_str(), nullptr);
    return true;
}

bool ThumbnailCache::store(const ThumbnailKey& key, const ThumbnailPicture& picture) {
    if (folder_.empty()) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!encodeThumbnailPng(picture,
                            {{std::string(kUriKey), key.uri()},
                             {std::string(kMTimeKey), std::to_string(key.mtime())}},
                            bytes)) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Thumbnails show what the user's pictures hold: for the user's eyes only.
    ::chmod(folder_.c_str(), 0700);
    const std::string path = pathOf(key);
    // Something else in a thumbnail's place (a pipe, a link) is no file of ours to keep; a
    // folder stays, and the thumbnail is then not cached.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
        !S_ISDIR(existing.st_mode)) {
        ::unlink(path.c_str());
    }
    std::string failure;
    const bool written = writeAtomically(
        path,
        [&bytes](std::FILE* stream, std::string& reason) {
            if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
                reason = "short write";
                return false;
            }
            return true;
        },
        failure);
    if (!written) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    if (heldBytes_ >= 0) {
        heldBytes_ += static_cast<std::int64_t>(bytes.size());
    }
    if (heldBytes_ < 0 || heldBytes_ > maxBytes_) {
        trimLocked();
    }
    return true;
}

std::int64_t ThumbnailCache::trim() {
    const std::lock_guard lock(mutex_);
    return trimLocked();
}

std::int64_t ThumbnailCache::trimLocked() {
    struct CachedFile {
        std::string path;
        std::int64_t bytes;
        std::int64_t changed;
    };
    std::vector<CachedFile> files;
    std::int64_t held = 0;
    if (DIR* folder = folder_.empty() ? nullptr : ::opendir(folder_.c_str()); folder != nullptr) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            struct stat info {};
            const std::string path = folder_ + name;
            if (!isCacheName(name) || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
                continue;
            }
            files.push_back(
                {path, info.st_size,
                 std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec});
            held += info.st_size;
        }
        ::closedir(folder);
    }
    if (held > maxBytes_) {
        // Down to three quarters, so that the next stores do not trim again at once.
        std::sort(files.begin(), files.end(),
                  [](const CachedFile& a, const CachedFile& b) { return a.changed < b.changed; });
        for (const CachedFile& file : files) {
            if (held <= maxBytes_ / 4 * 3) {
                break;
            }
            if (::unlink(file.path.c_str()) == 0) {
                held -= file.bytes;
            }
        }
    }
    heldBytes_ = held;
    return held;
}

} // namespace vekss
