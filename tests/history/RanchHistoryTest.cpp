// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/RanchHistory.h"
#include "history/HistoryCsv.h"
#include "history/RanchCountCollector.h"

#include "capwriter/SampleCaptures.h"
#include "core/CaptureRecord.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace vekss;
using vekss::testing::RanchInfo;
using vekss::testing::RanchItem;
using vekss::testing::StreamChunk;
using vekss::testing::TempFolder;

namespace {

// Checks the way from a folder of captures to history rows and on to CSV text, along with the kind
// columns, the calendar rule and the order of kinds. The folder tests write capture files into a
// temporary folder and scan it: ranch() fills the data, photo(), part() and other() wrap it with a
// file name, and writeFixture() turns that into a file. The tests for kind order and CSV build
// their rows in memory, so they depend on no file being read.
RanchInfo ranch(int year, int month, int day, int gameDay = 0, std::vector<RanchItem> items = {}) {
    RanchInfo info;
    info.name = "ハナコ";
    info.shotYear = static_cast<std::uint8_t>(year - 2000);
    // The casts check nothing, so month 13 or day 0 reaches the file as given. The cases with
    // impossible dates need that.
    info.shotMonth = static_cast<std::uint8_t>(month);
    info.shotDay = static_cast<std::uint8_t>(day);
    info.gameDay = static_cast<std::uint8_t>(gameDay);
    info.items = std::move(items);
    return info;
}

// One file of a fixture folder.
struct FixtureFile {
    // The kind decides which chunks are written. Photo and PanoramaPart carry the ranch data,
    // Title has chunks of its own, and Plain gets none, which leaves a picture without a capture.
    enum Kind { Photo, PanoramaPart, Title, Plain };
    std::string name;
    Kind kind = Photo;
    RanchInfo ranch;
    int part = 1; // PanoramaPart: part n of a 2 x 2 panorama
};

FixtureFile photo(std::string name, RanchInfo info) {
    return {std::move(name), FixtureFile::Photo, std::move(info)};
}
FixtureFile part(std::string name, int n, RanchInfo info) {
    return {std::move(name), FixtureFile::PanoramaPart, std::move(info), n};
}
// The ranch and part are placeholders here, since writeFixture() reads neither for a title or a
// plain picture.
FixtureFile other(std::string name, FixtureFile::Kind kind) {
    return {std::move(name), kind, RanchInfo(), 1};
}

// The assertion below is a fatal one, which needs a function returning void. It leaves this
// function alone, so the calling test goes on to its next file.
void writeFixture(const TempFolder& folder, const FixtureFile& file) {
    std::vector<StreamChunk> chunks;
    switch (file.kind) {
    case FixtureFile::Photo:
        chunks = vekss::testing::photoChunks("Farm(1/1)", 480, 272, 1, 1, file.ranch);
        break;
    case FixtureFile::PanoramaPart:
        // The part number goes into the text, as in "Pano(3/4)", with 2 x 2 as the layout. The
        // picture file itself stays 480 x 272 for each kind of fixture.
        chunks = vekss::testing::photoChunks("Pano(" + std::to_string(file.part) + "/4)", 800, 544,
                                             2, 2, file.ranch);
        break;
    case FixtureFile::Title:
        chunks = vekss::testing::titleChunks("ハナ");
        break;
    case FixtureFile::Plain:
        break;
    }
    ASSERT_TRUE(vekss::testing::writeCaptureFile(folder.file(file.name), 480, 272, 0, 0, 480, 272,
                                                 7, chunks))
        << file.name;
}

// What a row must show; counts name the kinds checked (the others are not looked at).
struct ExpectedRow {
    std::string fileName;
    std::string shotDate;
    bool repeat = false;
    // The defaults describe an ordinary row, so a case spells out just the fields up to the one
    // that differs.
    bool validDate = true;
    std::map<std::string, int> counts = {};
};

// Finds the column by the kind's displayed name. An unknown name fails the test and gives -1,
// which no unsigned count can equal, so a misspelt kind cannot pass as a count of 0.
int countOf(const RanchHistoryRow& row, const std::string& kind) {
    for (int k = 0; k < kHistoryKindCount; ++k) {
        if (historyKind(k)->name == kind) {
            return row.counts[static_cast<std::size_t>(k)];
        }
    }
    ADD_FAILURE() << "no kind " << kind;
    return -1;
}

} // namespace

