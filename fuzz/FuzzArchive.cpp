// SPDX-License-Identifier: GPL-3.0-or-later
// Archive bytes -> open -> every reader of archive data the program has: entries and strings,
// the contact sheet (every entry decoded as a picture), the frame list with its frame pictures
// and comment boxes, the corner mark, the mascot's sprite cells and the profile sheet with its
// layout records (the same bytes serve as the common and the design archive).
#include "FuzzScratch.h"

#include "archive/ArchiveContactSheet.h"
#include "archive/ResourceArchive.h"
#include "browser/MascotAnimation.h"
#include "capwriter/CaptureWriter.h"
#include "capwriter/SampleCaptures.h"
#include "frames/ExportPicture.h"
#include "frames/FrameCanvases.h"
#include "frames/FrameEntry.h"
#include "image/DibCanvas.h"
#include "png/PngImage.h"
#include "profile/ProfileSheet.h"
#include "profile/RanchData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The profile sheet opens its design archive by name: the input is put where it looks first.
// Made on first use, so that a plain replay of the seeds works the same way; removed at exit.
class DesignFolder {
public:
    DesignFolder() {
        path_ = vekss::fuzz::makeScratchFolder("fuzz_archive");
        if (!path_.empty()) {
            setenv("VEKSSEDIT_DATA_DIR", path_.c_str(), 1);
        }
    }
    ~DesignFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& designFolder() {
    static const DesignFolder folder;
    return folder.path();
}

bool placeDesignArchives(const std::uint8_t* data, std::size_t size) {
    if (designFolder().empty()) {
        return false;
    }
    for (const char* name : {"zp_prof_a.dlz", "zp_prof_b.dlz"}) {
        std::FILE* file = std::fopen((designFolder() / name).c_str(), "wb");
        if (file == nullptr) {
            return false;
        }
        const bool written = std::fwrite(data, 1, size, file) == size;
        if (std::fclose(file) != 0 || !written) {
            return false;
        }
    }
    return true;
}

void decodeEveryEntry(const vekss::ResourceArchive& archive) {
    for (const auto& entry : archive.entries()) {
        std::vector<std::uint8_t> content;
        std::uint32_t unpacked = 0;
        archive.loadEntry(entry.name, content, unpacked);
    }
    // Decodes every entry as a picture and stacks them.
    vekss::PngImage sheet;
    vekss::buildContactSheet(archive, sheet);
    std::string text;
    for (int id : {0, 1, 17, 500, 501, 502, 65535}) {
        archive.loadString(id, text);
    }
    (void)archive.strings();
}

void drawFrames(const vekss::ResourceArchive& archive, vekss::DibCanvas& photo) {
    const std::vector<vekss::FrameEntry> frames = vekss::readFrameList(archive);
    const std::string comment = "ぴるも\nFuzz";
    int built = 0;
    for (const vekss::FrameEntry& frame : frames) {
        if (++built > 4) {
            break;
        }
        std::unique_ptr<vekss::DibCanvas> paint, mask;
        vekss::buildFrameCanvases(archive, frame, paint, mask, &comment);
        if (paint != nullptr && mask != nullptr) {
            vekss::combineFrame(photo, 0, 0, *mask, *paint);
        }
    }
    vekss::stampCornerMark(photo, archive);
}

void playMascot(const vekss::ResourceArchive& archive, vekss::DibCanvas& photo) {
    vekss::MascotAnimation mascot;
    if (!mascot.attach(archive)) {
        return;
    }
    for (int sequence = 0; sequence < vekss::MascotAnimation::kSequenceCount; ++sequence) {
        mascot.setSequence(sequence);
        for (int tick = 0; tick < 6; ++tick) {
            mascot.tick();
            mascot.drawAt(photo, 240, 200);
        }
    }
}

// One sheet per input, with the category, design and name choice taken from the input's
// size: every option is reached across the corpus without redrawing six times per run.
void renderProfiles(const vekss::ResourceArchive& archive, std::size_t size) {
    static const std::vector<std::uint8_t> payload =
        vekss::testing::buildRanchPayload(vekss::testing::sampleRanch(3));
    vekss::RanchData ranch;
    ranch.parse(payload.data(), payload.size());
    vekss::ProfileSheet sheet;
    if (!sheet.build(&archive, &ranch)) {
        return;
    }
    sheet.setCategory(static_cast<int>(size % 4));
    if (size / 4 % 2 != 0) {
        sheet.setDesign(1);
    }
    if (size / 8 % 2 != 0) {
        sheet.setUseName(false);
    }
}

// The photo the frames and the mascot are drawn on. Kept between runs and cleared each time:
// a fresh 480 x 272 buffer per run costs more than everything else the target does.
vekss::DibCanvas* photoCanvas() {
    static vekss::DibCanvas photo;
    static const bool ready =
        photo.init(std::make_unique<vekss::PngImage>(), vekss::PixelFormat::Rgb, 8, 480, 272);
    if (!ready) {
        return nullptr;
    }
    photo.fillAll();
    return &photo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vekss::ResourceArchive archive;
    if (!archive.openBytes(std::vector<std::uint8_t>(data, data + size), "fuzz")) {
        return 0;
    }
    decodeEveryEntry(archive);
    if (vekss::DibCanvas* photo = photoCanvas()) {
        drawFrames(archive, *photo);
        playMascot(archive, *photo);
    }
    if (placeDesignArchives(data, size)) {
        renderProfiles(archive, size);
    }
    return 0;
}
