// SPDX-License-Identifier: GPL-3.0-or-later
// Time from choosing a folder of 1,000 captures to the browser's filled list, against the
// core scan of the same folder in the same run, and the longest stall of the event loop
// while the browser searches and fills its list (after its window is up).
//
//   vekss_browser_bench [RUNS]      (offscreen or on a display)
#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "browser/CaptureSearch.h"
#include "capwriter/SampleCaptures.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vekss;

namespace {

constexpr int kCaptures = 1000;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir samples;
    if (const vekss::Failure failure =
            vekss::testing::writeSampleFolder(samples.path().toStdString());
        !failure.ok()) {
        std::fprintf(stderr, "%s\n", failure.detail.c_str());
        return 1;
    }
    // 1,000 single photos, each its own line: links to one real capture file.
    QTemporaryDir folder;
    for (int i = 0; i < kCaptures; ++i) {
        QFile::link(samples.path() + QStringLiteral("/Ranch1_0001.png"),
                    folder.path() +
                        QStringLiteral("/R%1_0001.png").arg(i, 5, 10, QLatin1Char('0')));
    }
    const std::string path = folder.path().toStdString() + "/";
    scanCaptureFolder(path); // warm the file cache

    std::vector<double> core;
    std::vector<double> dialog;
    double worstStall = 0;
    // The mascot's artwork, as the window hands it to the browser.
    ResourceArchive common;
    common.open(kCommonArchiveName);
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const std::size_t found = scanCaptureFolder(path).size();
        core.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (found != kCaptures) {
            std::fprintf(stderr, "core scan found %zu captures\n", found);
            return 1;
        }

        CaptureBrowserDialog browser(common);
        browser.setFolder(path);
        auto* list = browser.findChild<CaptureListView*>(QStringLiteral("1002"));
        // A fast timer measures how long the event loop goes without turning.
        QElapsedTimer sinceLast;
        double stall = 0;
        QTimer probe;
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            stall = std::max(stall, static_cast<double>(sinceLast.nsecsElapsed()) / 1e6);
            sinceLast.restart();
        });
        clock.restart();
        browser.show();
        // Opening the window (fonts, the mascot's sheet) is not part of the search.
        if (!QTest::qWaitForWindowExposed(&browser)) {
            std::fprintf(stderr, "the browser was not shown\n");
            return 1;
        }
        sinceLast.start();
        probe.start();
        if (!QTest::qWaitFor([list] { return list->count() == kCaptures; }, 120000)) {
            std::fprintf(stderr, "the list was not filled\n");
            return 1;
        }
        dialog.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        probe.stop();
        worstStall = std::max(worstStall, stall);
        browser.reject();
    }
    const double c = median(core);
    const double d = median(dialog);
    std::printf("captures            %d\n", kCaptures);
    std::printf("core scan           %.1f ms (median of %d)\n", c, runs);
    std::printf("browser to its list %.1f ms (median of %d)\n", d, runs);
    std::printf("added               %.1f ms = %.1f %% of the scan, timer period %d ms\n", d - c,
                100.0 * (d - c) / c, CaptureBrowserDialog::kTimerPeriodMs);
    std::printf("added beyond period %.1f %%\n",
                100.0 * (d - c - CaptureBrowserDialog::kTimerPeriodMs) / c);
    std::printf("longest event-loop stall %.1f ms\n", worstStall);
    return 0;
}
