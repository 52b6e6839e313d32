// SPDX-License-Identifier: GPL-3.0-or-later
// Time from 次の写真 (Page Down) to the next capture drawn in the window, over a folder of
// single photos and over the sample folder's panoramas: the command, the read of the line's
// own files, the new working image and the repaint.
//
//   QT_QPA_PLATFORM=offscreen vekss_walk_bench
#include "capwriter/SampleCaptures.h"
#include "ui/app/AppController.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/PictureDocument.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vekss;

namespace {

AppController* application = nullptr;
QTemporaryDir* scratch = nullptr;

// A folder of count single photos, as a memory card holds them.
std::string singlePhotos(int count) {
    const std::string folder = scratch->path().toStdString() + "/singles/";
    QDir().mkpath(QString::fromStdString(folder));
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "PIC%04d_0001.png", i);
        vekss::testing::writeCaptureFile(
            folder + name, 480, 272, i * 7, 0, 2000, 272, static_cast<std::uint32_t>(i + 1),
            vekss::testing::photoChunks("Photo(1/1)", 480, 272, 1, 1,
                                        vekss::testing::sampleRanch(i)));
    }
    return folder;
}

// Opens the folder's first line through the browser, as the user would.
bool openFirstLine(const std::string& folder) {
    QTimer picker;
    picker.setInterval(5);
    QObject::connect(&picker, &QTimer::timeout, [&picker] {
        auto* browser = qobject_cast<CaptureBrowserDialog*>(QApplication::activeModalWidget());
        if (browser == nullptr || browser->browser().isSearching()) {
            return;
        }
        auto* list =
            browser->findChild<CaptureListView*>(CaptureBrowserControls::List.objectName());
        if (list->count() == 0) {
            return;
        }
        picker.stop();
        list->setCurrentRow(0);
        browser->accept();
    });
    picker.start();
    return application->mainWindow()->document()->onOpenDocument(folder);
}

void walk(benchmark::State& state, const std::string& folder) {
    MainWindow* window = application->mainWindow();
    if (!openFirstLine(folder)) {
        state.SkipWithError("the folder did not open");
        return;
    }
    QApplication::processEvents();
    CommandId step = CommandId::NextCapture;
    for (auto _ : state) {
        window->updateCommandStates();
        if (!window->commandAction(step)->isEnabled()) {
            step = step == CommandId::NextCapture ? CommandId::PreviousCapture
                                                  : CommandId::NextCapture;
        }
        window->runCommand(step);
        // The repaint the new picture asked for.
        window->view()->viewport()->repaint();
    }
}

void walkSinglePhotos(benchmark::State& state) {
    static const std::string folder = singlePhotos(200);
    walk(state, folder);
}

void walkSampleFolder(benchmark::State& state) {
    static const std::string folder = [] {
        std::string path = scratch->path().toStdString() + "/samples/";
        vekss::testing::writeSampleFolder(path);
        return path;
    }();
    walk(state, folder);
}

BENCHMARK(walkSinglePhotos)->Unit(benchmark::kMillisecond);
BENCHMARK(walkSampleFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QTemporaryDir config;
    QTemporaryDir folders;
    scratch = &folders;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    auto app = std::make_unique<AppController>();
    application = app.get();
    if (!app->initInstance({QStringLiteral("vekssedit")})) {
        return 1;
    }
    app->mainWindow()->resize(1280, 900);
    if (!QTest::qWaitForWindowExposed(app->mainWindow())) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return app->exitInstance(0);
}
