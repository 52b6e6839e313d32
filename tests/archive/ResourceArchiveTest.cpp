// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ResourceArchive.h"
#include "archive/ArchiveContactSheet.h"
#include "archive/ArchiveHealth.h"
#include "png/PngImage.h"
#include "support/PeBuilder.h"
#include "support/PngBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

// A file that cannot be opened gives an empty string and no error, so callers have to notice that
// themselves, as DamagedFiles does with its size check.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Goes from the highest byte down, shifting the value each time. The cast matters where char is
// signed: without it a byte of 0x80 would be extended to 0xFFFFFF80 and overwrite the bytes
// gathered so far. The caller must keep at + 4 within the string.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Lowest byte first, the reverse of le32: 0x80000000 is written as 00 00 00 80.
void setLE32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
}

// Tries every entry and string of a file; nothing may crash whatever the file holds.
void readEverything(std::vector<std::uint8_t> bytes) {
    ResourceArchive archive;
    // Refusing the file is as good an outcome as opening it. The results below are ignored for the
    // same reason.
    if (!archive.openBytes(std::move(bytes), "damaged")) {
        return;
    }
    for (const auto& entry : archive.entries()) {
        std::vector<std::uint8_t> data;
        std::uint32_t size = 0;
        archive.loadEntry(entry.name, data, size);
    }
    std::string text;
    // String resources are stored in blocks of 16, block number id / 16 + 1, so these ids fall in
    // blocks 1, 1, 2, 32, 32 and 4096. That covers both ends of the id range and two strings of
    // one block.
    for (int id : {0, 1, 17, 500, 501, 65535}) {
        archive.loadString(id, text);
    }
    archive.strings();
}

} // namespace

