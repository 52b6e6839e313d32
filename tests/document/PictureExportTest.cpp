// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PictureExport.h"
#include "png/PngImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace vekss;
using vekss::testing::TempFolder;

// Checks how an export picks its format from the file name and what it does with the result: a
// known extension writes a file of that format, another one is refused before the disk is touched,
// and a system failure is reported as something other than a refusal. The first test covers the
// choice alone, the second runs exportPicture on real files.
TEST(PictureExport, FormatByTheExtensionAfterTheLastDot) {
    // Case does not matter, "jpeg" is not accepted beside "jpg", a dot in a folder's name does not
    // count, and a name that is nothing but ".png" does.
    const std::pair<const char*, ExportFormat> cases[] = {
        {"a.png", ExportFormat::Png},      {"a.PNG", ExportFormat::Png},
        {"/x/b.Jpg", ExportFormat::Jpeg},  {"c.bmp", ExportFormat::Bmp},
        {"c.BMP", ExportFormat::Bmp},      {"photo.jpeg", ExportFormat::None},
        {"photo", ExportFormat::None},     {"/dir.png/photo", ExportFormat::None},
        {"a.png.txt", ExportFormat::None}, {".png", ExportFormat::Png},
        {"a.pn", ExportFormat::None},      {"", ExportFormat::None},
    };
    for (const auto& [name, format] : cases) {
        EXPECT_EQ(exportFormatOf(name), format) << name;
    }
}

TEST(PictureExport, WritesByExtensionAndRefusesOthersWithoutTouchingFiles) {
    TempFolder folder;
    DibCanvas picture;
    ASSERT_TRUE(picture.init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, 16, 8));

    const std::string jpeg = folder.file("photo.jpeg");
    const Failure refused = exportPicture(jpeg, picture);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.kind, FailureKind::Refused);
    // Position 0 makes this a prefix test; the reason that follows the fixed opening is left open
    // here.
    EXPECT_EQ(refused.message.rfind(
                  "\"" + jpeg + "\"\n保存に失敗しちゃったよ。\nどうしよう・・・。\n\n", 0),
              0u)
        << refused.message;
    EXPECT_FALSE(std::filesystem::exists(jpeg));

    const std::pair<const char*, std::string> written[] = {
        {"a.PNG", "\x89PNG"}, {"a.jpg", "\xFF\xD8\xFF"}, {"a.Bmp", "BM"}};
    for (const auto& [name, magic] : written) {
        const Failure result = exportPicture(folder.file(name), picture);
        EXPECT_TRUE(result.ok()) << name << ": " << result.message;
        std::ifstream in(folder.file(name), std::ios::binary);
        // The buffer is as long as the expected signature; a shorter file leaves zero bytes in it
        // and the comparison fails.
        std::string start(magic.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, magic) << name;
    }

    const Failure failed = exportPicture(folder.file("no/such/a.png"), picture);
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.kind, FailureKind::Refused);
    EXPECT_NE(failed.message.find("no/such/a.png"), std::string::npos);
}
