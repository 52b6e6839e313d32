// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PeResourceReader.h"

#include "png/ByteBuffer.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace vekss {

// Entries larger than this when unpacked are refused: a damaged or hostile archive must not
// make the program allocate without bound.
constexpr std::uint32_t kMaxArchiveEntryBytes = 64u << 20;
// Pixels one archive picture may declare: far more than any artwork needs, far less than the
// general PNG limit, which a few bytes of hostile archive could otherwise claim many times.
constexpr std::int64_t kMaxArchivePicturePixels = std::int64_t{16} << 20;

class PngImage;

// An open .dlz archive: a resource-only PE library with zlib-packed entries of type "Z" and
// numbered strings.
class ResourceArchive {
public:
    struct EntryInfo {
        std::string name;
        std::uint32_t packedSize = 0;
        std::uint32_t unpackedSize = 0;
        bool headerValid = false;
    };

    ResourceArchive() = default;
    ResourceArchive(const ResourceArchive&) = delete;
    ResourceArchive& operator=(const ResourceArchive&) = delete;
    virtual ~ResourceArchive();

    // Opens fileName; a bare name is looked for in $VEKSSEDIT_DATA_DIR, beside the
    // executable, then in the installed data folder. Closes any open file first.
    bool open(const std::string& fileName);
    // Opens an archive already read into memory; path only names it.
    bool openBytes(std::vector<std::uint8_t> bytes, const std::string& path);
    void close();
    bool isOpen() const { return !bytes_.empty(); }
    const std::string& path() const { return path_; }

    // Unpacks the named entry; size is its declared unpacked size. On failure data and size
    // are left as they were.
    bool loadEntry(const std::string& name, std::vector<std::uint8_t>& data,
                   std::uint32_t& size) const;
    // Unpacks and decodes the named picture entry into picture (emptied first). False when the
    // entry is missing or damaged, is not a PNG, or declares more than
    // kMaxArchivePicturePixels.
    bool loadPicture(const std::string& name, PngImage& picture) const;
    // Unpacks only the start of the named entry: true with the declared size when it is a
    // PNG picture of at most kMaxArchivePicturePixels. Costs a few bytes of unpacking, however
    // large the entry.
    bool peekPictureSize(const std::string& name, std::uint32_t& width,
                         std::uint32_t& height) const;
    // True when the PNG bytes declare a picture of at most kMaxArchivePicturePixels.
    static bool pictureWithinLimit(const std::uint8_t* png, std::size_t size);
    // True when a non-empty string with that number exists.
    bool loadString(int id, std::string& text) const;

    std::vector<EntryInfo> entries() const;
    std::vector<std::pair<int, std::string>> strings() const;

    // The work of unpacking since the archive was opened: bytes inflated (whole entries and
    // the starts peekPictureSize reads) and entries unpacked whole.
    std::uint64_t unpackedBytes() const { return unpackedBytes_.load(std::memory_order_relaxed); }
    std::uint64_t unpackedEntries() const {
        return unpackedEntries_.load(std::memory_order_relaxed);
    }

    // Where open would look for a bare file name, in order.
    static std::vector<std::string> searchFolders();

private:
    bool openPath(const std::string& path);
    bool adopt(ByteBuffer bytes, const std::string& path);
    struct PackedEntry {
        const std::uint8_t* stream = nullptr;
        std::uint32_t packed = 0;
        std::uint32_t unpacked = 0;
    };
    bool findPacked(const std::string& name, PackedEntry& entry) const;
    template <class Buffer>
    bool unpackEntry(const std::string& name, Buffer& data, std::uint32_t& size) const;
    void countUnpacked(std::uint64_t bytes, bool wholeEntry) const;

    ByteBuffer bytes_;
    PeResourceReader reader_;
    std::string path_;
    // Counted from any thread that reads the archive.
    mutable std::atomic<std::uint64_t> unpackedBytes_{0};
    mutable std::atomic<std::uint64_t> unpackedEntries_{0};
};

} // namespace vekss
