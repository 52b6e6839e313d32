// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CaptureDecoder.h"
#include "capwriter/CaptureWriter.h"
#include "capwriter/SampleCaptures.h"
#include "core/CaptureImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>

using namespace vekss;
using vekss::testing::StreamChunk;
using vekss::testing::TempFolder;

namespace {

// A picture with random-looking low bits carrying chunks.
std::unique_ptr<PngImage> pictureWith(const std::vector<StreamChunk>& chunks, int width = 480,
                                      int height = 272) {
    auto image = std::make_unique<PngImage>();
    EXPECT_TRUE(image->create(PixelFormat::Rgb, width, height, 8));
    vekss::testing::paintScene(*image, 0, 0, width, height, 7);
    // With no chunks nothing is written, so the decoder reads the low bits of the painted scene
    // itself.
    if (!chunks.empty()) {
        EXPECT_TRUE(vekss::testing::writeCaptureStream(*image, chunks));
    }
    return image;
}

// A refused picture becomes nullopt, so a test can check acceptance and fields from one value. The
// pointer is dereferenced unchecked and must not be null.
std::optional<CaptureRecord> decode(const std::unique_ptr<PngImage>& image) {
    CaptureRecord record;
    if (!decodeCapture(record, *image, kCaptureScanLimit, kCaptureScanLimit)) {
        return std::nullopt;
    }
    return record;
}

// The same for a picture held by value or by another class, such as a loaded CaptureImage.
std::optional<CaptureRecord> decode(const RasterImage& image) {
    CaptureRecord record;
    if (!decodeCapture(record, image, kCaptureScanLimit, kCaptureScanLimit)) {
        return std::nullopt;
    }
    return record;
}

// The payload is length zero bytes. The length is cast to an unsigned size, so it must not be
// negative.
StreamChunk magic(std::int32_t length = 0) {
    StreamChunk chunk = StreamChunk::of(
        CaptureTag::Magic, std::vector<std::uint8_t>(static_cast<std::size_t>(length)));
    return chunk;
}
StreamChunk end() {
    return StreamChunk::of(CaptureTag::End);
}
// The text is stored with its terminator, so n characters make a payload of n + 1 bytes. Tests
// that need the bare characters call ofText with false.
StreamChunk name(const std::string& text) {
    return StreamChunk::ofText(CaptureTag::Name, text);
}
StreamChunk data(std::size_t size = 44) {
    return StreamChunk::of(CaptureTag::Data, std::vector<std::uint8_t>(size, 0));
}

} // namespace

TEST(CaptureDecoder, PlainPicturesAreNotCaptures) {
    EXPECT_FALSE(decode(pictureWith({})));

    PngImage rgba;
    ASSERT_TRUE(rgba.create(PixelFormat::Rgba, 480, 272, 8));
    std::memset(rgba.pixels(), 0, rgba.bufferSize());
    CaptureRecord record;
    // A marker value that no decode here would set: if it survives, the refused decode did not
    // write to the record.
    record.partIndex = 77;
    EXPECT_FALSE(decodeCapture(record, rgba, 256, 256));
    EXPECT_EQ(record.partIndex, 77); // untouched
    // A picture that was never created has no pixels and must be refused without reading any.
    EXPECT_FALSE(decodeCapture(record, PngImage(), 256, 256));
}

