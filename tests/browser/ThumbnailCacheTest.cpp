// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/ThumbnailCache.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "support/PngBytes.h"
#include "support/SampleFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

using namespace vekss;
using vekss::testing::sampleFolder;
using vekss::testing::TempFolder;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of w x h whose bytes follow from seed.
ThumbnailPicture pictureOf(int width, int height, int seed) {
    ThumbnailPicture picture;
    picture.width = width;
    picture.height = height;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16, while
    // 160 needs 480 and gets no padding.
    picture.stride = (width * 3 + 3) / 4 * 4;
    picture.bgr.resize(static_cast<std::size_t>(picture.stride) * height);
    for (std::size_t i = 0; i < picture.bgr.size(); ++i) {
        // The shifted index keeps the pattern from simply repeating every 256 bytes, so a row or
        // block read from the wrong place shows up. Padding bytes are filled as well.
        picture.bgr[i] = static_cast<std::uint8_t>((i * 7 + seed * 13) ^ (i >> 5));
    }
    return picture;
}

// A file that can't be opened gives an empty result, not an error; the check for removed leftovers
// at the end of StaysWithinItsBound relies on that.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Adds up the regular files directly in the folder, names starting with a dot included, and
// doesn't descend into subfolders. A folder that can't be opened counts as 0 bytes and 0 files.
std::int64_t folderBytes(const std::string& folder, int* files = nullptr) {
    std::int64_t total = 0;
    int count = 0;
    if (DIR* dir = ::opendir(folder.c_str()); dir != nullptr) {
        while (const dirent* entry = ::readdir(dir)) {
            struct stat info {};
            if (::stat((folder + "/" + entry->d_name).c_str(), &info) == 0 &&
                S_ISREG(info.st_mode)) {
                total += info.st_size;
                ++count;
            }
        }
        ::closedir(dir);
    }
    if (files != nullptr) {
        *files = count;
    }
    return total;
}

// The order of the members matters: lines is initialised from entries, so entries has to be
// declared first.
struct SampleKeys {
    std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    std::vector<CaptureListLine> lines = captureListLines(entries);
    // The box is four wide to three high, so 160 gives 160 x 120. A line number beyond the sample
    // folder's lines throws from at() and fails the test.
    ThumbnailKey key(std::size_t line, int box = 160) const {
        return ThumbnailKey::of(entries, lines.at(line).group, box, box * 3 / 4);
    }
};

} // namespace

TEST(ThumbnailCache, DefaultFolder) {
    EXPECT_EQ(ThumbnailCache::defaultFolder("/x/cache", "/home/u"),
              "/x/cache/vekssedit/thumbnails/");
    EXPECT_EQ(ThumbnailCache::defaultFolder(nullptr, "/home/u"),
              "/home/u/.cache/vekssedit/thumbnails/");
    // A relative XDG_CACHE_HOME is to be ignored.
    EXPECT_EQ(ThumbnailCache::defaultFolder("cache", "/home/u"),
              "/home/u/.cache/vekssedit/thumbnails/");
    // With neither a cache folder nor a home there is no place to store thumbnails, and the result
    // is empty.
    EXPECT_EQ(ThumbnailCache::defaultFolder("", nullptr), "");
}

