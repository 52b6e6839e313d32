// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of captures -> the grouping of panorama parts, the list lines, the batch export's
// file names and the composed picture of every line. The input names the files and gives
// each a hidden stream (FuzzInput.h); a source byte per file picks which real file stands
// behind the name: none, a small plain picture, a small capture (optionally listed with its
// own record, so that the chosen part's record is read back) or a damaged file. The names
// are hard links in a scratch folder of this process, made and removed per input.
//
// Oracles: the parts of a group share their base name, and a file named without "_" is a
// group of its own; every output name is a usable file name (not empty, not "." or "..", no
// "/" or NUL, at most 255 bytes) and no two are alike; no line's picture, and no composed
// canvas, is larger than its block layout of 480 x 272 parts covers (at most 5 x 5 of them);
// every line composes; a record read back for the chosen entry is the one that was listed.
#include "FuzzInput.h"
#include "FuzzScratch.h"

#include "browser/CaptureComposer.h"
#include "browser/CaptureList.h"
#include "capwriter/SampleCaptures.h"
#include "core/CaptureImage.h"
#include "export/BatchFileNames.h"
#include "image/DibCanvas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_set>

namespace {

using namespace vekss;

constexpr int kPartWidth = 480;
constexpr int kPartHeight = 272;

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "oracle: %s: %s\n", what, detail.c_str());
    std::abort();
}

// A fault already reported can be let through in a long run, so that the run goes on to find
// others: VEKSS_FUZZ_KNOWN names them, separated by commas. Each is reported once.
bool knownFault(const char* name) {
    static const std::string known = [] {
        const char* value = std::getenv("VEKSS_FUZZ_KNOWN");
        return "," + std::string(value != nullptr ? value : "") + ",";
    }();
    if (known.find("," + std::string(name) + ",") == std::string::npos) {
        return false;
    }
    static std::unordered_set<std::string> reported;
    if (reported.insert(name).second) {
        std::fprintf(stderr, "oracle: known fault %s let through\n", name);
    }
    return true;
}

// The files that stand behind the input's names, written once per process.
class Sources {
public:
    Sources() {
        root_ = vekss::fuzz::makeScratchFolder("fuzz_grouping");
        if (root_.empty()) {
            return;
        }
        std::error_code error;
        std::filesystem::create_directory(root_ / "in", error);
        PngImage plain;
        if (plain.create(PixelFormat::Rgb, 48, 32, 8)) {
            testing::paintScene(plain, 0, 0, 48, 32, 7);
            testing::writePicture((root_ / "plain.png").string(), plain);
        }
        testing::writeCaptureFile(
            (root_ / "capture.png").string(), 256, 16, 0, 0, 256, 16, 3,
            testing::photoChunks("Fz(1/2)", 960, 272, 2, 1, testing::sampleRanch(1)));
        if (std::FILE* file = std::fopen((root_ / "damaged.png").c_str(), "wb")) {
            std::fputs("\x89PNG\r\n\x1a\nbroken", file);
            std::fclose(file);
        }
        CaptureImage capture;
        if (capture.loadFile((root_ / "capture.png").string()) == ImageResult::Ok &&
            capture.record() != nullptr) {
            captureRecord_ = *capture.record();
            haveCaptureRecord_ = true;
        }
    }
    ~Sources() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    bool ready() const { return !root_.empty(); }
    std::string inputFolder() const { return (root_ / "in").string() + "/"; }
    // Source 0 is no file at all.
    std::string source(int which) const {
        static constexpr const char* kNames[] = {"", "plain.png", "capture.png", "damaged.png"};
        return which <= 0 ? std::string() : (root_ / kNames[which]).string();
    }
    const CaptureRecord* captureRecord() const {
        return haveCaptureRecord_ ? &captureRecord_ : nullptr;
    }

private:
    std::filesystem::path root_;
    CaptureRecord captureRecord_;
    bool haveCaptureRecord_ = false;
};

const Sources& sources() {
    static const Sources made;
    return made;
}

void checkNames(const std::vector<std::string>& names, std::size_t lines) {
    if (names.size() != lines) {
        fail("batch names", "one name per line");
    }
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
            fail("batch names", "unusable name \"" + name + "\"");
        }
        if (name.size() > 255 && !knownFault("batch-name-length")) {
            fail("batch names", std::to_string(name.size()) + "-byte name " + name);
        }
        if (!seen.insert(name).second) {
            fail("batch names", "two lines named " + name);
        }
    }
}