TEST(RanchHistory, KindColumns) {
    EXPECT_EQ(historyKindIndex(0, 0), 0);
    // Columns run on through the categories: 19 kinds of category 0 come first, so kind 12 of
    // category 1 is column 19 + 12 = 31.
    EXPECT_EQ(historyKindIndex(1, 12), 31);
    EXPECT_EQ(historyKindIndex(2, 13), kHistoryKindCount - 1);
    // One past the last kind and an unknown category both give -1 instead of running into another
    // column.
    EXPECT_EQ(historyKindIndex(2, 14), -1);
    EXPECT_EQ(historyKindIndex(3, 0), -1);
    EXPECT_EQ(historyKind(31)->name, "ネコ");
    EXPECT_EQ(historyKind(kHistoryKindCount), nullptr);
    // The -1 of historyKindIndex() can be handed on: it gives null, as does the index just past
    // the end.
    EXPECT_EQ(historyKind(-1), nullptr);
}

TEST(RanchHistory, CalendarDates) {
    // The leap years cover each branch of the rule: 2008 divides by 4, 2100 by 100 but not 400,
    // and 2000 by 400.
    EXPECT_TRUE(isCalendarDate(2008, 2, 29));
    EXPECT_FALSE(isCalendarDate(2009, 2, 29));
    EXPECT_TRUE(isCalendarDate(2000, 2, 29));
    EXPECT_FALSE(isCalendarDate(2100, 2, 29));
    EXPECT_FALSE(isCalendarDate(2009, 13, 5));
    EXPECT_FALSE(isCalendarDate(2009, 0, 5));
    EXPECT_FALSE(isCalendarDate(2009, 4, 0));
    EXPECT_FALSE(isCalendarDate(2009, 4, 31));
    EXPECT_TRUE(isCalendarDate(2009, 12, 31));
}

