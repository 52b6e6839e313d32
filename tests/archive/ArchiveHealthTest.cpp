// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

// The features that hang on Common.dlz, so an unusable one must report all four bits. Profile
// sheets also appear in the reports of the zp_prof files.
constexpr unsigned kAllCommon =
    kFeatureFrames | kFeatureCornerMark | kFeatureMascot | kFeatureProfileSheets;

// Parent folders are made first, so name may hold a subfolder such as "a/Common.dlz". copy_file
// throws when the target exists, so a name can be used once per folder.
std::string copyAs(const TempFolder& dir, const std::string& from, const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
    std::filesystem::copy_file(from, dir.file(name));
    return dir.file(name);
}

} // namespace

TEST(ArchiveHealth, BuiltArchivesAreComplete) {
    for (const char* name : {"Common.dlz", "zp_prof_a.dlz", "zp_prof_b.dlz"}) {
        const ArchiveReport report = checkArchive(std::string(VEKSS_BIN_DIR) + "/" + name);
        EXPECT_EQ(report.state, ArchiveState::Ok) << name;
        EXPECT_EQ(report.lostFeatures, 0u) << name;
        EXPECT_EQ(archiveProblemText(report), "") << name;
    }
}

TEST(ArchiveHealth, MissingAndDamagedAreTold) {
    TempFolder dir;
    // The two leading letters make it a file that is found but cannot be read as an archive, which
    // must give Damaged and not Missing.
    dir.writeBytes("Common.dlz", "MZ but nothing else");
    struct Case {
        std::string path;
        ArchiveState state;
        unsigned lost;
    };
    // The copies are made while this array is initialised. The third goes into a subfolder because
    // dir already holds a Common.dlz. Its file name has to stay, since the expected losses depend
    // on it: the same test archive loses three features as Common.dlz but just the profile sheets
    // as zp_prof_a.dlz.
    const Case cases[] = {
        {dir.file("zp_prof_b.dlz"), ArchiveState::Missing, kFeatureProfileSheets},
        {dir.file("Common.dlz"), ArchiveState::Damaged, kAllCommon},
        // A sound archive with a frame list but without the rest of the artwork.
        {copyAs(dir, VEKSS_TEST_ARCHIVE, "a/Common.dlz"), ArchiveState::Damaged,
         kAllCommon & ~kFeatureFrames},
        {copyAs(dir, VEKSS_TEST_ARCHIVE, "zp_prof_a.dlz"), ArchiveState::Damaged,
         kFeatureProfileSheets},
    };
    for (const Case& c : cases) {
        const ArchiveReport report = checkArchive(c.path);
        EXPECT_EQ(report.state, c.state) << c.path;
        EXPECT_EQ(report.lostFeatures, c.lost) << c.path;
    }
}

TEST(ArchiveHealth, CommonArchiveWithoutOneFeature) {
    // The built archive with its corner mark entries renamed away.
    TempFolder dir;
    const std::string path = copyAs(dir, std::string(VEKSS_BIN_DIR) + "/Common.dlz", "Common.dlz");
    std::string bytes;
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, n);
        }
        std::fclose(file);
    }
    // Resource names are UTF-16: "P_CR" and "H_CR" become "P_CX" and "H_CX".
    int renamed = 0;
    for (const char lead : {'P', 'H'}) {
        // Built from single characters because a string literal converted to std::string would end
        // at its first zero byte.
        const std::string name = {lead, 0, '_', 0, 'C', 0, 'R', 0};
        for (std::size_t at = bytes.find(name); at != std::string::npos;
             at = bytes.find(name, at + 1)) {
            // The fourth letter's low byte is at offset 6 (P at 0, _ at 2, C at 4, R at 6).
            // Overwriting it in place keeps the file's length, so the offsets stored in the
            // archive still hold.
            bytes[at + 6] = 'X';
            ++renamed;
        }
    }
    // One hit for each lead letter. Another count means that the pattern met other bytes or that
    // the entry names changed, and the checks below would then prove nothing.
    ASSERT_EQ(renamed, 2);
    dir.writeBytes("Common.dlz", bytes);
    const ArchiveReport report = checkArchive(path);
    EXPECT_EQ(report.state, ArchiveState::Damaged);
    EXPECT_EQ(report.lostFeatures, unsigned{kFeatureCornerMark});
    EXPECT_EQ(archiveProblemText(report),
              path + " is damaged: the corner mark on exports will not work");
}

TEST(ArchiveHealth, TextsNameArchiveStateAndFeatures) {
    const ArchiveReport missing{"Common.dlz", ArchiveState::Missing, kAllCommon};
    const std::string text = archiveProblemText(missing);
    // rfind from position 0 can match at the start alone, so this is a prefix test. The folders
    // that follow depend on the machine and are left out of both pieces.
    EXPECT_EQ(text.rfind("Common.dlz was not found (looked in ", 0), 0u) << text;
    EXPECT_NE(text.find("): photo frames, the corner mark on exports, the mascot, profile sheets "
                        "will not work"),
              std::string::npos)
        << text;

    // The file name decides the wording: the same feature bit reads "profile sheets" for
    // Common.dlz but "profile sheets in this design" here.
    const ArchiveReport design{"zp_prof_b.dlz", ArchiveState::Damaged, kFeatureProfileSheets};
    EXPECT_EQ(archiveProblemText(design),
              "zp_prof_b.dlz is damaged: profile sheets in this design will not work");

    // One feature a line, so that no word is broken; a missing archive names where it was
    // looked for.
    std::string searched;
    for (const std::string& folder : ResourceArchive::searchFolders()) {
        searched += "\n　" + folder;
    }
    ASSERT_FALSE(searched.empty());
    // A blank line parts the two reports, and the folder list follows the missing archive but not
    // the damaged one.
    EXPECT_EQ(archiveProblemNotice({missing, design}),
              "Common.dlz が見つかりません。\n次の機能は使えません：\n・フォトフレーム\n"
              "・書き出す画像の右下のマーク\n・ピルモのアニメーション\n・プロフィール画像\n"
              "探したフォルダ：" +
                  searched +
                  "\n\nzp_prof_b.dlz が壊れています。\n次の機能は使えません：\n"
                  "・プロフィール画像（デザインB）");
    EXPECT_EQ(archiveProblemNotice({}), "");
}
