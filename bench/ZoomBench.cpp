// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the view of a 4 × 3 panorama at 100 % and zoomed in, scrolled by one screen (as
// far as the picture allows), the whole viewport each time.
#include "image/DibCanvas.h"
#include "png/PngImage.h"
#include "view/EditorViewModel.h"
#include "view/ViewPainter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// The picture a 4 × 3 panorama of 480 × 272 parts composes to.
constexpr int kPanoramaWidth = 1760;
constexpr int kPanoramaHeight = 816;
constexpr int kViewportWidth = 1280;
constexpr int kViewportHeight = 720;

// The canvas is filled on the first call and kept for the whole process, so the runs at every zoom
// paint the same picture.
vekss::DibCanvas& panorama() {
    static vekss::DibCanvas canvas;
    if (!canvas.hasPicture()) {
        canvas.init(std::make_unique<vekss::PngImage>(), vekss::PixelFormat::Rgb, 8, kPanoramaWidth,
                    kPanoramaHeight);
        vekss::RasterImage& image = *canvas.image();
        for (int y = 0; y < image.height(); ++y) {
            // Rows are located by rowBytes() instead of width * 3, so padding at a row's end does
            // no harm.
            std::uint8_t* p = image.pixels() + static_cast<std::size_t>(y) * image.rowBytes();
            for (int x = 0; x < image.width(); ++x, p += 3) {
                // The casts keep the low eight bits, so the ramps repeat every 256 pixels: x =
                // 300, y = 5 gives 44, 5 and 41.
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = static_cast<std::uint8_t>(x ^ y);
            }
        }
    }
    return canvas;
}

// Arg: zoom percent.
void BM_ZoomedPaint(benchmark::State& state) {
    vekss::EditorViewModel model;
    model.updateScrollSizes(kPanoramaWidth, kPanoramaHeight);
    model.setZoomPercent(static_cast<int>(state.range(0)));
    model.setViewportSize(kViewportWidth, kViewportHeight);
    const vekss::ViewPoint max = model.maxScrollPosition(kViewportWidth, kViewportHeight);
    // One screen is the wish and the model's maximum the limit, which is read only after picture
    // size, zoom and viewport are set.
    model.refreshScrollOrigin(std::min(kViewportWidth, max.x), std::min(kViewportHeight, max.y));
    vekss::ViewPainter painter;
    painter.resize(kViewportWidth, kViewportHeight);
    for (auto _ : state) {
        // DoNotOptimize and ClobberMemory keep the compiler from dropping a paint whose pixels
        // nobody reads.
        benchmark::DoNotOptimize(painter.paint(model, &panorama(), true));
        benchmark::ClobberMemory();
    }
    // Items are viewport pixels, 1280 * 720 = 921,600 a pass, so the rates compare directly
    // between zooms.
    state.SetItemsProcessed(state.iterations() * kViewportWidth * kViewportHeight);
}
// At 50 percent the picture measures 880 x 408, smaller than the viewport in both directions.
BENCHMARK(BM_ZoomedPaint)->Arg(100)->Arg(200)->Arg(800)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