TEST(ResourceArchive, GoodEntriesAndStrings) {
    ResourceArchive archive;
    ASSERT_TRUE(archive.open(VEKSS_TEST_ARCHIVE));
    std::vector<std::uint8_t> data;
    std::uint32_t size = 0;
    ASSERT_TRUE(archive.loadEntry("P_TEST", data, size));
    EXPECT_EQ(size, 1000u);
    ASSERT_EQ(data.size(), 1000u);
    // The cast keeps the low 8 bits: 999 × 31 + 7 = 30,976 = 121 × 256, so the last byte is 0.
    EXPECT_EQ(data[999], static_cast<std::uint8_t>(999 * 31 + 7));
    EXPECT_TRUE(archive.loadEntry("p_test", data, size)); // names compare without case
    ASSERT_TRUE(archive.loadEntry("H", data, size));
    EXPECT_EQ(size, 25u);
    // An empty entry loads successfully, so callers must tell failure by the return value and not
    // by a size of 0.
    ASSERT_TRUE(archive.loadEntry("EMPTY", data, size));
    EXPECT_EQ(size, 0u);

    std::string text;
    EXPECT_TRUE(archive.loadString(17, text));
    EXPECT_EQ(text, "seventeen");
    EXPECT_TRUE(archive.loadString(500, text));
    EXPECT_EQ(text, "木の枠,H_F,P_F,1,20,2,0,251,251,251");
    EXPECT_TRUE(archive.loadString(501, text));
    EXPECT_EQ(text, "\"q\" \\ \n");
    // A marker value: an id without a string and a negative id must both fail and leave the output
    // as it was.
    text = "kept";
    EXPECT_FALSE(archive.loadString(2, text));
    EXPECT_FALSE(archive.loadString(-1, text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(archive.strings().size(), 4u);
    // Damaged entries are listed too: the three loaded above and the five that exist but fail to
    // load in the next test.
    EXPECT_EQ(archive.entries().size(), 8u);
}

TEST(ResourceArchive, DamagedEntriesFailWithoutTouchingTheOutputs) {
    ResourceArchive archive;
    ASSERT_TRUE(archive.open(VEKSS_TEST_ARCHIVE));
    for (const char* name : {"TOOBIG", "HUGE", "BROKEN", "OVERRUN", "SHORT", "MISSING"}) {
        // Marker values that a failed load must leave in place, so a caller never sees a
        // half-filled buffer or a size read from a damaged header.
        std::vector<std::uint8_t> data{42};
        std::uint32_t size = 7;
        EXPECT_FALSE(archive.loadEntry(name, data, size)) << name;
        EXPECT_EQ(size, 7u) << name;
        ASSERT_EQ(data.size(), 1u) << name;
    }
}

TEST(ResourceArchive, OpenAndClose) {
    ResourceArchive archive;
    EXPECT_FALSE(archive.open("/nonexistent/Common.dlz"));
    EXPECT_FALSE(archive.open("no-such-archive.dlz"));
    EXPECT_FALSE(archive.open(""));
    std::vector<std::uint8_t> data;
    std::uint32_t size = 0;
    std::string text;
    // With no archive open, look-ups must fail in the ordinary way.
    EXPECT_FALSE(archive.loadEntry("P_TEST", data, size));
    EXPECT_FALSE(archive.loadString(1, text));

    ASSERT_TRUE(archive.open(VEKSS_TEST_ARCHIVE));
    EXPECT_FALSE(archive.open("/nonexistent/other.dlz")); // a failed open closes the first
    EXPECT_FALSE(archive.isOpen());

    // A bare name is found through VEKSSEDIT_DATA_DIR.
    TempFolder dir;
    // The temporary stream is closed at the end of this statement, so the copy is complete on disk
    // before it is opened below.
    std::ofstream(dir.file("Mine.dlz"), std::ios::binary) << readFile(VEKSS_TEST_ARCHIVE);
    ::setenv("VEKSSEDIT_DATA_DIR", dir.path().c_str(), 1);
    EXPECT_TRUE(archive.open("Mine.dlz"));
    ::unsetenv("VEKSSEDIT_DATA_DIR");
    // path() gives the place where the file was found, not the bare name that was asked for.
    EXPECT_EQ(archive.path(), dir.file("Mine.dlz"));
}

TEST(ResourceArchive, DamagedFiles) {
    const std::string good = readFile(VEKSS_TEST_ARCHIVE);
    ASSERT_GT(good.size(), 512u);
    // Offset 0x3C of the DOS header holds the position of the PE header.
    const std::size_t pe = le32(good, 0x3C);
    TempFolder dir;
    std::vector<std::pair<std::string, std::string>> files;
    // The cuts leave nothing, the two signature letters, the DOS header alone, part of the COFF
    // header, part of the optional header, half the file, and a file one byte short.
    for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{64}, pe + 10, pe + 100,
                            good.size() / 2, good.size() - 1}) {
        files.emplace_back("cut" + std::to_string(cut), good.substr(0, cut));
    }
    std::string badPe = good;
    badPe[pe] = 'X';
    files.emplace_back("badpe", badPe);
    std::string farPe = good;
    // So close to the 32-bit limit that a sum made in 32 bits wraps round: 0xFFFFFFF0 + 24 is 8,
    // which would pass a naive bounds check.
    setLE32(farPe, 0x3C, 0xFFFFFFF0u);
    files.emplace_back("farpe", farPe);
    std::string manySections = good;
    // The section count follows the 4-byte signature and the 2-byte machine field. Both bytes at
    // 0xFF claim 65,535 sections, far more than the file can hold.
    manySections[pe + 6] = static_cast<char>(0xFF);
    manySections[pe + 7] = static_cast<char>(0xFF);
    files.emplace_back("sections", manySections);
    // Every 4-byte word of the resource data set to extreme values, one at a time.
    for (std::size_t at = 0x3C; at + 4 <= good.size(); at += 4) {
        // All bits set makes sums wrap. The top bit alone is the flag that marks a name or a
        // subdirectory in a resource directory entry, here with offset 0. Zero clears counts,
        // sizes and offsets.
        for (std::uint32_t value : {0xFFFFFFFFu, 0x80000000u, 0u}) {
            // A fresh copy each time, so that changes do not add up. The copies are all kept until
            // the loop below, so memory grows with the square of the archive's size: one of 8,192
            // bytes would give 6,099 copies, about 50 MB. Keep the test archive small.
            std::string mutated = good;
            setLE32(mutated, at, value);
            files.emplace_back("word" + std::to_string(at) + "_" + std::to_string(value), mutated);
        }
    }
    for (const auto& [name, bytes] : files) {
        readEverything(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    // The same kind of damage once through a file on disk, since the loop above uses openBytes
    // alone.
    std::ofstream(dir.file("cut64"), std::ios::binary) << good.substr(0, 64);
    ResourceArchive archive;
    EXPECT_FALSE(archive.open(dir.file("cut64")));
    EXPECT_FALSE(archive.openBytes(std::vector<std::uint8_t>(badPe.begin(), badPe.end()), "x"));
}

TEST(ResourceArchive, IndependentReaderAgrees) {
    // pefile lists the same entries and strings.
    const std::string script =
        "/usr/bin/python3 -c \"import pefile,sys\n"
        "pe=pefile.PE(sys.argv[1])\n"
        "names=sorted(str(n.name) for t in pe.DIRECTORY_ENTRY_RESOURCE.entries if str(t.name)=='Z' "
        "for n in t.directory.entries)\n"
        "print(','.join(names))\" " +
        std::string(VEKSS_TEST_ARCHIVE);
    std::FILE* pipe = ::popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512] = {};
    // The result is held until the pipe is closed, so a failed assertion does not leave it open. A
    // script that fails prints nothing here and so fails the test. The joined names must fit the
    // 512 bytes with newline and terminator.
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    ASSERT_TRUE(read);
    std::string expected;
    ResourceArchive archive;
    ASSERT_TRUE(archive.open(VEKSS_TEST_ARCHIVE));
    // The script sorts its names, so entries() has to list them in that same order for the lines
    // to match.
    for (const auto& entry : archive.entries()) {
        expected += (expected.empty() ? "" : ",") + entry.name;
    }
    EXPECT_EQ(std::string(line), expected + "\n");
}

namespace {

// The bytes of a PNG file of a plain grey picture.
std::vector<std::uint8_t> greyPng(int width, int height) {
    TempFolder dir;
    PngImage picture;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(picture.create(PixelFormat::Rgb, width, height, 8));
    std::fill(picture.pixels(), picture.pixels() + picture.bufferSize(), 0x55);
    EXPECT_EQ(picture.saveFile(dir.file("grey.png")), ImageResult::Ok);
    const std::string bytes = readFile(dir.file("grey.png"));
    return {bytes.begin(), bytes.end()};
}

// Gives p_0 up to p_(count − 1). The numbers are not padded, so the list is not in text order:
// p_10 sorts before p_2.
std::vector<std::string> numberedNames(int count) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        names.push_back("p_" + std::to_string(i));
    }
    return names;
}

} // namespace