// Runs a table of folders through the scan. Each case lists files to write and the rows expected,
// in order; a file with no expected row must be left out.
TEST(RanchHistory, RowsOfFolders) {
    struct Case {
        const char* what;
        std::vector<FixtureFile> files;
        std::vector<ExpectedRow> rows;
    };
    // Differs from ranch(2009, 1, 2, 3) by a single item, and otherPlayer by the name alone, so
    // each shows that one difference is enough to be no repeat.
    RanchInfo bigger = ranch(2009, 1, 2, 3, {{350}});
    RanchInfo otherPlayer = ranch(2009, 1, 2, 3);
    otherPlayer.name = "タロウ";
    // In the panorama case the later parts carry another date and fewer items, so taking the wrong
    // part would show: part 1 gives 2009-05-01 and two ヤギ. Two parts of four make no row.
    const std::vector<Case> cases = {
        {"shot date, then in-game date, then file name; the same moment twice is a repeat",
         {photo("A_0001.png", ranch(2009, 3, 5)), photo("B_0001.png", ranch(2009, 1, 2, 3)),
          photo("C_0001.png", ranch(2009, 1, 2, 3)), photo("D_0001.png", ranch(2009, 1, 2, 1)),
          photo("E_0001.png", ranch(2008, 12, 31, 9))},
         {{"E_0001.png", "2008-12-31"},
          {"D_0001.png", "2009-01-02"},
          {"B_0001.png", "2009-01-02"},
          {"C_0001.png", "2009-01-02", true},
          {"A_0001.png", "2009-03-05"}}},
        {"a different count, player or badge on the same day is no repeat",
         {photo("A_0001.png", ranch(2009, 1, 2, 3)), photo("B_0001.png", bigger),
          photo("C_0001.png", otherPlayer)},
         {{"A_0001.png", "2009-01-02"},
          {"B_0001.png", "2009-01-02", false, true, {{"ヤギ", 1}}},
          {"C_0001.png", "2009-01-02"}}},
        {"a panorama counts once, by the part the browser opens; an unfinished one not at all",
         {part("Pano_0001.png", 1, ranch(2009, 5, 1, 0, {{350}, {351}})),
          part("Pano_0002.png", 2, ranch(2009, 5, 2, 0, {{350}})),
          part("Pano_0003.png", 3, ranch(2009, 5, 2, 0, {{350}})),
          part("Pano_0004.png", 4, ranch(2009, 5, 2, 0, {{350}})),
          part("Half_0001.png", 1, ranch(2009, 4, 1)), part("Half_0002.png", 2, ranch(2009, 4, 1))},
         {{"Pano_0001.png", "2009-05-01", false, true, {{"ヤギ", 2}}}}},
        {"title screens and pictures without a capture are left out",
         {other("Title_0001.png", FixtureFile::Title), other("snapshot.png", FixtureFile::Plain),
          photo("Farm_0001.png", ranch(2009, 6, 7))},
         {{"Farm_0001.png", "2009-06-07"}}},
        {"a file named without \"_\" is a picture of its own, beside a title named so too",
         {other("a.png", FixtureFile::Title), photo("b.png", ranch(2009, 6, 7)),
          photo("c.png", ranch(2009, 6, 8)), photo("a_0001.png", ranch(2009, 6, 9))},
         {{"b.png", "2009-06-07"}, {"c.png", "2009-06-08"}, {"a_0001.png", "2009-06-09"}}},
        {"impossible dates keep their raw values and come last",
         {photo("A_0001.png", ranch(2009, 13, 5)), photo("B_0001.png", ranch(2009, 4, 0)),
          photo("C_0001.png", ranch(2009, 2, 29)), photo("D_0001.png", ranch(2008, 2, 29)),
          photo("E_0001.png",
                [] {
                    // The shot date is real, so the in-game month by itself clears validDate. Such
                    // rows still sort by their raw shot date: this one falls between 2009-02-29
                    // and 2009-04-00.
                    RanchInfo info = ranch(2009, 3, 3);
                    info.month = 4; // no such in-game month
                    return info;
                }()),
          photo("F_0001.png", ranch(2010, 1, 1))},
         {{"D_0001.png", "2008-02-29"},
          {"F_0001.png", "2010-01-01"},
          {"C_0001.png", "2009-02-29", false, false},
          {"E_0001.png", "2009-03-03", false, false},
          {"B_0001.png", "2009-04-00", false, false},
          {"A_0001.png", "2009-13-05", false, false}}},
        {"excluded and unknown item codes are not counted",
         {photo("Farm_0001.png",
                ranch(2009, 1, 1, 0,
                      {{1230}, {1231}, {1091}, {1092}, {1093}, {470}, {500}, {-5}, {1249}}))},
         {{"Farm_0001.png",
           "2009-01-01",
           false,
           true,
           {{"ソバ", 1}, {"ブドウ", 1}, {"ネコ", 1}, {"ムギ", 1}, {"マーモット", 0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the files of one out of the scan of the next.
        TempFolder folder;
        for (const FixtureFile& file : c.files) {
            writeFixture(folder, file);
        }
        const std::vector<RanchHistoryRow> rows = scanRanchHistory(folder.path(), 2);
        // This must stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(c.rows[i].fileName);
            EXPECT_EQ(rows[i].fileName, c.rows[i].fileName);
            EXPECT_EQ(historyShotDate(rows[i]), c.rows[i].shotDate);
            EXPECT_EQ(rows[i].repeat, c.rows[i].repeat);
            EXPECT_EQ(rows[i].validDate, c.rows[i].validDate);
            // Just the kinds a case names are compared. A kind that must not be counted has to be
            // listed with 0.
            for (const auto& [kind, count] : c.rows[i].counts) {
                EXPECT_EQ(countOf(rows[i], kind), count) << kind;
            }
        }
    }
}

TEST(RanchHistory, SampleFolderMatchesTheBrowsersLines) {
    TempFolder folder;
    const auto sampled = vekss::testing::writeSampleFolder(folder.path());
    ASSERT_TRUE(sampled.ok()) << sampled.detail;
    const std::vector<RanchHistoryRow> rows = scanRanchHistory(folder.path());
    // Three single photos and three panoramas; the title screen and the plain picture not.
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Dates written as year, month and day with leading zeros sort as text in calendar order.
        // Equal neighbours are allowed, since two photos may share a day.
        EXPECT_LE(historyShotDate(rows[i - 1]), historyShotDate(rows[i]));
    }
    for (const RanchHistoryRow& row : rows) {
        EXPECT_TRUE(row.validDate) << row.fileName;
        int total = 0;
        for (const std::uint16_t count : row.counts) {
            total += count;
        }
        // A total of 0 would mean the row was made but its items were not read.
        EXPECT_GT(total, 0) << row.fileName;
    }
}

// The latest row with a real date decides, here rows[1]. Its counts put kind 7 first with 4, then
// 1 and 5 with 2 each, the lower number first; kinds with 0 follow in catalogue order, starting at
// 0.
TEST(RanchHistory, KindsByLatestCount) {
    std::vector<RanchHistoryRow> rows(3);
    rows[0].counts[historyKindIndex(0, 2)] = 9; // an earlier row does not decide
    rows[1].counts[historyKindIndex(0, 5)] = 2;
    rows[1].counts[historyKindIndex(0, 7)] = 4;
    rows[1].counts[historyKindIndex(0, 1)] = 2;
    rows[2].validDate = false; // nor does a row without a real date
    rows[2].counts[historyKindIndex(0, 3)] = 50;
    const std::vector<int> order = kindsByLatestCount(rows, 0);
    ASSERT_EQ(order.size(), 19u);
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 4)), (std::vector<int>{7, 1, 5, 0}));
    // With no rows all counts tie, so the catalogue order is left.
    EXPECT_EQ(kindsByLatestCount({}, 1).front(), 0);
    EXPECT_TRUE(kindsByLatestCount(rows, 3).empty());
}