// A stored thumbnail reads back whole, named by its key's MD5, with the two text chunks that
// tie it to its file.
TEST(ThumbnailCache, StoresAndLoadsWithItsChunks) {
    TempFolder folder;
    const SampleKeys sample;
    // The folder "thumbs" doesn't exist yet; store has to create it, readable by its owner only,
    // as the mode check below expects.
    ThumbnailCache cache(folder.path() + "/thumbs");
    const ThumbnailKey key = sample.key(2);
    const ThumbnailPicture picture = pictureOf(160, 91, 1);
    ThumbnailPicture loaded;
    EXPECT_FALSE(cache.load(key, 160, 91, loaded));
    ASSERT_TRUE(cache.store(key, picture));
    EXPECT_EQ(cache.pathOf(key), folder.path() + "/thumbs/" + key.md5Hex() + ".png");
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() + "/thumbs").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::map<std::string, std::string> texts;
    ASSERT_TRUE(readPngTexts(readBytes(cache.pathOf(key)), texts));
    EXPECT_EQ(texts.at("Thumb::URI"), key.uri());
    EXPECT_EQ(texts.at("Thumb::MTime"), std::to_string(key.mtime()));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The third slash begins the absolute path.
    EXPECT_EQ(key.uri().rfind("file:///", 0), 0u);

    ASSERT_TRUE(cache.load(key, 160, 91, loaded));
    EXPECT_EQ(loaded.width, 160);
    EXPECT_EQ(loaded.height, 91);
    // Rows are compared one by one, and only their 480 pixel bytes, because the loaded picture may
    // have another stride and its padding means nothing.
    for (int y = 0; y < 91; ++y) {
        ASSERT_TRUE(std::equal(loaded.bgr.begin() + y * loaded.stride,
                               loaded.bgr.begin() + y * loaded.stride + 160 * 3,
                               picture.bgr.begin() + y * picture.stride));
    }
    // Another size than the line's picture fits to is no hit.
    EXPECT_FALSE(cache.load(key, 160, 90, loaded));
    // Another line has another key and therefore another file name, where nothing was stored.
    EXPECT_FALSE(cache.load(sample.key(3), 160, 91, loaded));
}

// Whatever lies at a thumbnail's name is only taken when it is one of ours for that key; a
// bad file is not trusted and the next store replaces it.
TEST(ThumbnailCache, DamagedForeignOrStaleFilesAreReplaced) {
    const SampleKeys sample;
    const ThumbnailKey key = sample.key(2);
    const ThumbnailKey other = sample.key(3);
    const ThumbnailPicture picture = pictureOf(160, 91, 2);
    // A complete file that load would accept, encoded without the cache; several cases below
    // damage a copy of it, so that a single fault is the reason for the refusal.
    Bytes good;
    ASSERT_TRUE(encodeThumbnailPng(
        picture, {{"Thumb::URI", key.uri()}, {"Thumb::MTime", std::to_string(key.mtime())}}, good));
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a lambda
    // that returns bytes.
    auto encoded = [&](const std::map<std::string, std::string>& texts) {
        Bytes bytes;
        EXPECT_TRUE(encodeThumbnailPng(picture, texts, bytes));
        return bytes;
    };
    const std::string mtime = std::to_string(key.mtime());
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"truncated",
         [&](const std::string& p) {
             writeBytes(p, Bytes(good.begin(), good.begin() + good.size() / 2));
         }},
        {"a byte of a text chunk changed",
         [&](const std::string& p) {
             Bytes bytes = good;
             // The PNG signature and header chunk take 33 bytes (8 + 25), the next chunk's length
             // and type 8 more. Byte 53 thus lies in that chunk's data, and its checksum no longer
             // matches.
             bytes[33 + 8 + 12] ^= 1;
             writeBytes(p, bytes);
         }},
        {"a PNG without chunks", [&](const std::string& p) { writeBytes(p, encoded({})); }},
        {"another file's URI",
         [&](const std::string& p) {
             writeBytes(p, encoded({{"Thumb::URI", other.uri()}, {"Thumb::MTime", mtime}}));
         }},
        {"an older time",
         [&](const std::string& p) {
             writeBytes(p, encoded({{"Thumb::URI", key.uri()},
                                    {"Thumb::MTime", std::to_string(key.mtime() - 1)}}));
         }},
        {"another size",
         [&](const std::string& p) {
             Bytes bytes;
             // Both texts are right here, so only the size, 96 x 54 where 160 x 91 is asked for,
             // can give the file away.
             encodeThumbnailPng(pictureOf(96, 54, 2),
                                {{"Thumb::URI", key.uri()}, {"Thumb::MTime", mtime}}, bytes);
             writeBytes(p, bytes);
         }},
        {"no PNG at all", [&](const std::string& p) { writeBytes(p, Bytes(300, 'x')); }},
        {"the right chunks over damaged pixels",
         [&](const std::string& p) {
             Bytes bytes = good;
             // The end chunk fills the last 12 bytes and the checksum before it 4, so 20 from the
             // end falls in the last data bytes of the chunk in front.
             bytes[bytes.size() - 20] ^= 0xFF;
             writeBytes(p, bytes);
         }},
        {"larger than any thumbnail",
         [&](const std::string& p) {
             Bytes bytes = good;
             // The added zeros come after a complete PNG and take the file just one byte over the
             // limit.
             bytes.resize(static_cast<std::size_t>(ThumbnailCache::kMaxFileBytes) + 1);
             writeBytes(p, bytes);
         }},
        {"a folder", [&](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }},
        {"a FIFO", [&](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder and cache of its own, so nothing stored for one case can answer
        // for the next.
        TempFolder folder;
        ThumbnailCache cache(folder.path());
        const std::string path = cache.pathOf(key);
        c.make(path);
        ThumbnailPicture loaded;
        // For the FIFO this call must also return at all: an ordinary blocking open for reading
        // would wait for a writer that never comes.
        EXPECT_FALSE(cache.load(key, 160, 91, loaded));
        // A refused file must leave nothing half decoded in the caller's picture.
        EXPECT_TRUE(loaded.isEmpty());
        if (c.what == std::string("a folder")) {
            EXPECT_FALSE(cache.store(key, picture)); // never removed: it is not ours
            continue;
        }
        // Storing has to succeed over whatever else lies at the name, the FIFO included, and the
        // load after it shows that the old content is gone.
        ASSERT_TRUE(cache.store(key, picture));
        EXPECT_TRUE(cache.load(key, 160, 91, loaded));
    }
}

