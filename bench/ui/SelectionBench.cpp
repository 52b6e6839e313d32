// SPDX-License-Identifier: GPL-3.0-or-later
// Time per mouse move, repaint included, while a selection is drawn or moved over a
// 1920 × 1088 panorama in the editor view at 100 % and at 25 %.
//
//   QT_QPA_PLATFORM=offscreen vekss_selection_bench
#include "core/CaptureRecord.h"
#include "image/DibCanvas.h"
#include "image/RasterImage.h"
#include "ui/app/AppController.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vekss;

namespace {

AppController* application = nullptr;

void sendMouse(QWidget* viewport, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A panorama-sized capture with a pattern, so that scaling has work to do.
void openPanorama(int percent) {
    application->context().newWorkingImage(1920, 1088);
    RasterImage* image = application->context().currentCanvas()->image();
    for (int y = 0; y < image->height(); ++y) {
        std::uint8_t* row = image->pixels() + static_cast<std::ptrdiff_t>(y) * image->rowBytes();
        for (int x = 0; x < image->width() * 3; ++x) {
            row[x] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
        }
    }
    CaptureRecord record;
    record.kind = CaptureKind::Photo;
    application->context().setCaptureRecord(record);
    EditorView* view = application->mainWindow()->view();
    view->onDocumentUpdate();
    view->setZoomPercent(percent);
    QApplication::processEvents();
}

// One mouse move with the button down, then the repaint it asked for.
void stepTo(QWidget* viewport, QPoint pos) {
    sendMouse(viewport, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
}

void drawSelection(benchmark::State& state) {
    openPanorama(static_cast<int>(state.range(0)));
    QWidget* viewport = application->mainWindow()->view()->viewport();
    const int w = viewport->width();
    const int h = viewport->height();
    sendMouse(viewport, QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::LeftButton);
    int i = 0;
    for (auto _ : state) {
        // Back and forth over the view, away from the auto-scroll band.
        const int t = i++ % 200;
        const int s = t < 100 ? t : 200 - t;
        stepTo(viewport, {40 + (w - 80) * s / 100, 40 + (h - 80) * s / 100});
    }
    sendMouse(viewport, QEvent::MouseButtonRelease, {40, 40}, Qt::LeftButton, Qt::NoButton);
}

void moveSelection(benchmark::State& state) {
    openPanorama(static_cast<int>(state.range(0)));
    EditorView* view = application->mainWindow()->view();
    QWidget* viewport = view->viewport();
    const int w = viewport->width();
    const int h = viewport->height();
    view->model().select({0, 0, 480, 272});
    const QPoint grip(30, 30);
    sendMouse(viewport, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    int i = 0;
    for (auto _ : state) {
        const int t = i++ % 200;
        const int s = t < 100 ? t : 200 - t;
        stepTo(viewport, {30 + (w - 60) * s / 100, 30 + (h - 60) * s / 100});
    }
    sendMouse(viewport, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
}

BENCHMARK(drawSelection)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(moveSelection)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // The program's setting goes to a folder of its own, not the user's.
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    auto app = std::make_unique<AppController>();
    application = app.get();
    if (!app->initInstance({QStringLiteral("vekssedit")})) {
        return 1;
    }
    app->mainWindow()->resize(1280, 900);
    app->mainWindow()->show();
    if (!QTest::qWaitForWindowExposed(app->mainWindow())) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return app->exitInstance(0);
}
