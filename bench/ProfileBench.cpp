// SPDX-License-Identifier: GPL-3.0-or-later
// Profile sheets and framed exports: building, option changes and writing.
#include "archive/ResourceArchive.h"
#include "capwriter/CaptureWriter.h"
#include "core/CaptureRecord.h"
#include "frames/ExportPicture.h"
#include "frames/FrameCanvases.h"
#include "frames/PhotoFrameState.h"
#include "image/DibCanvas.h"
#include "png/PngImage.h"
#include "profile/KindCatalogue.h"
#include "profile/ProfileSheet.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Times building a profile sheet, changing one of its options, writing it out, and composing a
// framed export picture. All four benchmarks take their artwork from the archive that common opens
// once, by a path relative to the working directory, and skip with an error when the sheet cannot
// be built or the frame list is empty. The sheet benchmarks also need the ranch from fullRanch,
// which encodes a payload and parses it back. Apart from BM_ProfileBuild, the sheet or frame is
// prepared before the timed loop.
const vekss::ResourceArchive& common() {
    static vekss::ResourceArchive archive;
    // The static initializer runs the open once; its result goes unused here, as the benchmarks
    // notice a lack of artwork themselves.
    static const bool opened = archive.open("Common.dlz");
    (void)opened;
    return archive;
}

// A full ranch: every kind with a few items and marks.
std::unique_ptr<vekss::RanchData> fullRanch() {
    vekss::testing::RanchInfo info;
    info.name = "ハナコ";
    for (int category = 0; category < 3; ++category) {
        for (const auto& kind : vekss::kindCatalogue(category)) {
            for (int n = 0; n < 3; ++n) {
                // Three items per kind, differing only in the second value, 0 to 2; a kindCode of
                // 30 would give the item code 303.
                info.items.push_back({static_cast<std::int16_t>(kind.kindCode * 10 + 3),
                                      static_cast<std::uint8_t>(n)});
            }
        }
    }
    const auto payload = vekss::testing::buildRanchPayload(info);
    auto ranch = std::make_unique<vekss::RanchData>();
    ranch->parse(payload.data(), payload.size());
    return ranch;
}

void BM_ProfileBuild(benchmark::State& state) {
    auto ranch = fullRanch();
    for (auto _ : state) {
        // A new sheet each pass, so each build starts from an empty object and its release is
        // timed too.
        vekss::ProfileSheet sheet;
        if (!sheet.build(&common(), ranch.get())) {
            state.SkipWithError("no artwork");
            break;
        }
    }
}
BENCHMARK(BM_ProfileBuild)->Unit(benchmark::kMillisecond);

void BM_ProfileOptionChanges(benchmark::State& state) {
    auto ranch = fullRanch();
    vekss::ProfileSheet sheet;
    if (!sheet.build(&common(), ranch.get())) {
        state.SkipWithError("no artwork");
        return;
    }
    const int change = static_cast<int>(state.range(0));
    int flip = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1, 0, so each call passes another value than the one before it.
        flip ^= 1;
        switch (change) {
        case 0:
            sheet.setUseName(flip == 0);
            break;
        case 1:
            sheet.setCategory(flip); // animals <-> dogs
            break;
        case 2:
            sheet.setDesign(flip);
            break;
        default:
            sheet.setEntrySelected(0, flip == 1);
            break;
        }
    }
    // Has to follow the numbering of the cases above.
    state.SetLabel(change == 0   ? "name"
                   : change == 1 ? "category"
                   : change == 2 ? "design"
                                 : "tick");
}
BENCHMARK(BM_ProfileOptionChanges)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ProfileWrite(benchmark::State& state) {
    auto ranch = fullRanch();
    vekss::ProfileSheet sheet;
    if (!sheet.build(&common(), ranch.get())) {
        state.SkipWithError("no artwork");
        return;
    }
    const std::string path = "/tmp/vekss-bench-sheet.png";
    for (auto _ : state) {
        benchmark::DoNotOptimize(sheet.writePicture(path, 0x00FFFFFF));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMillisecond);

void BM_FramedExportPicture(benchmark::State& state) {
    vekss::DibCanvas photo;
    photo.init(std::make_unique<vekss::PngImage>(), vekss::PixelFormat::Rgb, 8, 960, 544);
    vekss::CaptureRecord record;
    vekss::PhotoFrameState frame;
    const auto frames = vekss::readFrameList(common());
    if (frames.empty()) {
        state.SkipWithError("no frames");
        return;
    }
    const std::string comment = "ひつじが３匹\r\nいい天気！";
    // The frame's paint and mask are made here once, so the loop times the composing alone.
    vekss::buildFrameCanvases(common(), frames[0], frame.paintCanvas, frame.maskCanvas, &comment);
    frame.turnOn();
    // 580 - 100 = 480 wide and 372 - 100 = 272 high, well inside the 960 x 544 photo.
    frame.frameRect = {100, 100, 580, 372};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vekss::composeExportPicture(&photo, &record, frame, &common()));
    }
}
BENCHMARK(BM_FramedExportPicture)->Unit(benchmark::kMicrosecond);

} // namespace