TEST(CaptureDecoder, StreamStructure) {
    struct Case {
        const char* what;
        std::vector<StreamChunk> chunks;
        bool capture;
    };
    StreamChunk longName = name(std::string(128, 'x')); // 129 bytes with the terminator
    const std::vector<Case> cases = {
        {"magic then end", {magic(), end()}, true},
        {"magic of length 2", {magic(2), end()}, false},
        {"end before magic", {end(), magic(), end()}, false},
        {"unknown tag", {magic(), StreamChunk::of(0x41424344), end()}, false},
        {"name over its capacity", {magic(), longName, end()}, false},
        {"no end chunk", {magic(), name("A(1/1)")}, false},
        {"negative length",
         {magic(),
          [] {
              StreamChunk c = name("x");
              // Only the declared length changes; the payload of the chunk stays as name() built
              // it.
              c.declaredLength = -5;
              return c;
          }()},
         false},
    };
    for (const Case& c : cases) {
        // Only the first stream is a capture. The others each break a rule: the magic has length 0
        // and comes first, tags are known, payloads fit their slot, and an end chunk closes the
        // stream.
        EXPECT_EQ(decode(pictureWith(c.chunks)).has_value(), c.capture) << c.what;
    }
    // A stream without name, data or title still decodes, as kind None and part 1 of 1. Success
    // alone therefore does not tell that there is a photo or a title screen.
    const auto record = decode(pictureWith({magic(), end()}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind, CaptureKind::None);
    EXPECT_EQ(record->partIndex, 1);
    EXPECT_EQ(record->partCount, 1);
}

TEST(CaptureDecoder, PanoramaPartKeepsItsSizeAndLayout) {
    const auto record = decode(pictureWith(
        {magic(), name("Ranch(2/4)"), StreamChunk::ofInts(CaptureTag::PictureSize, 960, 544),
         StreamChunk::ofInts(CaptureTag::BlockLayout, 2, 2), data(100), end()}));
    ASSERT_TRUE(record);
    // The part numbers come from "(2/4)" in the name. As the count is above 1, the sent size is
    // kept: 960 x 544 is 2 x 2 blocks of 480 x 272.
    EXPECT_EQ(record->kind, CaptureKind::Photo);
    EXPECT_EQ(record->partIndex, 2);
    EXPECT_EQ(record->partCount, 4);
    EXPECT_EQ(record->pictureWidth(), 960);
    EXPECT_EQ(record->pictureHeight(), 544);
    EXPECT_EQ(record->blocksAcross(), 2);
    EXPECT_EQ(record->blocksDown(), 2);
    EXPECT_EQ(record->data.length, 100);
    EXPECT_EQ(record->nameText(), "Ranch(2/4)");
}

TEST(CaptureDecoder, PartNumbersFromTheName) {
    struct Case {
        std::string name;
        int index, count;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"Ranch(1/1)", 1, 1, "Ranch(1/1)"},
        {"A (3/4) B) C", 3, 4, "A (3/4)"},
        {"NoParenthesis", 1, 1, "NoParenthesis"},
        {"A(x)", 1, 1, "A(x)"},
        {"A(1/2)(5/6)", 1, 2, "A(1/2)"},  // cut after the first ")" first
        {"A(( 7/ 9)", 7, 9, "A(( 7/ 9)"}, // sscanf skips white space before numbers
        {"A(-2/99999999999)", -2, 2147483647, "A(-2/99999999999)"},
    };
    for (const Case& c : cases) {
        // Each name travels with the same panorama size and layout, so any difference in those
        // fields comes from the part count alone.
        const auto record = decode(pictureWith(
            {magic(), name(c.name), StreamChunk::ofInts(CaptureTag::PictureSize, 960, 544),
             StreamChunk::ofInts(CaptureTag::BlockLayout, 2, 2), end()}));
        ASSERT_TRUE(record) << c.name;
        // The name is cut after its first ")" and the numbers are read from what is left: "A (3/4)
        // B) C" becomes "A (3/4)" and gives 3 of 4. Without two numbers the result is 1 of 1. The
        // numbers are not limited to a sensible range: -2 is kept, and 99999999999 ends up as
        // 2147483647. Code that uses them as an index must check them first.
        EXPECT_EQ(record->partIndex, c.index) << c.name;
        EXPECT_EQ(record->partCount, c.count) << c.name;
        EXPECT_EQ(record->nameText(), c.text) << c.name;
        if (c.count == 1) {
            // A single picture is always 480 x 272 in one block, whatever was sent.
            EXPECT_EQ(record->pictureWidth(), 480) << c.name;
            EXPECT_EQ(record->blocksAcross(), 1) << c.name;
        }
    }
}