// What the group's parts can cover, by its first entry: its parts across and down, each
// 480 x 272, never more than the largest grid parts are placed in (5 x 5). A part with its
// own numbering sits in a row of its layout (the first alone when the layout counts down
// backwards); one placed by its file number may land in any row of the grid.
void partsCover(const CaptureListEntry& head, std::int64_t& width, std::int64_t& height) {
    constexpr std::int64_t kMostCells = 5;
    const ListedCapture& record = head.record;
    std::int64_t across = 1, down = 1;
    if (record.kind != CaptureKind::TitleScreen && record.blockLayout.isValid()) {
        const std::int64_t columns = record.blocksAcross();
        across = std::clamp<std::int64_t>(columns < 0 ? -columns : columns, 1, kMostCells);
        const bool numbered = record.name.isValid() && record.data.isValid();
        down = numbered ? std::clamp<std::int64_t>(record.blocksDown(), 1, kMostCells) : kMostCells;
    }
    width = across * kPartWidth;
    height = down * kPartHeight;
}

const CaptureListEntry* groupHead(const std::vector<CaptureListEntry>& entries, int group) {
    for (const CaptureListEntry& entry : entries) {
        if (entry.group == group) {
            return &entry;
        }
    }
    return nullptr;
}

// Parts of one group share their base name, and a file named without "_" is a group alone.
void checkGroups(const std::vector<fuzz::FuzzCapture>& folder,
                 const std::vector<CaptureListEntry>& entries, const std::string& prefix) {
    std::unordered_set<std::string> alone;
    for (const fuzz::FuzzCapture& file : folder) {
        if (file.name.find('_') == std::string::npos) {
            alone.insert(prefix + file.name);
        }
    }
    for (const CaptureListEntry& a : entries) {
        for (const CaptureListEntry& b : entries) {
            if (&a == &b || a.group != b.group) {
                continue;
            }
            if (a.baseName != b.baseName) {
                fail("grouping", a.path + " and " + b.path + " share a group");
            }
            if (alone.count(a.path) != 0) {
                fail("grouping", a.path + " has no \"_\" but shares a group with " + b.path);
            }
        }
    }
}

void composeLines(const std::vector<CaptureListEntry>& entries,
                  const std::vector<CaptureListLine>& lines) {
    DibCanvas canvas;
    for (const CaptureListLine& line : lines) {
        const CaptureListEntry* head = groupHead(entries, line.group);
        if (head == nullptr) {
            fail("list", "a line without entries");
        }
        std::int64_t width = 0, height = 0;
        partsCover(*head, width, height);
        // Checked before composing: a canvas past the bound is what must not be allocated.
        if (line.width > width || line.height > height) {
            fail("canvas bound", std::to_string(line.width) + " x " + std::to_string(line.height) +
                                     " for a layout covering " + std::to_string(width) + " x " +
                                     std::to_string(height));
        }
        CaptureRecord record;
        if (!composeGroup(entries, line.group, canvas, line.chosen, &record)) {
            fail("compose", "a listed group did not compose");
        }
        const RasterImage* picture = canvas.image();
        if (picture != nullptr && (picture->width() > std::max<std::int64_t>(width, 16) ||
                                   picture->height() > std::max<std::int64_t>(height, 16))) {
            fail("canvas bound", "composed canvas past the layout");
        }
        if (record.kind != CaptureKind::None && line.chosen >= 0 &&
            !entries[static_cast<std::size_t>(line.chosen)].record.describes(record)) {
            fail("compose", "the record read back is not the listed one");
        }
        if (line.chosen >= 0) {
            CaptureRecord again;
            readListedRecord(entries[static_cast<std::size_t>(line.chosen)], again);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Sources& files = sources();
    if (!files.ready()) {
        return 0;
    }
    fuzz::ByteReader in(data, size);
    std::vector<fuzz::FuzzCapture> folder = fuzz::readFolder(in, 8);
    static constexpr const char* kExtensions[] = {".png", ".bmp", ".jpg"};
    const char* extension = kExtensions[in.byte() % 3];
    const std::string prefix = files.inputFolder();
    std::vector<std::string> linked;
    for (fuzz::FuzzCapture& file : folder) {
        const std::uint8_t pick = in.byte();
        const int which = pick % 4;
        if (which == 2 && (pick & 4) != 0 && files.captureRecord() != nullptr) {
            file.record = *files.captureRecord();
        }
        const std::string path = prefix + file.name;
        if (which != 0 && ::link(files.source(which).c_str(), path.c_str()) == 0) {
            linked.push_back(path);
        }
    }
    const std::vector<CaptureListEntry> entries =
        fuzz::classifyFolder(prefix, folder, [](const std::string&, const CaptureRecord&) {});
    checkGroups(folder, entries, prefix);
    const std::vector<CaptureListLine> lines = captureListLines(entries);
    checkNames(batchFileNames(entries, lines, extension), lines.size());
    composeLines(entries, lines);
    for (const std::string& path : linked) {
        ::unlink(path.c_str());
    }
    return 0;
}
