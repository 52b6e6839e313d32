// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/LineOffer.h"

#include "browser/CaptureSearch.h"
#include "document/PictureOffer.h"
#include "export/LineExport.h"
#include "support/BuiltArchives.h"
#include "support/SampleFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace vekss;
using vekss::testing::sampleFolder;

namespace {

// Checks that a line of the capture list offers the same file or picture that an export would
// give. The tests scan the sample folder into entries, turn these into list lines, and find a line
// by the name its text ends with. One test asks which lines have a file of their own; the other
// composes a picture, writes it both as an offer and as an export, and compares the two files byte
// by byte.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The line whose text ends with "◆" + base.
const CaptureListLine& lineOf(const std::vector<CaptureListLine>& lines, const std::string& base) {
    for (const CaptureListLine& line : lines) {
        if (line.text.ends_with("◆" + base)) {
            return line;
        }
    }
    // Static because a reference is returned, which must outlive the call. An unknown name gives
    // this empty line.
    static const CaptureListLine none;
    return none;
}

} // namespace

TEST(LineOffer, OneFileLinesOfferTheirOwnFile) {
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    EXPECT_EQ(listedLineOwnFile(entries, lineOf(lines, "Ranch2")),
              sampleFolder() + "/Ranch2_0001.png");
    // The line shows a title while the file is called Title_0001.png, so the path cannot be
    // derived from the line's text.
    EXPECT_EQ(listedLineOwnFile(entries, lineOf(lines, "「サアマハヤ」")),
              sampleFolder() + "/Title_0001.png");
    EXPECT_EQ(listedLineOwnFile(entries, lineOf(lines, "Pano2x2")), "");
    EXPECT_EQ(listedLineOwnFile(entries, CaptureListLine{}), "");
}

TEST(LineOffer, ThePictureHandedOutIsWhatTheExportWrites) {
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    vekss::testing::TempFolder out;
    PictureOffers offers;
    for (const char* base : {"Ranch1", "Pano4x3"}) {
        const CaptureListLine& line = lineOf(lines, base);
        std::unique_ptr<DibCanvas> picture;
        const Failure composed =
            listedLineExportPicture(entries, line, vekss::testing::builtCommonArchive(), picture);
        ASSERT_NE(picture, nullptr) << composed.detail;
        EXPECT_EQ(picture->width(), line.width);
        std::string offered;
        const Failure written = offers.write(*picture, std::string("/cap/") + base, offered);
        ASSERT_FALSE(offered.empty()) << written.text();
        const std::string exported = out.file(std::string(base) + ".png");
        ASSERT_TRUE(
            exportListedLine(entries, line, {}, vekss::testing::builtCommonArchive(), exported)
                .written());
        // readFile gives an empty string for a file it cannot open, so the asserts above must come
        // first: two missing files would compare equal.
        EXPECT_EQ(readFile(offered), readFile(exported)) << base;
    }
    std::unique_ptr<DibCanvas> picture;
    const Failure failure = listedLineExportPicture(entries, CaptureListLine{},
                                                    vekss::testing::builtCommonArchive(), picture);
    EXPECT_EQ(picture, nullptr);
    EXPECT_FALSE(failure.text().empty());
}
