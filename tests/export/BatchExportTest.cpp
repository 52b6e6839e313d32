// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/BatchExport.h"
#include "export/BatchFileNames.h"
#include "export/BatchSummary.h"

#include "browser/CaptureList.h"
#include "browser/CaptureSearch.h"
#include "capwriter/SampleCaptures.h"
#include "png/PngImage.h"
#include "support/BuiltArchives.h"
#include "support/SampleFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

using namespace vekss;
using vekss::testing::sampleFolder;
using vekss::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// count single photos named Photo0001_0001.png ...
void writeSinglePhotos(const std::string& folder, int count) {
    for (int i = 1; i <= count; ++i) {
        char name[64];
        // Padding to four digits makes the names sort in the order of their numbers, up to 9999.
        std::snprintf(name, sizeof name, "/Photo%04d_0001.png", i);
        // A failed assertion leaves this helper alone; the test that called it goes on.
        ASSERT_TRUE(vekss::testing::writeCaptureFile(
            folder + name, 480, 272, (i * 37) % 400, 0, 960, 272, static_cast<unsigned>(i),
            vekss::testing::photoChunks("Photo(1/1)", 480, 272, 1, 1,
                                        vekss::testing::sampleRanch(i))));
    }
}

std::string readFile(const std::string& path) {
    // Binary, so that comparisons are byte for byte. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> namesIn(const std::string& folder) {
    // A set makes the result independent of the order in which the directory is listed. Folders
    // and leftover temporary files are included, so comparing with an expected set also finds
    // stray entries.
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

BatchSettings settingsFor(const std::string& folder, const std::string& output, int threads) {
    BatchSettings settings;
    settings.folder = folder;
    settings.outputFolder = output;
    settings.threads = threads;
    return settings;
}

CaptureListEntry entryNamed(const std::string& path, const std::string& baseName, int group) {
    CaptureListEntry entry;
    entry.path = path;
    entry.baseName = baseName;
    entry.group = group;
    return entry;
}

} // namespace

TEST(BatchFileNames, OnePerLineAndNoTwoAlike) {
    // Two entries share the base name Title, and a third is really called Title-2, the very name
    // the second Title has to take. The entry without a base name falls back to its file name
    // without the extension.
    const std::vector<CaptureListEntry> entries = {
        entryNamed("/c/Farm_0001.png", "Farm", 0),
        entryNamed("/c/Title_0001.png", "Title", 1),
        entryNamed("/c/Title_0002.png", "Title", 2),
        entryNamed("/c/snap.PNG", "", 3),
        entryNamed("/c/Title-2_0001.png", "Title-2", 4),
        entryNamed("/c/Pano_0003.png", "Pano", 5),
    };
    std::vector<CaptureListLine> lines;
    for (const int chosen : {0, 1, 2, 3, 4}) {
        // The last field is an index into entries, not a group number, though the two happen to
        // agree in this table.
        lines.push_back({entries[static_cast<std::size_t>(chosen)].group, "", chosen});
    }
    lines.push_back({5, "", -1}); // a line without a chosen entry: its group's first
    // Names are given in line order: the second Title becomes Title-2, so the true Title-2 finds
    // its name taken and becomes Title-2-2.
    EXPECT_EQ(batchFileNames(entries, lines, ".jpg"),
              (std::vector<std::string>{"Farm.jpg", "Title.jpg", "Title-2.jpg", "snap.jpg",
                                        "Title-2-2.jpg", "Pano.jpg"}));

    // Names stay within the 255 bytes of a file name, cut between characters.
    std::string longest(251, 'T');
    std::string japanese;
    // The character takes 3 bytes in UTF-8, so the loop ends at 84 characters, 252 bytes. With the
    // 4 bytes of ".png" that is 256, one too many.
    while (japanese.size() < 252) {
        japanese += "牧";
    }
    const std::vector<CaptureListEntry> titles = {
        entryNamed("/c/a_0001.png", longest, 0), entryNamed("/c/b_0001.png", longest, 1),
        entryNamed("/c/c_0001.png", japanese, 2), entryNamed("/c/d_0001.png", japanese, 3)};
    lines.clear();
    for (int i = 0; i < 4; ++i) {
        lines.push_back({i, "", i});
    }
    const std::vector<std::string> cut = batchFileNames(titles, lines, ".png");
    // 251 + 4 = 255 bytes fit exactly, so nothing is cut.
    EXPECT_EQ(cut[0], longest + ".png");
    // The suffix needs 2 bytes more, so the title gives way and not the number: 249 + 2 + 4 = 255.
    EXPECT_EQ(cut[1], longest.substr(0, 249) + "-2.png");
    EXPECT_EQ(cut[2], japanese.substr(0, 249) + ".png"); // 83 whole characters
    // The 249 bytes left by the cut at a character's end leave room for "-2" as well, again 255 in
    // total.
    EXPECT_EQ(cut[3], japanese.substr(0, 249) + "-2.png");
}