TEST(CaptureDecoder, NameCutAtTheLastByte) {
    // 127 letters and ")" make 128 bytes, the most a name slot takes; one more byte is refused in
    // StreamStructure. The chunk is sent without a terminator, so the slot is full and nameText
    // has to stop at the slot's end rather than look for a zero.
    std::string text(127, 'n');
    text += ')';
    StreamChunk chunk = StreamChunk::ofText(CaptureTag::Name, text, false);
    const auto record = decode(pictureWith({magic(), chunk, end()}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->nameText().size(), 128u);
}

TEST(CaptureDecoder, PhotosWithoutNameAndNarrowTiles) {
    auto noName = decode(pictureWith({magic(), data(), end()}));
    ASSERT_TRUE(noName);
    // Photo data without a name counts as a tile: part 0 of 25, where 0 means that the position is
    // not known from the stream.
    EXPECT_EQ(noName->partIndex, 0);
    EXPECT_EQ(noName->partCount, 25);

    // A 128-wide tile is accepted without its end chunk, and even when the photo header
    // came before the magic.
    auto tile = decode(pictureWith({name("T(1/1)"), magic(), end()}, 128, 272));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->kind, CaptureKind::Photo);
    // The "(1/1)" in the name does not count for a tile, which gets 0 of 25 like a photo without a
    // name.
    EXPECT_EQ(tile->partIndex, 0);
    EXPECT_EQ(tile->partCount, 25);
    // The same chunks in a picture 480 wide are refused, so it is the width that grants the
    // exception and not the stream.
    EXPECT_FALSE(decode(pictureWith({name("T(1/1)"), magic(), end()}, 480, 272)));

    // A tile's name is dropped but its slot stays valid with length 0.
    auto named = decode(pictureWith({magic(), name("W(3/25)"), data(), end()}, 128, 272));
    ASSERT_TRUE(named);
    // A valid slot only tells that the chunk was met. Code that wants the text must look at the
    // length too.
    EXPECT_TRUE(named->name.isValid());
    EXPECT_EQ(named->name.length, 0);
    EXPECT_EQ(named->nameText(), "");
}

TEST(CaptureDecoder, TitleScreens) {
    const auto record = decode(pictureWith(
        {magic(), StreamChunk::of(CaptureTag::Title, {11, 1, 31, 26, 36, 0, 0, 0}), end()}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind, CaptureKind::TitleScreen);
    EXPECT_EQ(record->partIndex, 1);
    EXPECT_EQ(record->partCount, 1);
    // No size chunk was sent, so a valid slot shows that the decoder filled in 480 x 272 itself.
    // The same goes for the layout of one block, and readers need no special case for title
    // screens.
    EXPECT_TRUE(record->pictureSize.isValid());
    EXPECT_EQ(record->pictureWidth(), 480);
    EXPECT_EQ(record->pictureHeight(), 272);
    EXPECT_EQ(record->blocksAcross(), 1);
    EXPECT_EQ(record->blocksDown(), 1);
}

TEST(CaptureDecoder, ChunkAlignment) {
    // Payloads of every length 0 .. 12 end at every bit of a pixel and of its pair; the
    // following chunk must still be found at the next even position.
    for (int length = 0; length <= 12; ++length) {
        // The name follows directly after the payload of varying length. If the decoder resumed at
        // a wrong position, it would read a wrong tag there and the whole decode would fail, or
        // the name would come out garbled.
        const auto record = decode(pictureWith(
            {magic(),
             StreamChunk::of(CaptureTag::Data,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(length), 0xA5)),
             name("P(1/1)"), end()}));
        ASSERT_TRUE(record) << length;
        // Length 0 is included: an empty data chunk is legal and does not disturb the chunk after
        // it.
        EXPECT_EQ(record->data.length, length);
        EXPECT_EQ(record->nameText(), "P(1/1)") << length;
    }
}

TEST(CaptureDecoder, NarrowAndShortPicturesEndAtTheLastPixel) {
    // Streams that run past the pixel buffer end cleanly (ASan watches the reads).
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {1, 1}, {3, 2}, {128, 3}, {255, 1}, {256, 2}, {480, 1}, {7, 300}}) {
        // The sizes include pictures of one pixel, of one row and of a few columns, where a chunk
        // header may itself reach past the end.
        PngImage image;
        ASSERT_TRUE(image.create(PixelFormat::Rgb, w, h, 8));
        std::memset(image.pixels(), 0, image.bufferSize());
        // All-zero bits decode as tag 0: not a capture, on any size.
        EXPECT_FALSE(decode(image)) << w << "x" << h;
        // A data chunk that is cut by the end of the buffer: only a narrow tile is accepted
        // without its end.
        vekss::testing::writeCaptureStream(image, {magic(), data(8000)});
        // The writer's result is not checked, as 8,000 payload bytes fit in none of these
        // pictures: the largest, 7 x 300, has 6,300 bytes of colour. Of all the widths only 128
        // counts as a tile, so 128 x 3 is the one accepted.
        EXPECT_EQ(decode(image).has_value(), w == 128) << w << "x" << h;
    }
}

