// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/CaptureSearch.h"
#include "capwriter/SampleCaptures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A PNG that declares a big RGB picture but holds only a few bytes of it.
std::string declaredPicture(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, width);
    put32(header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", std::string("\x78\x9c\x63\x00\x00", 5));
    putChunk(png, "IEND", "");
    return png;
}

bool sameEntries(const std::vector<CaptureListEntry>& a, const std::vector<CaptureListEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].group != b[i].group || a[i].column != b[i].column ||
            a[i].row != b[i].row || a[i].show != b[i].show) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(SearchMemory, CostFollowsFileAndDeclaredPixels) {
    TempFolder dir;
    const std::string capture = dir.file("capture.png");
    ASSERT_TRUE(vekss::testing::writeCaptureFile(
        capture, 480, 272, 0, 0, 480, 272, 7,
        vekss::testing::photoChunks("Farm", 480, 272, 1, 1, vekss::testing::sampleRanch(1))));
    const auto captureBytes = std::filesystem::file_size(capture);
    dir.writeBytes("big.png", declaredPicture(4096, 4096));
    dir.writeBytes("edge.png", declaredPicture(2048, 2048));
    dir.writeBytes("over.png", declaredPicture(20000, 20000));
    dir.writeBytes("junk.png", std::string(5000, 'x'));
    const std::uint64_t mib = 1u << 20;
    struct Case {
        std::string path;
        std::uint64_t cost;
    };
    const Case cases[] = {
        // A capture: the file, its pixels as Rgba and a little for the decoder.
        {capture, captureBytes + 480 * 272 * 4 + mib},
        {dir.file("edge.png"),
         std::filesystem::file_size(dir.file("edge.png")) + 2048ull * 2048 * 4 + mib},
        // Beyond a few megapixels the decode takes the whole budget: one at a time.
        {dir.file("big.png"), kSearchDecodeBudget},
        // Refused by the load before any pixels exist.
        {dir.file("over.png"), std::filesystem::file_size(dir.file("over.png")) + mib},
        {dir.file("junk.png"), 5000 + mib},
        {dir.file("missing.png"), mib},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(searchDecodeCost(c.path), c.cost) << c.path;
    }
}

TEST(SearchMemory, LargePicturesDecodeOneAtATimeWithTheSameResult) {
    TempFolder dir;
    std::string error;
    ASSERT_TRUE(vekss::testing::writeSampleFolder(dir.path(), error)) << error;
    for (int i = 0; i < 8; ++i) {
        dir.writeBytes("huge" + std::to_string(i) + ".png", declaredPicture(4096, 3000 + i));
    }
    const std::vector<CaptureListEntry> one = scanCaptureFolder(dir.path(), 1);
    ASSERT_FALSE(one.empty());
    for (int threads : {2, 8}) {
        SearchDecodeStats stats;
        const std::vector<CaptureListEntry> many = scanCaptureFolder(dir.path(), threads, &stats);
        EXPECT_TRUE(sameEntries(one, many)) << threads;
        EXPECT_EQ(stats.peakLargeDecodes, 1) << threads;
        EXPECT_LE(stats.peakBytes, kSearchDecodeBudget) << threads;
        EXPECT_GT(stats.peakBytes, 0u) << threads;
    }
}