// The single export serves as the reference: the same lines with the same settings must give
// identical bytes, whichever thread of the batch wrote them.
TEST(BatchExport, WritesEveryLineAsTheSingleExportDoes) {
    const std::string& folder = sampleFolder();
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(folder);
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    ASSERT_GE(lines.size(), 5u);
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Bmp}) {
        TempFolder out;
        // The folder "pictures" does not exist yet, so the run has to create it.
        BatchSettings settings = settingsFor(folder, out.file("pictures"), 3);
        settings.format = format;
        settings.line.edits.push_back({ExportEdit::Kind::Reduce, 0, 0, 0, 0, 50, "reduce 50"});
        BatchExport batch(settings);
        const BatchReport report = batch.run();
        ASSERT_TRUE(report.started) << report.failure.detail;
        EXPECT_FALSE(report.cancelled);
        ASSERT_EQ(report.lines.size(), lines.size());
        // The names are worked out here from a scan of the same folder, which relies on the scan
        // giving the same order each time.
        const std::vector<std::string> names =
            batchFileNames(entries, lines, format == ExportFormat::Png ? ".png" : ".bmp");
        // Compared as whole sets, so a missing picture and a leftover temporary file both fail.
        EXPECT_EQ(namesIn(settings.outputFolder),
                  std::set<std::string>(names.begin(), names.end()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const BatchLineResult& line = report.lines[i];
            EXPECT_EQ(line.status, BatchLineStatus::Written)
                << line.output << ": " << line.failure.detail;
            EXPECT_EQ(line.output, settings.outputFolder + "/" + names[i]);
            // The prefix and the parent folder keep the reference file apart from the batch's own
            // output.
            const std::string single = out.file("single" + names[i]);
            ASSERT_TRUE(exportListedLine(entries, lines[i], settings.line,
                                         vekss::testing::builtCommonArchive(), single)
                            .written());
            EXPECT_EQ(readFile(line.output), readFile(single)) << names[i];
        }
        // Progress can still be read after run has returned and then holds the final counts.
        const BatchProgress progress = batch.progress();
        EXPECT_EQ(progress.phase, BatchPhase::Finished);
        EXPECT_EQ(progress.total, static_cast<int>(lines.size()));
        EXPECT_EQ(progress.written, progress.total);
    }
}

TEST(BatchExport, KeepsFilesThatAreThereUnlessToldToOverwrite) {
    TempFolder out;
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    const std::vector<std::string> names =
        batchFileNames(entries, captureListLines(entries), ".png");
    out.writeBytes(names[1], "the user's file");
    // The order matters: the first round must find one file in the way, while the second finds the
    // whole output of the first and has to replace it.
    for (const bool overwrite : {false, true}) {
        BatchSettings settings = settingsFor(sampleFolder(), out.path(), 2);
        settings.overwrite = overwrite;
        const BatchReport report = BatchExport(settings).run();
        EXPECT_EQ(report.lines[1].status,
                  overwrite ? BatchLineStatus::Written : BatchLineStatus::Kept);
        EXPECT_EQ(readFile(out.file(names[1])) == "the user's file", !overwrite);
        // The first round writes one picture fewer than there are names, the second writes them
        // all.
        EXPECT_EQ(report.count(BatchLineStatus::Written),
                  static_cast<int>(names.size()) - (overwrite ? 0 : 1));
    }
}

