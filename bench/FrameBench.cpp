// SPDX-License-Identifier: GPL-3.0-or-later
// Photo-frame mode: repainting the view with a frame over a large panorama, one drag step,
// and building a frame with its comment.
#include "archive/ResourceArchive.h"
#include "frames/FrameMode.h"
#include "image/DibCanvas.h"
#include "png/PngImage.h"
#include "view/EditorViewModel.h"
#include "view/SelectionController.h"
#include "view/ViewFrameMode.h"
#include "view/ViewPainter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const vekss::ResourceArchive& common() {
    static vekss::ResourceArchive archive;
    static const bool opened = archive.open("Common.dlz");
    (void)opened;
    return archive;
}

const std::vector<vekss::FrameEntry>& frames() {
    static const std::vector<vekss::FrameEntry> list = vekss::readFrameList(common());
    return list;
}

constexpr int kPanoramaWidth = 1920;
constexpr int kPanoramaHeight = 1088;
// A large window's viewport.
constexpr int kViewportWidth = 1600;
constexpr int kViewportHeight = 1000;
const std::string kComment = "ひつじとやぎの牧場\r\nまた来てね";

// A 1920 × 1088 panorama with a smooth pattern.
vekss::DibCanvas& panorama() {
    static vekss::DibCanvas canvas;
    if (!canvas.hasPicture()) {
        canvas.init(std::make_unique<vekss::PngImage>(), vekss::PixelFormat::Rgb, 8, kPanoramaWidth,
                    kPanoramaHeight);
        vekss::RasterImage& image = *canvas.image();
        for (int y = 0; y < image.height(); ++y) {
            std::uint8_t* p = image.pixels() + static_cast<std::size_t>(y) * image.rowBytes();
            for (int x = 0; x < image.width(); ++x, p += 3) {
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = static_cast<std::uint8_t>(x + y);
            }
        }
    }
    return canvas;
}

// A view over the panorama at zoom percent, in frame mode at (300, 100).
bool frameView(vekss::EditorViewModel& model, int percent) {
    model.updateScrollSizes(kPanoramaWidth, kPanoramaHeight);
    model.setZoomPercent(percent);
    model.refreshScrollOrigin(0, 0);
    vekss::FrameChoice choice;
    if (!vekss::makeFrameChoice(common(), frames(), 0, kComment, choice)) {
        return false;
    }
    vekss::enterFrameMode(model.frameState(), std::move(choice), 300, 100, kPanoramaWidth,
                          kPanoramaHeight);
    return true;
}

// Args: zoom percent, fixed (darkened outside the frame; -1: no frame, for comparison).
void BM_FrameRepaint(benchmark::State& state) {
    vekss::EditorViewModel model;
    if (!frameView(model, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no frames in Common.dlz");
        return;
    }
    if (state.range(1) > 0) {
        vekss::toggleFrameFixed(model.frameState());
    } else if (state.range(1) < 0) {
        vekss::leaveFrameMode(model.frameState());
    }
    vekss::ViewPainter painter;
    painter.resize(kViewportWidth, kViewportHeight);
    // The whole view, as an expose asks for it; the zoomed picture is kept between paints.
    const vekss::Rect all{0, 0, kViewportWidth, kViewportHeight};
    for (auto _ : state) {
        painter.paint(model, &panorama(), true, all);
        benchmark::DoNotOptimize(painter.backBuffer().image()->pixels());
    }
}
BENCHMARK(BM_FrameRepaint)
    ->ArgNames({"zoom", "fixed"})
    ->Args({100, -1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({25, -1})
    ->Args({25, 0})
    ->Args({25, 1})
    ->Unit(benchmark::kMillisecond);

// One step of dragging the frame with the mouse: the view's mouse handling moves it by a few
// pixels and the part of the view it names (old and new place) is repainted with the frame
// as a drag shows it.
void BM_FrameDragStep(benchmark::State& state) {
    vekss::EditorViewModel model;
    if (!frameView(model, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no frames in Common.dlz");
        return;
    }
    vekss::ViewPainter painter;
    painter.resize(kViewportWidth, kViewportHeight);
    const vekss::Rect all{0, 0, kViewportWidth, kViewportHeight};
    painter.paint(model, &panorama(), true, all);
    vekss::SelectionController controller(model);
    const vekss::Viewport viewport{{0, 0}, kViewportWidth, kViewportHeight};
    const vekss::Rect r = model.toClientRect(model.frameState().frameRect);
    vekss::ViewPoint pointer{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    controller.leftPress(pointer, viewport);
    if (!model.frameState().isMoving()) {
        state.SkipWithError("the press did not pick up the frame");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const int phase = step++ % 120;
        pointer.x += phase < 60 ? 3 : -3;
        pointer.y += phase % 2 == 0 ? 1 : -1;
        const vekss::InteractionOutcome outcome = controller.mouseMove(pointer, true, viewport);
        painter.paint(model, &panorama(), true, outcome.repaintAll ? all : outcome.repaint);
        benchmark::DoNotOptimize(painter.backBuffer().image()->pixels());
    }
}
BENCHMARK(BM_FrameDragStep)->ArgName("zoom")->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

// Choosing a frame (or editing its comment): the frame picture decoded from the archive,
// mask and paint made, the comment drawn.
void BM_FrameBuildWithComment(benchmark::State& state) {
    if (frames().empty()) {
        state.SkipWithError("no frames in Common.dlz");
        return;
    }
    for (auto _ : state) {
        vekss::FrameChoice choice;
        benchmark::DoNotOptimize(vekss::makeFrameChoice(common(), frames(), 0, kComment, choice));
    }
}
BENCHMARK(BM_FrameBuildWithComment)->Unit(benchmark::kMillisecond);

} // namespace