TEST(CaptureDecoder, ClearedPicturesNoLongerDecode) {
    TempFolder dir;
    ASSERT_TRUE(vekss::testing::writeCaptureFile(dir.file("a.png"), 480, 272, 0, 0, 480, 272, 3,
                                                 {magic(), name("A(1/1)"), data(), end()}));
    CaptureImage image;
    // Loading decodes the record first and then clears the bits that carried it. After that the
    // record is the only copy of the data, which is why decoding the loaded pixels again must
    // fail.
    ASSERT_EQ(image.loadFile(dir.file("a.png")), ImageResult::Ok);
    ASSERT_NE(image.record(), nullptr);
    EXPECT_FALSE(decode(image));
    // Only the first three rows lost their lowest bits.
    PngImage raw;
    // PngImage loads the same file without clearing anything and serves as the reference for the
    // pixels.
    raw.loadFile(dir.file("a.png"));
    for (std::uint32_t i = 0; i < raw.bufferSize(); ++i) {
        // A row is 480 x 3 = 1,440 bytes, so bytes 0 to 4,319 have their lowest bit cleared and
        // byte 4,320 onwards must be identical to the file.
        const std::uint8_t expected = i < 3 * 1440 ? (raw.pixels()[i] & 0xFE) : raw.pixels()[i];
        ASSERT_EQ(image.pixels()[i], expected) << i;
    }

    CaptureImage plain;
    ASSERT_TRUE(
        vekss::testing::writeCaptureFile(dir.file("p.png"), 480, 272, 0, 0, 480, 272, 3, {}));
    // NotCapture is not a failed load: the picture is kept and can be shown, only the record is
    // missing. Its pixels must stay exactly as in the file, since bits may be cleared only in a
    // real capture.
    EXPECT_EQ(plain.loadFile(dir.file("p.png")), ImageResult::NotCapture);
    EXPECT_FALSE(plain.isEmpty());
    EXPECT_EQ(plain.record(), nullptr);
    raw.loadFile(dir.file("p.png"));
    EXPECT_EQ(0, std::memcmp(raw.pixels(), plain.pixels(), raw.bufferSize()));
    // This object already holds a picture, and a load into it must still report that the file
    // cannot be opened.
    EXPECT_EQ(plain.loadFile(dir.file("missing.png")), ImageResult::OpenFailed);
}

TEST(CaptureRecord, SlotsAndCopies) {
    CaptureRecord fresh;
    const std::array<const CaptureSlot*, 7> slots = {
        &fresh.magic,       &fresh.end,  &fresh.name, &fresh.pictureSize,
        &fresh.blockLayout, &fresh.data, &fresh.title};
    // A new record has no valid slot, so a slot that is valid after decoding was filled by the
    // decoder.
    for (const CaptureSlot* slot : slots) {
        EXPECT_FALSE(slot->isValid());
        EXPECT_EQ(slot->tag, 0u);
    }
    const auto record =
        decode(pictureWith({magic(), StreamChunk::ofText(CaptureTag::Name, "", false), end()}));
    ASSERT_TRUE(record);
    // A name chunk of 0 bytes is valid and reads as "". This tells a name sent empty from a name
    // never sent, whose slot is not valid.
    EXPECT_TRUE(record->name.isValid());
    EXPECT_EQ(record->nameText(), "");

    CaptureRecord source;
    source.data.length = 3;
    source.data.data()[0] = 9;
    // The copy must own its payload. If both records shared the storage, writing 1 through the
    // copy would change the 9 in the source, and records returned by value could alter each other.
    CaptureRecord copy = source;
    copy.data.data()[0] = 1;
    copy.data.length = 5;
    EXPECT_EQ(source.data.data()[0], 9);
    EXPECT_EQ(source.data.length, 3);
}
