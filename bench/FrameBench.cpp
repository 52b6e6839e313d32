// Photo-frame mode: repainting the view with a frame over a large panorama, one drag step,
// and building a frame with its comment.
#include "archive/ResourceArchive.h"
#include "core/DibCanvas.h"
#include "core/PngImage.h"
#include "frames/FrameMode.h"
#include "view/EditorViewModel.h"
#include "view/ViewFrameMode.h"
#include "view/ViewPainter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
    vekss::enterFrameMode(model.frameState, std::move(choice), 300, 100, kPanoramaWidth,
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
        vekss::toggleFrameFixed(model.frameState);
    } else if (state.range(1) < 0) {
        vekss::leaveFrameMode(model.frameState);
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

// One step of dragging the frame: it moves by a few pixels, is kept inside the picture and
// the part of the view under its old and new place is repainted with the frame as a drag
// shows it.
void BM_FrameDragStep(benchmark::State& state) {
    vekss::EditorViewModel model;
    if (!frameView(model, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no frames in Common.dlz");
        return;
    }
    model.frameState.flags |= vekss::kFrameMoving;
    vekss::ViewPainter painter;
    painter.resize(kViewportWidth, kViewportHeight);
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 200) < 100 ? 3 : -3;
        vekss::Rect& r = model.frameState.frameRect;
        const vekss::Rect before = model.toClientRect(r);
        r = {r.left + dx, r.top + 1 - (step % 3), r.right + dx, r.bottom + 1 - (step % 3)};
        vekss::fitRectInto(r, model.pictureBounds());
        const vekss::Rect after = model.toClientRect(r);
        const vekss::Rect changed{
            std::min(before.left, after.left), std::min(before.top, after.top),
            std::max(before.right, after.right), std::max(before.bottom, after.bottom)};
        painter.paint(model, &panorama(), true, changed);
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