TEST(RanchHistory, CsvBytes) {
    RanchHistoryRow row;
    row.fileName = "Farm_0001.png";
    row.shotYear = 9;
    row.shotMonth = 13;
    row.shotDay = 5;
    // In-game year and day are stored from 0 and written from 1: year 1 becomes 2 and day 6
    // becomes 7.
    row.gameYear = 1;
    row.gameMonth = 2;
    row.gameDay = 6;
    // This name needs all the escaping at once. The comma and quotes put the field in quotes,
    // inner quotes are doubled, and the leading "=" gets an apostrophe so that a spreadsheet does
    // not take it for a formula.
    row.name = "=ハナ,\"コ\"";
    row.badgeValue = 12;
    row.validDate = false;
    row.counts[historyKindIndex(1, 12)] = 3;
    RanchHistoryRow again = row;
    again.name = "タロウ";
    // Month 2 has a name, ドングリ, but 7 has none and is written as the bare number.
    again.gameMonth = 7;
    again.repeat = true;
    // The column tells of a bad date, the reverse of this flag: the first row gets 0,1 for repeat
    // and bad date, this one 1,0.
    again.validDate = true;

    const std::string dogs = ranchHistoryCsv({row, again}, 1);
    // The text starts with the UTF-8 byte order mark, by which spreadsheets know the encoding, and
    // its lines end in CR LF.
    const std::string header =
        "\xEF\xBB\xBF撮影日,ゲーム内の年,ゲーム内の月,ゲーム内の日,名前,"
        "バッジ,重複,日付不正,ファイル,テリア,バゼー,ダックスフント,ウィペット,"
        "レトリーバー,シバ,マスティフ,コーギー,シェルティ,シェパード,"
        "ポインター,ポワトヴァン,ネコ\r\n";
    EXPECT_EQ(dogs,
              header +
                  "2009-13-05,2,ドングリ,7,\"'=ハナ,\"\"コ\"\"\",12,0,1,Farm_0001.png,"
                  "0,0,0,0,0,0,0,0,0,0,0,0,3\r\n"
                  "2009-13-05,2,7,7,タロウ,12,1,0,Farm_0001.png,0,0,0,0,0,0,0,0,0,0,0,0,3\r\n");

    // Without a category every kind is a column, in catalogue order.
    const std::string all = ranchHistoryCsv({}, -1);
    EXPECT_EQ(all.rfind("\r\n"), all.size() - 2);
    // Cuts off the three bytes of the mark in front and the two of the line end, five in all.
    const std::string headerLine = all.substr(3, all.size() - 5);
    // Nine fixed columns come before the kinds, and a line has one comma fewer than columns.
    EXPECT_EQ(std::count(headerLine.begin(), headerLine.end(), ','), 9 + kHistoryKindCount - 1);
    EXPECT_NE(headerLine.find(",ファイル,マーモット,"), std::string::npos);
    // The length is counted in bytes, because each of these characters takes several in UTF-8.
    EXPECT_EQ(headerLine.substr(headerLine.size() - std::string("ナノハナ").size()), "ナノハナ");

    TempFolder folder;
    const Failure written = writeRanchHistoryCsv(folder.file("h.csv"), {row}, -1);
    ASSERT_TRUE(written.ok()) << written.detail;
    // The folder "missing" does not exist and is not created for the caller, so the write fails
    // and the detail names the path.
    const Failure failed = writeRanchHistoryCsv(folder.file("missing/h.csv"), {row}, -1);
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.detail.find("missing/h.csv"), std::string::npos) << failed.detail;
}