// However many thumbnails are stored, the folder never holds more than the bound, the newest
// stay, and files that are not thumbnails are left alone.
TEST(ThumbnailCache, StaysWithinItsBound) {
    TempFolder folder;
    const SampleKeys sample;
    std::ofstream(folder.file("notes.txt")) << "mine";
    const ThumbnailPicture picture = pictureOf(160, 91, 3);
    Bytes one;
    ASSERT_TRUE(encodeThumbnailPng(picture, {}, one));
    // The size is measured without text chunks, while stored files carry two, so slightly fewer
    // than ten thumbnails fit.
    const std::int64_t bound = static_cast<std::int64_t>(one.size()) * 10;
    ThumbnailCache cache(folder.path(), bound);
    std::vector<ThumbnailKey> keys;
    // Sixty box sizes of one line give sixty keys, about six times what the bound allows, so
    // trimming has to happen several times on the way.
    for (int box = 100; box < 160; ++box) {
        keys.push_back(sample.key(2, box));
        ASSERT_TRUE(cache.store(keys.back(), picture));
        // The 4 bytes taken off are notes.txt, which doesn't count towards the bound. Checking
        // after each store catches a folder that goes over only for a while.
        ASSERT_LE(folderBytes(folder.path()) - 4, bound) << "after " << keys.size();
    }
    ThumbnailPicture loaded;
    EXPECT_TRUE(cache.load(keys.back(), 160, 91, loaded));
    EXPECT_FALSE(cache.load(keys.front(), 160, 91, loaded));
    EXPECT_EQ(readBytes(folder.file("notes.txt")).size(), 4u);
    int files = 0;
    folderBytes(folder.path(), &files);
    // One is notes.txt. Three quarters of ten sizes is 7.5, which leaves room for seven whole
    // thumbnails right after a trim.
    EXPECT_GE(files, 1 + 7); // trimmed to three quarters, not emptied
    EXPECT_LE(cache.trim(), bound);

    // What a writer killed long ago left goes; a file being written now stays.
    std::ofstream(folder.file(".part-old.png.AbC123")) << "cut";
    std::ofstream(folder.file(".part-new.png.XyZ789")) << "coming";
    // The pair is access time, then modification time; both are set far back so that the file
    // looks long abandoned.
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(".part-old.png.AbC123").c_str(), longAgo, 0), 0);
    cache.trim();
    // It held 3 bytes, so empty means removed.
    EXPECT_TRUE(readBytes(folder.file(".part-old.png.AbC123")).empty());
    EXPECT_EQ(readBytes(folder.file(".part-new.png.XyZ789")).size(), 6u);
}
