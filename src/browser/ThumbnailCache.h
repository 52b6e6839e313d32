// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureThumbnail.h"
#include "ThumbnailKey.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace vekss {

// The thumbnails made before, kept as PNG files in one folder: each named by the MD5 of its
// key, with the line's first file in a Thumb::URI text chunk and the newest part's time in
// Thumb::MTime, as desktop thumbnailers keep theirs. A file is only taken when its name, both
// chunks and its size all match; anything else (damaged, foreign, stale) is ignored and
// replaced by the next store. The folder holds at most maxBytes of thumbnails: a store that
// passes the bound removes the oldest files first. Safe to use from several threads.
class ThumbnailCache {
public:
    static constexpr std::int64_t kDefaultMaxBytes = std::int64_t{256} << 20;
    // No thumbnail file comes near this; a larger one is not read at all.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 20;

    explicit ThumbnailCache(std::string folder, std::int64_t maxBytes = kDefaultMaxBytes);

    // $XDG_CACHE_HOME/vekssedit/thumbnails/, by default ~/.cache/vekssedit/thumbnails/; empty
    // when neither variable gives an absolute folder (nothing is cached then).
    static std::string defaultFolder(const char* cacheHome, const char* home);
    static std::string defaultFolder();

    const std::string& folder() const { return folder_; }
    std::string pathOf(const ThumbnailKey& key) const;

    // The cached thumbnail of key, when one of exactly width x height is there and matches.
    bool load(const ThumbnailKey& key, int width, int height, ThumbnailPicture& picture) const;
    // Writes picture for key (through a temporary file renamed over it: a reader never sees
    // half a file), then keeps the bound. False when it cannot be written.
    bool store(const ThumbnailKey& key, const ThumbnailPicture& picture);
    // Removes the oldest thumbnails until the folder holds at most three quarters of the
    // bound, when it holds more than the bound, and the temporary files of writers that died;
    // returns the bytes it holds afterwards.
    std::int64_t trim();

private:
    std::int64_t trimLocked();

    std::string folder_;
    std::int64_t maxBytes_;
    std::mutex mutex_;
    // Bytes the folder holds, as far as this cache knows; -1 until it was counted.
    std::int64_t heldBytes_ = -1;
};

// The PNG file of a thumbnail with its text chunks after the header, in the order given.
bool encodeThumbnailPng(const ThumbnailPicture& picture,
                        const std::map<std::string, std::string>& texts,
                        std::vector<std::uint8_t>& out);

// The text chunks of a PNG file (keyword and text of every tEXt chunk up to IEND); false when
// the file is no PNG, a chunk reaches past its end or fails its checksum, or IEND is missing.
bool readPngTexts(const std::vector<std::uint8_t>& bytes,
                  std::map<std::string, std::string>& texts);

} // namespace vekss
