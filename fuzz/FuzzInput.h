// SPDX-License-Identifier: GPL-3.0-or-later
// Structured fuzz input: a reader that takes small values, texts and byte runs off the front of
// the input (zeros once it runs out), and the capture records and file names of a folder made
// from it, so that the targets of the grouping, the history and the command-line output start
// from the values a folder search would hand them.
#pragma once

#include "browser/CaptureClassifier.h"
#include "browser/CaptureListEntry.h"
#include "capwriter/CaptureWriter.h"
#include "core/CaptureDecoder.h"
#include "core/CaptureRecord.h"
#include "png/PngImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace vekss::fuzz {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::size_t left() const { return size_ - at_; }

    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }
    std::int32_t i32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        }
        return static_cast<std::int32_t>(value);
    }
    // A small signed number (-127 ... 127); the byte 0x80 announces a full 32-bit one.
    std::int32_t small() {
        const std::uint8_t b = byte();
        return b == 0x80 ? i32() : static_cast<std::int8_t>(b);
    }
    // A 16-bit signed number, for picture sizes; 0x8000 announces a full 32-bit one.
    std::int32_t medium() {
        const std::uint16_t v = u16();
        return v == 0x8000 ? i32() : static_cast<std::int16_t>(v);
    }
    // Up to count bytes (fewer when the input ends).
    std::vector<std::uint8_t> bytes(std::size_t count) {
        count = std::min(count, left());
        std::vector<std::uint8_t> out(data_ + at_, data_ + at_ + count);
        at_ += count;
        return out;
    }
    // A text of at most limit bytes: its length byte, then its bytes.
    std::string text(std::size_t limit) {
        const std::size_t length = std::min<std::size_t>(byte(), limit);
        const std::vector<std::uint8_t> raw = bytes(length);
        return std::string(raw.begin(), raw.end());
    }
    // The rest of the input.
    std::string rest() {
        const std::vector<std::uint8_t> raw = bytes(left());
        return std::string(raw.begin(), raw.end());
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A capture record as the decoder makes it of a hidden stream given by the input: a shape
// byte (bit 0: no magic first, bit 1: no end chunk, bit 2: a 128-pixel tile, bits 3-6: up
// to 15 chunks), then per chunk a tag byte (low three bits pick the tag, bit 7 a declared
// length of its own) and the chunk's payload. The stream is written into the lowest bits of
// a picture just tall enough, which the decoder reads as it reads a loaded file.
inline CaptureRecord readRecord(ByteReader& in) {
    using testing::StreamChunk;
    static constexpr std::uint32_t kTags[] = {
        CaptureTag::Magic, CaptureTag::Name,  CaptureTag::PictureSize, CaptureTag::BlockLayout,
        CaptureTag::Data,  CaptureTag::Title, CaptureTag::End};
    const std::uint8_t shape = in.byte();
    std::vector<StreamChunk> chunks;
    if ((shape & 1) == 0) {
        chunks.push_back(StreamChunk::of(CaptureTag::Magic));
    }
    const int count = (shape >> 3) & 15;
    std::size_t streamBytes = 16;
    for (int i = 0; i < count && !in.empty(); ++i) {
        const std::uint8_t pick = in.byte();
        StreamChunk chunk;
        const unsigned which = pick & 7u;
        chunk.tag = which < 7 ? kTags[which] : static_cast<std::uint32_t>(in.i32());
        switch (which) {
        case 1: { // name, with its terminating zero unless bit 6 says otherwise
            const std::string text = in.text(160);
            chunk = StreamChunk::ofText(chunk.tag, text, (pick & 0x40) == 0);
            break;
        }
        case 2: {
            const std::int32_t width = in.medium();
            chunk = StreamChunk::ofInts(chunk.tag, width, in.medium());
            break;
        }
        case 3: {
            const std::int32_t across = in.small();
            chunk = StreamChunk::ofInts(chunk.tag, across, in.small());
            break;
        }
        case 4:
            chunk.payload = in.bytes(in.u16() % 8200);
            break;
        case 5: // a title, or a chunk of another tag
        case 7:
            chunk.payload = in.bytes(in.byte() % 16);
            break;
        default:
            break;
        }
        if ((pick & 0x80) != 0) {
            chunk.declaredLength = in.medium();
        }
        streamBytes += 10 + chunk.payload.size();
        chunks.push_back(std::move(chunk));
    }
    if ((shape & 2) == 0) {
        chunks.push_back(StreamChunk::of(CaptureTag::End));
    }
    const int width = (shape & 4) != 0 ? 128 : kCaptureScanLimit;
    // Three bits a position, and room for the even start of every chunk.
    const std::size_t positions = streamBytes * 8 / 3 + 2 * chunks.size() + 2;
    const int rows = static_cast<int>(
        std::min<std::size_t>(kCaptureScanLimit, positions / static_cast<std::size_t>(width) + 2));
    CaptureRecord record;
    PngImage picture;
    if (!picture.create(PixelFormat::Rgb, width, rows, 8)) {
        return record;
    }
    std::memset(picture.pixels(), 0, static_cast<std::size_t>(picture.rowBytes()) * rows);
    // A stream too long for the picture keeps what fits.
    testing::writeCaptureStream(picture, chunks);
    decodeCapture(record, picture, kCaptureScanLimit, kCaptureScanLimit);
    return record;
}

// A file name as a folder can hold: no "/" or NUL, at most 255 bytes, ending in ".png" in
// some letter case. Flag bit 1 puts "_" and a four-digit number before the extension.
inline std::string readFileName(ByteReader& in) {
    const std::uint8_t flags = in.byte();
    std::string stem;
    const std::uint8_t length = in.byte();
    // Long names are made of one repeated byte, so that names near the limit cost no input.
    if ((flags & 4) != 0) {
        stem.assign(length, static_cast<char>(in.byte()));
    } else {
        const std::vector<std::uint8_t> raw = in.bytes(length);
        stem.assign(raw.begin(), raw.end());
    }
    for (char& c : stem) {
        if (c == '/') {
            c = '_';
        } else if (c == '\0') {
            c = '.';
        }
    }
    if ((flags & 2) != 0) {
        char number[8];
        std::snprintf(number, sizeof number, "_%04u", static_cast<unsigned>(in.u16() % 10000));
        stem += number;
    }
    static constexpr const char* kExtensions[] = {".png", ".PNG", ".Png", ".pNg"};
    const std::string extension = kExtensions[(flags >> 3) & 3];
    stem.resize(std::min<std::size_t>(stem.size(), 255 - extension.size()));
    return stem + extension;
}

struct FuzzCapture {
    std::string name;
    CaptureRecord record;
};

// Up to maxFiles captures, sorted by name as a folder listing gives them; repeated names are
// left out (a folder holds each name once).
inline std::vector<FuzzCapture> readFolder(ByteReader& in, std::size_t maxFiles) {
    std::vector<FuzzCapture> files;
    std::set<std::string> names;
    const std::size_t count = 1 + in.byte() % maxFiles;
    for (std::size_t i = 0; i < count && !in.empty(); ++i) {
        FuzzCapture file;
        file.name = readFileName(in);
        file.record = readRecord(in);
        if (names.insert(file.name).second) {
            files.push_back(std::move(file));
        }
    }
    std::sort(files.begin(), files.end(),
              [](const FuzzCapture& a, const FuzzCapture& b) { return a.name < b.name; });
    return files;
}

// The entries a folder search makes of files in folder prefix (ending in "/"): each record
// listed, its name split and classified in name order. seen gets every whole record first.
template <typename Seen>
std::vector<CaptureListEntry> classifyFolder(const std::string& prefix,
                                             const std::vector<FuzzCapture>& files, Seen seen) {
    std::vector<CaptureListEntry> entries;
    CaptureClassifier classifier;
    for (const FuzzCapture& file : files) {
        CaptureListEntry entry;
        entry.path = prefix + file.name;
        seen(entry.path, file.record);
        entry.record = ListedCapture(file.record);
        int fileNumber = -1;
        const bool shares = CaptureClassifier::splitFileName(file.name, entry.baseName, fileNumber);
        classifier.classify(std::move(entry), fileNumber, entries, shares);
    }
    return entries;
}

} // namespace vekss::fuzz