// The directory is read once: looking up every entry of a full name directory stays linear
// (re-reading it per look-up took hours for 65,535 entries).
TEST(ResourceArchive, EveryEntryOfAFullDirectoryIsFound) {
    // The largest number of named entries that the 16-bit count of a resource directory can state.
    const std::vector<std::string> names = numberedNames(65535);
    ResourceArchive archive;
    ASSERT_TRUE(archive.openBytes(
        vekss::testing::buildSharedEntryArchive(names, vekss::testing::packEntry({1, 2, 3})),
        "many"));
    ASSERT_EQ(archive.entries().size(), names.size());
    for (const std::string& name : names) {
        std::vector<std::uint8_t> data;
        std::uint32_t size = 0;
        ASSERT_TRUE(archive.loadEntry(name, data, size)) << name;
        ASSERT_EQ(size, 3u);
    }
    std::vector<std::uint8_t> data;
    std::uint32_t size = 0;
    EXPECT_TRUE(archive.loadEntry("P_65534", data, size)); // names match without regard to case
    // One past the last name, which is p_65534.
    EXPECT_FALSE(archive.loadEntry("p_65535", data, size));
}

// A picture whose first chunk is not IHDR is no PNG, however small.
TEST(ResourceArchive, APictureMustStartWithItsHeader) {
    PngImage picture;
    const std::vector<std::uint8_t> small = greyPng(4, 4);
    const std::vector<std::uint8_t> early =
        vekss::testing::withChunkBeforeHeader(small, "teSt", {'x'});
    ResourceArchive shuffled;
    ASSERT_TRUE(shuffled.openBytes(
        vekss::testing::buildSharedEntryArchive({"A"}, vekss::testing::packEntry(small)), "small"));
    // The unchanged picture has to load first, so that the refusal below can be put down to the
    // extra chunk.
    ASSERT_TRUE(shuffled.loadPicture("A", picture));
    ASSERT_TRUE(shuffled.openBytes(
        vekss::testing::buildSharedEntryArchive({"A"}, vekss::testing::packEntry(early)), "early"));
    EXPECT_FALSE(shuffled.loadPicture("A", picture));
    // The picture still held the first load's pixels. A failed loadPicture empties it, unlike
    // loadEntry, which leaves its outputs alone.
    EXPECT_TRUE(picture.isEmpty());
}

