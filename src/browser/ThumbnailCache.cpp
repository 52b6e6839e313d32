// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThumbnailCache.h"

#include "image/RegularFile.h"
#include "png/ByteBuffer.h"
#include "png/PngImage.h"
#include "png/PngWriter.h"

#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>
#include <utime.h>

namespace vekss {

namespace {

// Keeps thumbnails as PNG files in one folder, each named by its key's MD5 and carrying the
// source's URI and modification time as text chunks. store encodes a picture, writes it beside its
// final name and renames it into place. load checks the texts and the size before it hands a
// picture out, and renews the file's time. That time is the age by which trimming removes the
// oldest files once the folder exceeds its limit. The running byte count is shared between threads
// under mutex_.
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// store writes these two keywords and load looks for them; changing either makes every thumbnail
// already cached a miss.
constexpr std::string_view kUriKey = "Thumb::URI";
constexpr std::string_view kMTimeKey = "Thumb::MTime";
// A thumbnail being written; one a killed writer left is removed by trimming once it is old.
constexpr std::string_view kTemporaryPrefix = ".part-";
// A younger temporary file may belong to a writer still at work, perhaps in another process, so it
// is left alone.
constexpr std::int64_t kLeftoverSeconds = 600;

// PNG numbers have their highest byte first: 00 00 01 2C is 300. Each byte is widened before the
// shift, so that a high first byte does not overflow a signed int.
std::uint32_t big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A chunk's checksum covers its type and data but not its length field.
std::uint32_t chunkCrc(const std::uint8_t* typeAndData, std::size_t size) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), typeAndData, static_cast<uInt>(size)));
}

// 32 lower-case hex digits and ".png", 36 characters in all. Trimming neither counts nor deletes a
// file with another name, so pathOf must keep to this form.
bool isCacheName(const std::string& name) {
    if (name.size() != 36 || name.compare(32, 4, ".png") != 0) {
        return false;
    }
    return std::all_of(name.begin(), name.begin() + 32,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The size is checked against limit before memory is taken for it. An empty file fails, and so
// does one that became shorter between opening and reading.
bool readWholeFile(const std::string& path, std::int64_t limit, std::vector<std::uint8_t>& bytes) {
    std::int64_t size = 0;
    const FileHandle file = openRegularFile(path, &size);
    if (file == nullptr || size <= 0 || size > limit) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// Writes bytes to a temporary file beside path and renames it over path, so that a reader
// finds the old file or the new one whole. Not synced to the disk: a thumbnail lost or cut
// short by a crash is checked on reading like any other and made again.
bool writeReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary file stays in the same folder because rename cannot cross file systems:
    // "/c/ab.png" is written as "/c/.part-ab.png.XXXXXX". Without any slash, slash + 1 wraps to 0
    // and the whole path counts as the name.
    const std::size_t slash = path.rfind('/');
    std::string temporary =
        path.substr(0, slash + 1) + kTemporaryPrefix.data() + path.substr(slash + 1) + ".XXXXXX";
    // Replaces the X's with a unique ending and creates the file, so two writers of one thumbnail
    // do not share a temporary file.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from done. After an error
        // done stays short, and the check below discards the file.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    const bool closed = ::close(fd) == 0;
    if (done != bytes.size() || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void appendChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data,
                 std::size_t size) {
    // The checksum is taken from the bytes already in out, found by offset because the inserts may
    // move the buffer. A chunk takes 12 bytes besides its data: length, type and checksum.
    const std::size_t start = out.size();
    putBig32(out, static_cast<std::uint32_t>(size));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBig32(out, chunkCrc(out.data() + start + 4, size + 4));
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
    // Guards the copy below: each row must hold rowSize bytes and the buffer must hold all rows.
    if (static_cast<std::size_t>(picture.stride) < rowSize ||
        picture.bgr.size() < static_cast<std::size_t>(picture.stride) * picture.height) {
        return false;
    }
    // Copied row by row, as the picture's stride may be longer than the image's row.
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.pixels() + rowSize * y,
                    picture.bgr.data() + static_cast<std::size_t>(picture.stride) * y, rowSize);
    }
    // The rows filtered as the program's writer filters them, compressed for speed: a cache
    // file is written once for every line of a folder, and small whatever the level.
    ByteBuffer filtered;
    if (!filterPngRows(image, filtered)) {
        return false;
    }
    // compressBound gives the worst case to allocate. compress2 then sets compressedSize to the
    // real length, so that is what goes into IDAT, not the vector's size.
    uLongf compressedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, filtered.data(),
                  static_cast<uLong>(filtered.size()), Z_BEST_SPEED) != Z_OK) {
        return false;
    }
    std::vector<std::uint8_t> header;
    putBig32(header, static_cast<std::uint32_t>(picture.width));
    putBig32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, adaptive, no interlace
    out.assign(kPngSignature.begin(), kPngSignature.end());
    appendChunk(out, "IHDR", header.data(), header.size());
    // Keyword, a zero byte, then the text: "Thumb::MTime" with a ten-digit time makes 12 + 1 + 10
    // = 23 bytes of data.
    for (const auto& [keyword, text] : texts) {
        std::vector<std::uint8_t> data(keyword.begin(), keyword.end());
        data.push_back(0);
        data.insert(data.end(), text.begin(), text.end());
        appendChunk(out, "tEXt", data.data(), data.size());
    }
    appendChunk(out, "IDAT", compressed.data(), compressedSize);
    appendChunk(out, "IEND", nullptr, 0);
    return true;
}

