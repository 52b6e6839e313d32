// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ImageWriters.h"
#include "document/PictureExport.h"
#include "image/AtomicFile.h"
#include "png/PngImage.h"
#include "res/WriteFailureText.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

using namespace vekss;
using vekss::testing::FileSizeLimit;
using vekss::testing::TempFolder;

namespace {

// Drives the picture writers into failures of the file system and checks that the system's error
// number reaches the caller, then that it turns into a Japanese sentence in the message. The
// failures are real ones: a stream redirected to a full device, a missing folder, a folder in the
// file's place and a limit on file size. Each test that writes has a temporary folder of its own.
// This helper supplies the canvas, and its fixed seed gives the same noise on each run.
std::unique_ptr<DibCanvas> picture(int width, int height) {
    auto canvas = vekss::testing::rgbCanvas(width, height);
    // Noise, so that no encoder squeezes it below the file-size limit used below.
    std::uint32_t seed = 12345;
    RasterImage& image = *canvas->image();
    for (int y = 0; y < height; ++y) {
        // Rows start rowBytes() apart, and nothing here assumes that this equals width * 3, so
        // each row's address is computed afresh.
        std::uint8_t* row = image.pixels() + static_cast<std::size_t>(y) * image.rowBytes();
        for (int x = 0; x < width * 3; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat quickly: with
            // an odd factor and an odd addend the lowest bit merely alternates.
            row[x] = static_cast<std::uint8_t>(seed >> 24);
        }
    }
    return canvas;
}

} // namespace

// A stream that fails as a full disk does: the encoder gives up, and the system's reason is
// what is reported, not the encoder's.
TEST(WriteFailureReason, AFullDiskIsReportedAsSuch) {
    TempFolder folder;
    const Failure failure = writeAtomically(folder.file("a.png"), [](std::FILE* stream) {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        // dup2 puts the full device under the stream's own descriptor number, so the stream
        // carries on unaware while its writes fail with ENOSPC.
        if (full < 0 || ::dup2(full, ::fileno(stream)) < 0) {
            return encoderFailure("no full disk to write to");
        }
        ::close(full);
        const std::vector<char> bytes(1 << 16, 'x');
        // stdio may hold bytes back in its buffer, so the error can surface in fwrite or not until
        // fflush; both results count.
        return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
                       std::fflush(stream) == 0
                   ? Failure{}
                   : encoderFailure("the encoder failed");
    });
    EXPECT_FALSE(failure.ok());
    // The callback returned an encoder failure, so this kind has to come from the error of the
    // stream itself.
    EXPECT_EQ(failure.kind, FailureKind::System);
    EXPECT_EQ(failure.errorNumber, ENOSPC) << failure.detail;
    EXPECT_EQ(failure.detail.find("encoder"), std::string::npos) << failure.detail;
    // Neither the target nor a temporary file may stay behind after a failed write.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(WriteFailureReason, EveryWriterKeepsTheSystemsReason) {
    TempFolder folder;
    const auto canvas = picture(480, 272);
    // One folder serves all three writers: they are called directly, so the extension in the name
    // does not choose the encoder.
    std::filesystem::create_directory(folder.file("dir.png"));
    using Writer = Failure (*)(const std::string&, const DibCanvas&);
    const std::pair<Writer, const char*> writers[] = {
        {&savePng, ".png"}, {&saveJpeg, ".jpg"}, {&saveBmp, ".bmp"}};
    for (const auto& [writer, extension] : writers) {
        Failure failure = writer(folder.file(std::string("no/such") + extension), *canvas);
        EXPECT_FALSE(failure.ok());
        EXPECT_EQ(failure.errorNumber, ENOENT) << extension;
        failure = writer(folder.file("dir.png"), *canvas);
        EXPECT_FALSE(failure.ok());
        EXPECT_EQ(failure.errorNumber, EISDIR) << extension;
    }

    // Files may grow only to 4 KiB: each encoder fails part-way, by the system's limit.
    int numbers[3] = {-1, -1, -1};
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.applied());
        for (std::size_t i = 0; i < 3; ++i) {
            // Just the numbers are stored while the limit is in force; the checks, which may
            // print, follow once the scope has ended.
            numbers[i] = writers[i]
                             .first(folder.file(std::string("big") + writers[i].second), *canvas)
                             .errorNumber;
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(numbers[i], EFBIG) << writers[i].second;
    }
}

TEST(WriteFailureReason, ExportMessagesSayWhyInJapanese) {
    TempFolder folder;
    const auto canvas = picture(16, 8);
    const std::string head = "保存に失敗しちゃったよ。";

    const Failure gif = exportPicture(folder.file("a.gif"), *canvas);
    EXPECT_EQ(gif.kind, FailureKind::Refused);
    EXPECT_NE(gif.message.find(head), std::string::npos);
    EXPECT_NE(gif.message.find(".gif は出力できない形式です。"), std::string::npos) << gif.message;
    EXPECT_NE(exportPicture(folder.file("a"), *canvas).message.find("拡張子がありません"),
              std::string::npos);
    // A dot in a folder's name is no extension.
    EXPECT_NE(refusedExportMessage("/x.y/photo").find("拡張子がありません"), std::string::npos);

    const Failure missing = exportPicture(folder.file("gone/a.png"), *canvas);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.kind, FailureKind::Refused);
    EXPECT_EQ(missing.errorNumber, ENOENT);
    EXPECT_NE(missing.message.find("\"" + folder.file("gone/a.png") + "\""), std::string::npos);
    EXPECT_NE(missing.message.find("出力先のフォルダがありません。"), std::string::npos);
    EXPECT_NE(missing.detail.find("gone/a.png"), std::string::npos);

    // The reasons a person meets, each in words of its own, none in English.
    const int numbers[] = {0, ENOENT, EACCES, ENOSPC, EROFS, EISDIR, EFBIG, EIO};
    std::vector<std::string> seen;
    for (const int number : numbers) {
        const std::string reason = writeFailureReason(number);
        EXPECT_FALSE(reason.empty());
        // The scan goes byte by byte, which suits UTF-8: the bytes of a Japanese character lie
        // outside ASCII and cannot be mistaken for a letter.
        for (const char c : reason) {
            EXPECT_FALSE(c >= 'a' && c <= 'z') << number << ": " << reason;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), reason), 0) << reason;
        seen.push_back(reason);
    }
    // EPERM shares its words with EACCES, which is why it is not in the list above, where a
    // repeated reason fails.
    EXPECT_EQ(writeFailureReason(EPERM), writeFailureReason(EACCES));
    // A reason without words of its own: a Japanese sentence first, the system's text only
    // after it.
    for (const int number : {EXDEV, 9999}) {
        const std::string reason = writeFailureReason(number);
        // rfind with position 0 can match at the start alone, so this is a prefix test.
        EXPECT_EQ(reason.rfind("ファイルを書き込めませんでした（", 0), 0u) << reason;
        EXPECT_NE(reason.find(std::strerror(number)), std::string::npos) << reason;
    }
}