// A few bytes of archive may name one large picture many times: each picture is bounded, and
// so is everything a contact sheet decodes together.
TEST(ResourceArchive, PictureBombsAreRefused) {
    PngImage picture;
    ResourceArchive oversized;
    std::vector<std::uint8_t> huge = greyPng(4, 4);
    // Width starts at offset 16, after the 8-byte signature and the chunk's length and type, and
    // height at 20. Both are big-endian, so a 1 in their second byte adds 65,536.
    huge[17] = 1; // IHDR width and height 4 → 65,540 each: far over the bound
    huge[21] = 1;
    ASSERT_TRUE(oversized.openBytes(
        vekss::testing::buildSharedEntryArchive({"P"}, vekss::testing::packEntry(huge)), "huge"));
    EXPECT_FALSE(oversized.loadPicture("P", picture));
    EXPECT_TRUE(picture.isEmpty());

    const std::vector<std::uint8_t> big = greyPng(2048, 2048); // 4 megapixels, allowed alone
    ResourceArchive repeated;
    // Forty names for one picture ask for 40 × 4,194,304 = 167,772,160 pixels, although the
    // archive stores the packed picture once.
    ASSERT_TRUE(repeated.openBytes(
        vekss::testing::buildSharedEntryArchive(numberedNames(40), vekss::testing::packEntry(big)),
        "repeated"));
    // Loading one alone succeeds, so the sheet's failure below comes from the total and not from
    // the single picture.
    ASSERT_TRUE(repeated.loadPicture("p_0", picture));
    EXPECT_EQ(picture.width(), 2048);
    PngImage sheet;
    Failure failure = buildContactSheet(repeated, sheet);
    EXPECT_FALSE(failure.ok());
    EXPECT_TRUE(sheet.isEmpty());
    EXPECT_NE(failure.detail.find("too large"), std::string::npos) << failure.detail;

    ResourceArchive few;
    ASSERT_TRUE(few.openBytes(
        vekss::testing::buildSharedEntryArchive(numberedNames(3), vekss::testing::packEntry(big)),
        "few"));
    failure = buildContactSheet(few, sheet);
    ASSERT_TRUE(failure.ok()) << failure.detail;
    // The pictures stand in one column with 8 pixels at each side, above the first and below each:
    // 2,064 wide and 8 + 3 × 2,056 = 6,176 high.
    EXPECT_EQ(sheet.width(), 2048 + 16);
    EXPECT_EQ(sheet.height(), 8 + 3 * (2048 + 8));
}

// Large entries cost a contact sheet at most its bound of unpacking together, whatever their
// number; an entry whose start is no picture header is never unpacked whole, and the health
// check unpacks nothing at all.
TEST(ResourceArchive, AContactSheetUnpacksABoundedTotal) {
    const std::vector<std::uint8_t> zeros(std::size_t{20} << 20, 0);
    const std::vector<std::uint8_t> small = greyPng(4, 4);
    constexpr std::size_t kHeaderEnd = 8 + 25; // signature and IHDR
    // Signature and IHDR stay in front, since a picture must start with its header. The 20 MiB
    // chunk comes next and the rest of the small picture after it. The lower-case first letter of
    // the chunk's type marks it as one that readers may skip, so the picture stays valid.
    std::vector<std::uint8_t> padded(small.begin(), small.begin() + kHeaderEnd);
    vekss::testing::appendChunk(padded, "paDd", zeros);
    padded.insert(padded.end(), small.begin() + kHeaderEnd, small.end());
    const std::vector<std::string> names = numberedNames(40);
    struct Case {
        const char* name;
        // A reference, so that the 20 MiB are not copied. The vectors must outlive the cases and
        // be finished before them, as the second case also divides by padded's size.
        const std::vector<std::uint8_t>& entry;
        const char* reason;
        std::uint64_t wholeEntries; // at most
    };
    // Zeros fail at the header, so none may be unpacked whole. For padded the division rounds
    // down: a bound of 100 MiB, for instance, would allow 4 entries of slightly over 20 MiB.
    const Case cases[] = {
        {"zeros", zeros, "no pictures", 0},
        {"padded", padded, "too much data", kMaxContactSheetUnpackedBytes / padded.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceArchive archive;
        ASSERT_TRUE(archive.openBytes(
            vekss::testing::buildSharedEntryArchive(names, vekss::testing::packEntry(c.entry)),
            c.name));
        // Has to run before the contact sheet, because the archive's counters add up and the next
        // line expects 0.
        checkArchive(c.name, archive);
        EXPECT_EQ(archive.unpackedBytes(), 0u);
        PngImage sheet;
        const Failure failure = buildContactSheet(archive, sheet);
        EXPECT_FALSE(failure.ok());
        EXPECT_NE(failure.detail.find(c.reason), std::string::npos) << failure.detail;
        EXPECT_LE(archive.unpackedEntries(), c.wholeEntries);
        // Besides the whole entries, each of the 40 names may cost 24 bytes, enough for the
        // signature and IHDR up to width and height. For the zeros that leaves 40 × 24 = 960 bytes
        // in total.
        EXPECT_LE(archive.unpackedBytes(), c.wholeEntries * padded.size() + names.size() * 24);
    }
    // One such picture alone is shown.
    ResourceArchive one;
    ASSERT_TRUE(one.openBytes(
        vekss::testing::buildSharedEntryArchive({"P"}, vekss::testing::packEntry(padded)), "one"));
    PngImage sheet;
    const Failure failure = buildContactSheet(one, sheet);
    ASSERT_TRUE(failure.ok()) << failure.detail;
    EXPECT_EQ(sheet.width(), 4 + 16);
    // The picture is unpacked whole once. Looking at an entry's start must not raise this count,
    // or the limit of 0 for the zeros could not hold.
    EXPECT_EQ(one.unpackedEntries(), 1u);
}