// Walks the chunks without decoding the picture and gives true only on reaching IEND with every
// checksum right, so a file cut short fails. On false, texts may already hold some of the pairs. A
// repeated keyword keeps its last text.
bool readPngTexts(const std::vector<std::uint8_t>& bytes,
                  std::map<std::string, std::string>& texts) {
    texts.clear();
    if (bytes.size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return false;
    }
    std::size_t at = kPngSignature.size();
    // at never passes the end, because each length is checked before it is added, so the unsigned
    // subtraction cannot wrap.
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = big32(&bytes[at]);
        // The 12 bytes around the data must fit too: with 50 bytes left, a length of 38 passes and
        // 39 fails.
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
            // The keyword must be there and be ended by a zero byte; the text after it may be
            // empty.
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
    // File names are appended directly, so the folder ends in "/". An empty folder stays empty,
    // which turns the cache off: load and store return false and trimming finds nothing.
    if (!folder_.empty() && folder_.back() != '/') {
        folder_ += '/';
    }
}

// Only absolute paths count: with cacheHome "cache" and home "/home/u" the result is
// "/home/u/.cache/vekssedit/thumbnails/". With neither usable it is empty, and a cache made with
// it stores nothing.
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

// With an empty folder_ this would be a path relative to the working directory, so load and store
// return before they call it.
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
    // The texts are read before the picture is decoded, so an outdated thumbnail costs no
    // decoding.
    if (!readWholeFile(path, kMaxFileBytes, bytes) || !readPngTexts(bytes, texts)) {
        return false;
    }
    const auto uri = texts.find(std::string(kUriKey));
    const auto mtime = texts.find(std::string(kMTimeKey));
    // The name is only a hash, so the full URI is compared as well. The time must match exactly as
    // decimal text; after a change of the source this is a miss, and the next store for that URI
    // replaces the file.
    if (uri == texts.end() || uri->second != key.uri() || mtime == texts.end() ||
        mtime->second != std::to_string(key.mtime())) {
        return false;
    }
    PngImage image;
    // A thumbnail made for another size is also a miss, not scaled.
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
    // The error is not looked at: if the folder could not be made, writeReplacing fails below and
    // store returns false.
    std::filesystem::create_directories(folder_, error);
    // Thumbnails show what the user's pictures hold: for the user's eyes only.
    ::chmod(folder_.c_str(), 0700);
    const std::string path = pathOf(key);
    // Something else in a thumbnail's place (a pipe, a link) is no file of ours to keep; a
    // folder stays, and the thumbnail is then not cached.
    struct stat existing {};
    // lstat looks at a link itself, so the link is removed and its target is not touched.
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
        !S_ISDIR(existing.st_mode)) {
        ::unlink(path.c_str());
    }
    if (!writeReplacing(path, bytes)) {
        return false;
    }
    // The file is written before the lock is taken, so threads wait for each other only while
    // counting and trimming.
    const std::lock_guard lock(mutex_);
    // A negative count means the folder has not been counted yet, so the first store makes
    // trimLocked do it. Replacing a thumbnail adds the new size without taking off the old one;
    // the next trim counts the folder afresh.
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

// The caller must hold mutex_, as heldBytes_ is written here. trim and store both take it first.
std::int64_t ThumbnailCache::trimLocked() {
    struct CachedFile {
        std::string path;
        std::int64_t bytes;
        std::int64_t changed;
    };
    std::vector<CachedFile> files;
    std::int64_t held = 0;
    const std::int64_t leftoverBefore = std::time(nullptr) - kLeftoverSeconds;
    if (DIR* folder = folder_.empty() ? nullptr : ::opendir(folder_.c_str()); folder != nullptr) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            struct stat info {};
            const std::string path = folder_ + name;
            // Folders, links and pipes are passed over, as are files that vanished since readdir
            // named them.
            if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
                continue;
            }
            // A temporary file too young to remove falls through to the name check and is skipped
            // there, uncounted.
            if (name.rfind(kTemporaryPrefix, 0) == 0 && info.st_mtim.tv_sec < leftoverBefore) {
                ::unlink(path.c_str());
                continue;
            }
            if (!isCacheName(name)) {
                continue;
            }
            // Times are joined into nanoseconds so that files used within the same second still
            // sort by age.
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
            // With a limit of 1000 bytes and 1100 held, the oldest files go until 750 or less
            // remain. Dividing first keeps a large limit from overflowing.
            if (held <= maxBytes_ / 4 * 3) {
                break;
            }
            // A file that could not be removed still takes up space, so it stays in the count.
            if (::unlink(file.path.c_str()) == 0) {
                held -= file.bytes;
            }
        }
    }
    // The counted total replaces store's running sum. A folder that cannot be opened counts as 0.
    heldBytes_ = held;
    return held;
}

} // namespace vekss