TEST(BatchExport, ReportsEachFailedLineAndWritesTheOthers) {
    TempFolder out;
    const std::vector<CaptureListEntry> entries = scanCaptureFolder(sampleFolder());
    const std::vector<std::string> names =
        batchFileNames(entries, captureListLines(entries), ".png");
    // A folder where a picture should go cannot be replaced.
    fs::create_directory(out.file(names[0]));
    BatchSettings settings = settingsFor(sampleFolder(), out.path(), 2);
    settings.overwrite = true;
    BatchReport report = BatchExport(settings).run();
    EXPECT_EQ(report.lines[0].status, BatchLineStatus::Failed);
    EXPECT_EQ(report.lines[0].failedAt, LineExportStep::Write);
    EXPECT_EQ(report.lines[0].failure.errorNumber, EISDIR);
    EXPECT_NE(report.lines[0].failure.detail.find(names[0]), std::string::npos)
        << report.lines[0].failure.detail;
    EXPECT_EQ(report.count(BatchLineStatus::Written), static_cast<int>(names.size()) - 1);

    // A frame the list does not have fails every line before anything is written.
    TempFolder none;
    settings = settingsFor(sampleFolder(), none.path(), 2);
    // Frame 99 is looked up when the picture is composed, a step before writing, so the output
    // folder stays empty.
    settings.line.frame = ExportFrame{99, std::nullopt, 0, 0};
    report = BatchExport(settings).run();
    EXPECT_EQ(report.count(BatchLineStatus::Failed), static_cast<int>(names.size()));
    EXPECT_EQ(report.lines[0].failedAt, LineExportStep::Compose);
    EXPECT_NE(report.lines[0].failure.detail.find("frame list"), std::string::npos);
    EXPECT_TRUE(namesIn(none.path()).empty());
}

TEST(BatchExport, CancelStopsBetweenPicturesAndLeavesNoPartialFile) {
    TempFolder captures;
    // Enough pictures that the cancel below should arrive while some are still waiting.
    writeSinglePhotos(captures.path(), 60);
    TempFolder out;
    BatchExport batch(settingsFor(captures.path(), out.path(), 2));
    BatchReport report;
    // The runner thread fills report, so this thread must not read it before the join.
    std::thread runner([&] { report = batch.run(); });
    // Waits for the first written picture. The test for Finished ends the loop if the run stops
    // without having written one.
    while (batch.progress().written == 0 && batch.progress().phase != BatchPhase::Finished) {
        std::this_thread::yield();
    }
    batch.cancel();
    runner.join();
    EXPECT_TRUE(report.cancelled);
    const int written = report.count(BatchLineStatus::Written);
    EXPECT_GE(written, 1);
    // Fails if the batch got through all its pictures before the cancel took effect.
    EXPECT_GT(report.count(BatchLineStatus::NotDone), 0);
    // Only whole pictures: one file per written line, each one a picture that reads.
    EXPECT_EQ(namesIn(out.path()).size(), static_cast<std::size_t>(written));
    for (const BatchLineResult& line : report.lines) {
        PngImage picture;
        // Lines that were not done carry an output path too, and loading it has to fail: readable
        // and Written must agree for each line.
        const bool readable = picture.loadFile(line.output) == ImageResult::Ok;
        EXPECT_EQ(readable, line.status == BatchLineStatus::Written) << line.output;
    }

    // Cancelled before it starts: nothing is read or written.
    TempFolder untouched;
    BatchExport early(settingsFor(captures.path(), untouched.file("new"), 2));
    // A cancel made before run is remembered; run does not reset it.
    early.cancel();
    const BatchReport nothing = early.run();
    EXPECT_TRUE(nothing.cancelled);
    EXPECT_TRUE(nothing.lines.empty());
}

