// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureThumbnail.h"
#include "browser/CaptureComposer.h"
#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "browser/ThumbnailKey.h"
#include "capwriter/SampleCaptures.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "support/SampleFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>

using namespace vekss;
using vekss::testing::sampleFolder;
using vekss::testing::TempFolder;

TEST(CaptureThumbnail, FitsTheBoxKeepingTheAspect) {
    struct Case {
        int width, height, boxWidth, boxHeight;
        int fittedWidth, fittedHeight;
    };
    // Sizes round to the nearest pixel: 480 x 272 in a 96-wide box gives 272 * 96 / 480 = 54.4, so
    // 54, while in a 160-wide box it gives 90.7, so 91. The 480 x 1360 picture is bound by its
    // height instead: 480 * 120 / 1360 = 42.4, so 42.
    const Case cases[] = {
        {480, 272, 96, 56, 96, 54},     // a photo in a list line
        {480, 272, 160, 120, 160, 91},  // the same in the grid
        {800, 544, 160, 120, 160, 109}, // a 2 x 2 panorama
        {480, 1360, 160, 120, 42, 120}, // taller than wide
        {16, 16, 96, 56, 16, 16},       // never enlarged
        {20000, 10, 96, 56, 96, 1},     // a sliver keeps one row
        {0, 272, 96, 56, 0, 0},         {480, 272, 0, 56, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the zeros expected for an empty picture or box are written
        // by fitThumbnail itself and not left over from here.
        int width = -1;
        int height = -1;
        fitThumbnail(c.width, c.height, c.boxWidth, c.boxHeight, width, height);
        EXPECT_EQ(width, c.fittedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.fittedHeight) << c.width << "x" << c.height;
    }
}

// Every line's thumbnail is the preview's picture (the same composition) scaled by the area
// average, byte for byte.
TEST(CaptureThumbnail, IsThePreviewsPictureScaled) {
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    // Without a minimum an empty scan would let the loop below pass without comparing anything.
    ASSERT_GE(lines.size(), 6u);
    for (const CaptureListLine& line : lines) {
        SCOPED_TRACE(line.text);
        DibCanvas preview;
        ASSERT_TRUE(composeGroup(entries, line.group, preview));
        int width = 0;
        int height = 0;
        fitThumbnail(preview.width(), preview.height(), 160, 120, width, height);
        // The reference repeats the steps by hand: compose the whole group, fit it to the same 160
        // x 120 box, then shrink it in a single stretchRect over the full picture.
        DibCanvas expected;
        ASSERT_TRUE(
            expected.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height));
        stretchRect(*expected.image(), 0, 0, width, height, *preview.image(), 0, 0, preview.width(),
                    preview.height());

        ThumbnailPicture thumbnail;
        ASSERT_TRUE(makeCaptureThumbnail(entries, line.group, 160, 120, thumbnail));
        ASSERT_EQ(thumbnail.width, width);
        ASSERT_EQ(thumbnail.height, height);
        const RasterImage& rows = *expected.image();
        // Rows are compared one at a time because each buffer has its own row length. Only the
        // width * 3 colour bytes count, so padding at a row's end can't fail the test.
        for (int y = 0; y < height; ++y) {
            ASSERT_EQ(0, std::memcmp(thumbnail.bgr.data() + y * thumbnail.stride,
                                     rows.pixels() + y * rows.rowBytes(),
                                     static_cast<std::size_t>(width) * 3))
                << "row " << y;
        }
    }
    // A group that no entry has must fail and leave the picture empty.
    ThumbnailPicture none;
    EXPECT_FALSE(makeCaptureThumbnail(entries, 9999, 160, 120, none));
    EXPECT_TRUE(none.isEmpty());
}

TEST(ThumbnailKey, DigestsAndUris) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Each UTF-8 byte outside ASCII is escaped on its own, so one kanji becomes three escapes. The
    // slashes and the characters _ - . ~ stay as they are.
    EXPECT_EQ(fileUri("/home/taro/写真 1/a_b-c.~png"),
              "file:///home/taro/%E5%86%99%E7%9C%9F%201/a_b-c.~png");
    // Left bare, these three would be read as the start of an escape, a fragment and a query.
    EXPECT_EQ(fileUri("/a%b#c?d"), "file:///a%25b%23c%3Fd");
}

// A panorama's key covers every part it is composed of: touching or growing any one part, or
// another box, gives another key; the same files give the same key.
TEST(ThumbnailKey, ChangesWithEveryPartsSizeAndTime) {
    TempFolder folder;
    const auto sampled = vekss::testing::writeSampleFolder(folder.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(folder.path() + "/");
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    const int group = lines[1].group; // the 4 x 3 panorama
    const std::vector<std::string> parts = composedFiles(entries, group);
    ASSERT_EQ(parts.size(), 12u);
    const ThumbnailKey original = ThumbnailKey::of(entries, group, 160, 120);
    EXPECT_EQ(original.md5Hex().size(), 32u);
    EXPECT_EQ(original.uri(), fileUri(parts.front()));
    EXPECT_EQ(ThumbnailKey::of(entries, group, 160, 120).md5Hex(), original.md5Hex());
    EXPECT_NE(ThumbnailKey::of(entries, group, 96, 56).md5Hex(), original.md5Hex());
    EXPECT_NE(ThumbnailKey::of(entries, lines[0].group, 160, 120).md5Hex(), original.md5Hex());

    // insert().second is false for a key already in the set, so every change below has to differ
    // from all the earlier states, not just from the original.
    std::set<std::string> keys{original.md5Hex()};
    for (const std::string& part : parts) {
        SCOPED_TRACE(part);
        struct stat info {};
        ASSERT_EQ(::stat(part.c_str(), &info), 0);
        // Another modification time, a second later.
        const timespec later[2] = {info.st_atim, {info.st_mtim.tv_sec + 1, info.st_mtim.tv_nsec}};
        ASSERT_EQ(::utimensat(AT_FDCWD, part.c_str(), later, 0), 0);
        // The entries are the ones scanned before the loop, so a different key can only come from
        // looking at the files on disk again.
        const ThumbnailKey touched = ThumbnailKey::of(entries, group, 160, 120);
        EXPECT_TRUE(keys.insert(touched.md5Hex()).second);
        // The key's time is that of the newest part, in whole seconds: if all parts stood at 1000,
        // touching one to 1001 gives 1001.
        EXPECT_EQ(touched.mtime(), std::max<std::int64_t>(original.mtime(), later[1].tv_sec));
        // The same time again, one byte longer.
        std::ofstream(part, std::ios::app | std::ios::binary) << '\0';
        // The append moved the modification time, so it is put back to leave the size as the only
        // difference. The temporary stream is already closed by then, so no late write can move
        // the time again.
        const timespec same[2] = {info.st_atim, later[1]};
        ASSERT_EQ(::utimensat(AT_FDCWD, part.c_str(), same, 0), 0);
        EXPECT_TRUE(keys.insert(ThumbnailKey::of(entries, group, 160, 120).md5Hex()).second);
    }
    // A part that went is a change too.
    ASSERT_EQ(std::remove(parts.back().c_str()), 0);
    EXPECT_TRUE(keys.insert(ThumbnailKey::of(entries, group, 160, 120).md5Hex()).second);
}
