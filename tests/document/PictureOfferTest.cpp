// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PictureOffer.h"

#include "image/DibCanvas.h"
#include "png/PngImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <sys/stat.h>

using namespace vekss;

namespace {

// Sets TMPDIR for the scope, as the user's environment would.
class TempDirSetting {
public:
    explicit TempDirSetting(const std::string& folder) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not outlive the change.
        if (const char* old = std::getenv("TMPDIR")) {
            old_ = old;
        }
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    // An empty optional means the variable was not set at all, which is restored by unsetting it
    // and not by an empty value.
    ~TempDirSetting() {
        if (old_) {
            ::setenv("TMPDIR", old_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

private:
    std::optional<std::string> old_;
};

std::unique_ptr<DibCanvas> pictureOf(int width, int height) {
    auto canvas = std::make_unique<DibCanvas>();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has one to return.
    EXPECT_TRUE(canvas->init(std::make_unique<PngImage>(), PixelFormat::Rgb, 8, width, height));
    return canvas;
}

bool exists(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as not
    // there.
    return std::filesystem::exists(path, error);
}

} // namespace

TEST(PictureOffer, NamesTheFileAfterTheDocument) {
    // ".png" is appended and replaces nothing, so "a.b" becomes "a.b.png"; a path without a usable
    // last part falls back to "picture.png".
    const std::pair<const char*, const char*> cases[] = {
        {"/cap/Ranch1", "Ranch1.png"}, {"Ranch1", "Ranch1.png"}, {"/out/a.b", "a.b.png"},
        {"", "picture.png"},           {"/cap/", "picture.png"}, {"/cap/..", "picture.png"},
    };
    for (const auto& [pathName, name] : cases) {
        EXPECT_EQ(offeredFileName(pathName), name) << pathName;
    }
}

TEST(PictureOffer, WritesIntoAPrivateFolderThatGoesWithTheProgram) {
    vekss::testing::TempFolder tmp;
    const TempDirSetting setting(tmp.path());
    std::string folder;
    std::vector<std::string> files;
    {
        PictureOffers offers;
        const auto picture = pictureOf(40, 20);
        for (std::size_t i = 0; i < PictureOffers::kKept + 2; ++i) {
            // emplace_back returns the new string, which write fills with the path; the reference
            // is not used after the next one is added.
            const Failure failure = offers.write(*picture, "/cap/Ranch1", files.emplace_back());
            ASSERT_FALSE(files.back().empty()) << failure.text();
        }
        // Copied out, because the folder is looked up once more after offers has been destroyed.
        folder = offers.folder();
        EXPECT_EQ(folder.rfind(tmp.path() + "/vekssedit-", 0), 0u) << folder;
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        // The mask removes the file type bits; 0700 leaves access to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        // Each picture keeps its own name; only the last ones stay.
        EXPECT_NE(files[0], files[1]);
        EXPECT_EQ(std::filesystem::path(files.back()).filename(), "Ranch1.png");
        // kKept + 2 pictures were written, so the two oldest are gone and index 2 is the oldest
        // one kept.
        EXPECT_FALSE(exists(files[0]));
        EXPECT_FALSE(exists(files[1]));
        EXPECT_TRUE(exists(files[2]));
        PngImage written;
        ASSERT_EQ(written.loadFile(files.back()), ImageResult::Ok);
        EXPECT_EQ(written.width(), 40);
        EXPECT_EQ(written.height(), 20);
    }
    EXPECT_FALSE(exists(folder));
}

TEST(PictureOffer, SaysSoWhenNoFolderCanBeMade) {
    vekss::testing::TempFolder tmp;
    // The folder named here is never created, so there is no place to make the private folder in.
    const TempDirSetting setting(tmp.file("missing"));
    PictureOffers offers;
    // Filled beforehand to show that a failed write clears the caller's string.
    std::string file = "left over";
    const Failure failure = offers.write(*pictureOf(8, 8), "/cap/Ranch1", file);
    EXPECT_TRUE(file.empty());
    EXPECT_FALSE(failure.text().empty());
    EXPECT_TRUE(offers.folder().empty());
}
