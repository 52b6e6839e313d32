// SPDX-License-Identifier: GPL-3.0-or-later
// Redrawing the profile dialog's preview after a change of design, category or name, for a
// ranch of 40 kinds: the sheet's render (core), the preview's paint (face colour, sheet and
// the widget's drawing) and both through the real dialog. Goal: one 60 Hz frame (16 ms).
//
//   QT_QPA_PLATFORM=offscreen vekss_profile_bench
#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "capwriter/CaptureWriter.h"
#include "profile/KindCatalogue.h"
#include "profile/RanchData.h"
#include "ui/profile/ProfileExportDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vekss;

namespace {

// 19 animals, 13 dogs and 8 crops, with marks.
std::unique_ptr<RanchData> ranchOf40Kinds() {
    vekss::testing::RanchInfo info;
    info.name = "ハナコ";
    info.nickname = "ハナ";
    const int kinds[] = {19, 13, 8};
    for (int category = 0; category < 3; ++category) {
        const auto table = kindCatalogue(category);
        for (int k = 0; k < kinds[category]; ++k) {
            for (int n = 0; n <= k % 7; ++n) {
                info.items.push_back(
                    {static_cast<std::int16_t>(table[static_cast<std::size_t>(k)].kindCode * 10),
                     static_cast<std::uint8_t>(n % 5)});
            }
        }
    }
    const auto payload = vekss::testing::buildRanchPayload(info);
    auto ranch = std::make_unique<RanchData>();
    ranch->parse(payload.data(), payload.size());
    return ranch;
}

// The sheets' artwork, opened once as the window opens it and handed to every dialog.
const ResourceArchive& commonArchive() {
    static ResourceArchive archive;
    static const bool opened = archive.open(kCommonArchiveName);
    static_cast<void>(opened);
    return archive;
}

const char* changeName(int change) {
    return change == 0 ? "design" : change == 1 ? "category" : "name";
}

// One change of the kind given, alternating between two values.
void change(ProfileExportModel& model, int kind, int flip) {
    switch (kind) {
    case 0:
        model.setDesign(flip);
        break;
    case 1:
        model.setCategory(flip); // animals (19 rows) <-> dogs (13 rows)
        break;
    default:
        model.setUseName(flip == 0);
        break;
    }
}

void BM_PreviewRender(benchmark::State& state) {
    auto ranch = ranchOf40Kinds();
    ProfileExportDialog dialog(commonArchive());
    dialog.setRanch(ranch.get());
    dialog.show();
    ProfileExportModel& model = dialog.model();
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        change(model, static_cast<int>(state.range(0)), flip);
    }
    state.SetLabel(changeName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PreviewRender)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The paint alone: the preview canvas made from the sheet and drawn by the widget.
void BM_PreviewPaint(benchmark::State& state) {
    auto ranch = ranchOf40Kinds();
    ProfileExportDialog dialog(commonArchive());
    dialog.setRanch(ranch.get());
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        state.SkipWithError("the dialog is not shown");
        return;
    }
    QWidget* preview = dialog.preview();
    for (auto _ : state) {
        preview->repaint();
    }
}
BENCHMARK(BM_PreviewPaint)->Unit(benchmark::kMillisecond);

// What the user waits for: the control changes, the sheet is rendered and the preview
// painted.
void BM_PreviewRedraw(benchmark::State& state) {
    auto ranch = ranchOf40Kinds();
    ProfileExportDialog dialog(commonArchive());
    dialog.setRanch(ranch.get());
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        state.SkipWithError("the dialog is not shown");
        return;
    }
    auto* design = dialog.findChild<QComboBox*>(QStringLiteral("1010"));
    QAbstractButton* choices[3][2] = {{nullptr, nullptr},
                                      {dialog.findChild<QRadioButton*>(QStringLiteral("1014")),
                                       dialog.findChild<QRadioButton*>(QStringLiteral("1015"))},
                                      {dialog.findChild<QRadioButton*>(QStringLiteral("1011")),
                                       dialog.findChild<QRadioButton*>(QStringLiteral("1012"))}};
    const int kind = static_cast<int>(state.range(0));
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        if (kind == 0) {
            design->setCurrentIndex(flip);
        } else {
            choices[kind][flip]->click();
        }
        dialog.preview()->repaint();
    }
    state.SetLabel(changeName(kind));
}
BENCHMARK(BM_PreviewRedraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