TEST(BatchExport, RefusesAFolderItCannotReadOrWriteIntoAndSaysWhy) {
    TempFolder out;
    out.writeBytes("file", "x");
    // The two links point at each other by relative names, resolved in the folder that holds them,
    // so following either one ends in ELOOP.
    fs::create_directory_symlink("loopB", out.file("loopA"));
    fs::create_directory_symlink("loopA", out.file("loopB"));
    // 300 bytes exceed the 255 a file name may have, which gives ENAMETOOLONG.
    const std::string tooLong = out.file(std::string(300, 'n'));
    // folderAtFault is the path the report must name: the captures' folder or the output folder,
    // whichever could not be used.
    struct Case {
        std::string folder;
        std::string output;
        std::string folderAtFault;
        int errorNumber;
    };
    // An error number of 0 means that the number is not checked: an ordinary file in the output
    // folder's place is refused, but no particular errno is required.
    const Case cases[] = {
        {out.file("missing"), out.file("pictures"), out.file("missing"), ENOENT},
        {sampleFolder(), out.file("file"), out.file("file"), 0},
        {sampleFolder(), out.file("file/below"), out.file("file/below"), ENOTDIR},
        {sampleFolder(), out.file("loopA/pictures"), out.file("loopA/pictures"), ELOOP},
        {sampleFolder(), tooLong + "/pictures", tooLong + "/pictures", ENAMETOOLONG},
        {out.file("loopA"), out.file("pictures"), out.file("loopA"), ELOOP},
        {tooLong, out.file("pictures"), tooLong, ENAMETOOLONG},
    };
    for (const Case& c : cases) {
        const BatchReport report = BatchExport(settingsFor(c.folder, c.output, 1)).run();
        EXPECT_FALSE(report.started) << c.folder << " -> " << c.output;
        EXPECT_EQ(report.errorFolder, c.folderAtFault);
        if (c.errorNumber != 0) {
            EXPECT_EQ(report.failure.errorNumber, c.errorNumber) << c.output;
        }
        // The detail opens with the folder at fault, so a log line is clear without the rest of
        // the report.
        EXPECT_EQ(report.failure.detail.rfind(c.folderAtFault + ": ", 0), 0u)
            << report.failure.detail;
        const std::string text = batchSummaryText(report);
        EXPECT_EQ(text.rfind("まとめて出力できませんでした。\n\n" + c.folderAtFault + "\n", 0), 0u)
            << text;
    }
    // Here the summary is compared as a whole, to pin the sentence for a loop of links.
    EXPECT_EQ(
        batchSummaryText(BatchExport(settingsFor(sampleFolder(), out.file("loopA/p"), 1)).run()),
        "まとめて出力できませんでした。\n\n" + out.file("loopA/p") +
            "\nシンボリックリンクが循環しているので、フォルダを開けません。");
}

// With overwriting on, no capture the export reads is written over: not when the export goes
// into the captures' own folder and a line is named after its own file, nor when the output
// folder holds another name of a capture (a hard link).
TEST(BatchExport, NeverWritesOverAFileItReads) {
    TempFolder captures;
    // Works on a copy, because the sample folder is shared with other tests and this one exports
    // into the captures' folder.
    fs::copy(sampleFolder(), captures.path(), fs::copy_options::recursive);
    // A capture with no base name: its line is named after its file.
    fs::copy_file(captures.file("Ranch2_0001.png"), captures.file("IMG.png"));
    TempFolder elsewhere;
    // A hard link is a second name for the same file, so comparing paths would not reveal that
    // writing Ranch1.png changes Ranch1_0001.png.
    ASSERT_EQ(
        ::link(captures.file("Ranch1_0001.png").c_str(), elsewhere.file("Ranch1.png").c_str()), 0);
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& item : fs::directory_iterator(captures.path())) {
        // Taken once before both rounds, so that pictures the first round adds to the folder are
        // not among the files compared.
        before.emplace_back(item.path().string(), readFile(item.path().string()));
    }
    for (const auto& [output, refusedName] :
         {std::pair<std::string, std::string>{captures.path(), "IMG.png"},
          {elsewhere.path(), "Ranch1.png"}}) {
        BatchSettings settings = settingsFor(captures.path(), output, 3);
        settings.overwrite = true;
        const BatchReport report = BatchExport(settings).run();
        ASSERT_TRUE(report.started) << report.failure.detail;
        // The bytes decide, whatever the report says: each file present at the start must be
        // unchanged.
        for (const auto& [path, bytes] : before) {
            EXPECT_EQ(readFile(path), bytes) << path;
        }
        std::vector<std::string> refused;
        for (const BatchLineResult& line : report.lines) {
            if (line.outputIsSource) {
                EXPECT_EQ(line.status, BatchLineStatus::Failed);
                refused.push_back(fs::path(line.output).filename().string());
            } else {
                EXPECT_EQ(line.status, BatchLineStatus::Written)
                    << line.output << line.failure.detail;
            }
        }
        // Exactly one line is refused in each round: IMG.png in the captures' own folder,
        // Ranch1.png where the hard link lies.
        EXPECT_EQ(refused, std::vector<std::string>{refusedName});
        const std::string text = batchSummaryText(report);
        EXPECT_NE(text.find("・" + refusedName +
                            " … 出力元の撮影画像と同じファイルなので、上書きしませんでした。"),
                  std::string::npos)
            << text;
    }
}

