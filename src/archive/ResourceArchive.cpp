// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourceArchive.h"

#include "image/PageFaults.h"
#include "image/RegularFile.h"
#include "png/PngImage.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#ifndef VEKSS_INSTALLED_DATA_DIR
// Taken only when the build defines no folder of its own; searchFolders lists it last.
#define VEKSS_INSTALLED_DATA_DIR "/usr/local/share/vekssedit"
#endif

namespace vekss {

namespace {

constexpr char kEntryType[] = "Z";
// 256 MiB, or 268435456 bytes. readWholeFile compares the file size with this before it makes a
// buffer, and a file of exactly this size still passes.
constexpr std::uint64_t kMaxArchiveFileBytes = std::uint64_t{256} << 20;

// Put together byte by byte, so p needs no alignment and the host's byte order does not matter: 10
// 02 00 00 (hex) gives 0x210, or 528. Each byte is widened before its shift, because a plain
// uint8_t becomes a signed int, which a shift by 24 could overflow. Four readable bytes are the
// caller's duty.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// PNG chunk fields are big-endian.
std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

std::string executableFolder() {
    char buffer[4096];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    // "/opt/app/bin/edit" gives "/opt/app/bin". A program directly in "/" gives an empty string,
    // which searchFolders leaves out.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool readWholeFile(const std::string& path, ByteBuffer& out) {
    // Checked on the opened file, so that a FIFO put in an archive's place cannot block.
    std::int64_t size = 0;
    const FileHandle file = openRegularFile(path, &size);
    // An empty file must fail here, since isOpen takes an empty buffer to mean that no archive is
    // open.
    if (!file || size <= 0 || static_cast<std::uint64_t>(size) > kMaxArchiveFileBytes) {
        return false;
    }
    ByteBuffer bytes;
    try {
        resizeForWriting(bytes, static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A file that shrank after its size was taken gives a short read; out is then left as it was.
    const bool complete = std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (complete) {
        out = std::move(bytes);
    }
    return complete;
}

} // namespace

ResourceArchive::~ResourceArchive() {
    close();
}

std::vector<std::string> ResourceArchive::searchFolders() {
    std::vector<std::string> folders;
    // A variable that is set but empty counts as unset; an empty folder would make open look in
    // "/" itself.
    if (const char* dataDir = std::getenv("VEKSSEDIT_DATA_DIR"); dataDir && *dataDir) {
        folders.emplace_back(dataDir);
    }
    if (const std::string own = executableFolder(); !own.empty()) {
        folders.push_back(own);
        // An installed tree that was moved, or packaged for another prefix, keeps its data
        // at the same place relative to the program.
        folders.push_back(own + "/" VEKSS_RELATIVE_DATA_DIR);
    }
    folders.emplace_back(VEKSS_INSTALLED_DATA_DIR);
    return folders;
}

bool ResourceArchive::open(const std::string& fileName) {
    close();
    if (fileName.empty()) {
        return false;
    }
    // A name with a slash is used as a path as it stands and is not looked for in the search
    // folders.
    if (fileName.find('/') != std::string::npos) {
        return openPath(fileName);
    }
    for (const std::string& folder : searchFolders()) {
        // A file that exists but does not parse does not end the search: the next folder still
        // gets its turn.
        if (openPath(folder + "/" + fileName)) {
            return true;
        }
    }
    return false;
}

bool ResourceArchive::openPath(const std::string& path) {
    ByteBuffer bytes;
    return readWholeFile(path, bytes) && adopt(std::move(bytes), path);
}

bool ResourceArchive::openBytes(std::vector<std::uint8_t> bytes, const std::string& path) {
    return adopt(ByteBuffer(bytes.begin(), bytes.end()), path);
}

// The old archive is closed before the new bytes are parsed, so a failure leaves the object
// closed. The counters restart only on success.
bool ResourceArchive::adopt(ByteBuffer bytes, const std::string& path) {
    close();
    PeResourceReader reader;
    if (!reader.parse(bytes.data(), bytes.size())) {
        return false;
    }
    // The reader points into the buffer, and moving a vector keeps its storage.
    bytes_ = std::move(bytes);
    reader_ = reader;
    path_ = path;
    unpackedBytes_.store(0, std::memory_order_relaxed);
    unpackedEntries_.store(0, std::memory_order_relaxed);
    return true;
}

// bytes_ and reader_ are emptied together, because the reader holds pointers into the buffer. The
// unpacking counters keep their totals until another archive is adopted.
void ResourceArchive::close() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    reader_ = PeResourceReader();
    path_.clear();
}

bool ResourceArchive::findPacked(const std::string& name, PackedEntry& entry) const {
    PeResourceReader::Resource resource;
    // An entry starts with two 32-bit sizes, packed then unpacked. Requiring these 8 bytes also
    // keeps the subtraction below from wrapping.
    if (!isOpen() || !reader_.findNamed(kEntryType, name, resource) || resource.size < 8) {
        return false;
    }
    // In a resource of 108 bytes, packed may be at most 100; with 100, unpacked may be at most 100
    // * 1032 + 64 = 103264. Bytes left over after the packed stream are tolerated.
    const std::uint32_t packed = le32(resource.data);
    const std::uint32_t unpacked = le32(resource.data + 4);
    // Deflate cannot expand more than about 1032 to 1: a larger claim is damage, refused
    // before the buffer is made.
    if (packed > resource.size - 8 || unpacked > kMaxArchiveEntryBytes ||
        unpacked > std::uint64_t{packed} * 1032 + 64) {
        return false;
    }
    // The stream is not copied: it points into bytes_ and is valid only until the archive is
    // closed or replaced.
    entry = {resource.data + 8, packed, unpacked};
    return true;
}

// Relaxed order is enough because the counters are plain totals and no other data is published
// through them.
void ResourceArchive::countUnpacked(std::uint64_t bytes, bool wholeEntry) const {
    unpackedBytes_.fetch_add(bytes, std::memory_order_relaxed);
    if (wholeEntry) {
        unpackedEntries_.fetch_add(1, std::memory_order_relaxed);
    }
}

// Works in a local buffer and hands it over at the end, so data and size stay untouched on each
// failure path.
template <class Buffer>
bool ResourceArchive::unpackEntry(const std::string& name, Buffer& data,
                                  std::uint32_t& size) const {
    PackedEntry entry;
    if (!findPacked(name, entry)) {
        return false;
    }
    Buffer buffer;
    // Rounded up to a multiple of 4: 10 becomes 12, and 12 stays 12. The padding is cleared with
    // the unfilled tail, then cut off by the resize below.
    resizeForWriting(buffer, (static_cast<std::size_t>(entry.unpacked) + 3) & ~std::size_t{3});
    // Going in, this is the room offered; coming out, the bytes written. Offering the declared
    // size rather than the rounded one makes a longer stream fail.
    uLongf available = entry.unpacked;
    const int status = uncompress(buffer.data(), &available, entry.stream, entry.packed);
    countUnpacked(available, true);
    if (status != Z_OK) {
        return false;
    }
    // A stream that unpacks to less than declared leaves zeros, never stale bytes.
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(available), buffer.end(),
              std::uint8_t{0});
    buffer.resize(entry.unpacked);
    data = std::move(buffer);
    size = entry.unpacked;
    return true;
}

bool ResourceArchive::peekPictureSize(const std::string& name, std::uint32_t& width,
                                      std::uint32_t& height) const {
    PackedEntry entry;
    if (!findPacked(name, entry)) {
        return false;
    }
    // The signature and the IHDR chunk up to the picture size.
    std::uint8_t head[24] = {};
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(entry.stream);
    stream.avail_in = entry.packed;
    // An entry declared shorter than 24 bytes asks for less, so got falls short and the entry is
    // refused.
    const uInt wanted = std::min<uInt>(sizeof head, entry.unpacked);
    stream.next_out = head;
    stream.avail_out = wanted;
    // Z_OK is the usual result, as the 24 bytes are full long before the stream ends.
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    const std::size_t got = wanted - stream.avail_out;
    inflateEnd(&stream);
    countUnpacked(got, false);
    if ((status != Z_OK && status != Z_STREAM_END) || got < sizeof head ||
        !pictureWithinLimit(head, sizeof head)) {
        return false;
    }
    // The width follows the signature (8 bytes), chunk length (4) and chunk type (4); the height
    // comes 4 bytes later.
    width = be32(head + 16);
    height = be32(head + 20);
    return true;
}

bool ResourceArchive::loadEntry(const std::string& name, std::vector<std::uint8_t>& data,
                                std::uint32_t& size) const {
    return unpackEntry(name, data, size);
}

bool ResourceArchive::pictureWithinLimit(const std::uint8_t* png, std::size_t size) {
    // Signature, then the IHDR chunk: length, type, width, height (big-endian).
    static constexpr std::uint8_t kHeader[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (png == nullptr || size < 24 || !std::equal(kHeader, kHeader + 16, png)) {
        return false;
    }
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32. The limit is inclusive:
    // 4096 x 4096 is exactly 16777216 pixels and passes.
    const std::uint64_t pixels = std::uint64_t{be32(png + 16)} * be32(png + 20);
    return pixels <= static_cast<std::uint64_t>(kMaxArchivePicturePixels);
}

bool ResourceArchive::loadPicture(const std::string& name, PngImage& picture) const {
    picture.reset();
    // An entry that is no picture, or one too large, is refused before it is unpacked whole.
    std::uint32_t width = 0, height = 0;
    ByteBuffer bytes;
    std::uint32_t size = 0;
    if (!peekPictureSize(name, width, height) || !unpackEntry(name, bytes, size) ||
        !pictureWithinLimit(bytes.data(), bytes.size())) {
        return false;
    }
    picture.loadMemory(bytes.data(), bytes.size());
    return !picture.isEmpty();
}

bool ResourceArchive::loadString(int id, std::string& text) const {
    std::string found;
    // An empty string counts as missing, and text keeps its value on failure.
    if (!isOpen() || !reader_.findString(id, found) || found.empty()) {
        return false;
    }
    text = std::move(found);
    return true;
}

std::vector<ResourceArchive::EntryInfo> ResourceArchive::entries() const {
    std::vector<EntryInfo> result;
    if (!isOpen()) {
        return result;
    }
    // Damaged entries are listed too, with headerValid false. A true value speaks only for the
    // packed size: findPacked may still refuse the entry for its unpacked size.
    for (const PeResourceReader::Resource& resource : reader_.namedResources(kEntryType)) {
        EntryInfo info;
        info.name = resource.name;
        if (resource.size >= 8) {
            info.packedSize = le32(resource.data);
            info.unpackedSize = le32(resource.data + 4);
            info.headerValid = info.packedSize <= resource.size - 8;
        }
        result.push_back(std::move(info));
    }
    return result;
}

std::vector<std::pair<int, std::string>> ResourceArchive::strings() const {
    return isOpen() ? reader_.strings() : std::vector<std::pair<int, std::string>>{};
}

} // namespace vekss