TEST(BatchSummary, SaysWhatWasWrittenKeptAndWhatFailed) {
    // Builds a result by hand, so the wording is tested without files; the defaults stand for a
    // line that met no failure.
    const auto line = [](BatchLineStatus status, const char* output,
                         LineExportStep step = LineExportStep::Done, int errorNumber = 0) {
        BatchLineResult result;
        result.status = status;
        result.output = std::string("/out/") + output;
        result.failedAt = step;
        result.failure.errorNumber = errorNumber;
        return result;
    };
    BatchReport report;
    report.started = true;
    report.lines = {line(BatchLineStatus::Written, "A.png"), line(BatchLineStatus::Kept, "B.png"),
                    line(BatchLineStatus::Failed, "C.png", LineExportStep::Write, EISDIR),
                    line(BatchLineStatus::Failed, "D.png", LineExportStep::Open),
                    line(BatchLineStatus::Written, "E.png")};
    // C failed while writing, so its reason follows from the error number; D failed on opening
    // with no number, so its reason follows from the step. Both count in the total of 2.
    EXPECT_EQ(batchSummaryText(report),
              "2 枚の画像を出力しました。\n同じ名前のファイルがあった 1 枚は、そのまま残しました。"
              "\n\n出力できなかった画像（2 枚）:\n・C.png … 同じ名前のフォルダがあります。"
              "\n・D.png … 撮影画像を読み込めませんでした。");
    EXPECT_TRUE(report.troubled());
    // Past the listed failures the rest are counted.
    EXPECT_EQ(batchSummaryText(report, 1).substr(batchSummaryText(report, 1).rfind('\n')),
              "\n　ほか 1 枚");

    report.cancelled = true;
    report.lines = {line(BatchLineStatus::Written, "A.png"), line(BatchLineStatus::NotDone, "B")};
    EXPECT_EQ(batchSummaryText(report),
              "キャンセルしました。\n1 枚の画像を出力しました（残りの 1 枚は出力していません）。");
    // A cancelled run without failed lines is not trouble: the user asked for it.
    EXPECT_FALSE(report.troubled());
    report.cancelled = false;
    report.lines.clear();
    // A run that started but found no lines has its own sentence and does not report zero
    // pictures.
    EXPECT_EQ(batchSummaryText(report), "撮影データがありません");
    report.started = false;
    report.failure.detail = "/x: something went wrong";
    EXPECT_TRUE(report.troubled());
    // Without an errorFolder the detail is shown as it stands.
    EXPECT_EQ(batchSummaryText(report),
              "まとめて出力できませんでした。\n\n/x: something went wrong");
    report.errorFolder = "/x";
    report.failure.errorNumber = ENOENT;
    // Once the folder is known, its path and the words for the error number take the place of the
    // detail, which is still set.
    EXPECT_EQ(batchSummaryText(report),
              "まとめて出力できませんでした。\n\n/x\nフォルダがありません。");
}
