// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 6's smooth scaling of a 32-bit picture (Format_RGB32), 1920 x 1088 -> 480 x 272 and
// 480 x 272 -> 360 x 204 (75 %), timed the way the area average is timed in ResampleBench.
// Built and run by compare_resize.sh; it is not part of the vekss_bench program so that the
// core's benchmarks build without Qt.
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

double medianScaleMs(int width, int height, int toWidth, int toHeight) {
    QImage source(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < source.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const auto v = static_cast<quint32>((x + y) / 8 + (random() & 15)) & 0xFF;
            row[x] = 0xFF000000u | v << 16 | (v ^ 0x55) << 8 | (255 - v);
        }
    }
    std::vector<double> times;
    for (int run = 0; run < 200; ++run) {
        // Processor time, as the CPU column of the core's benchmarks: comparable on a shared
        // machine.
        timespec start{}, end{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        QImage scaled =
            source.scaled(toWidth, toHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        if (scaled.width() != toWidth) {
            return -1;
        }
        times.push_back((end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    std::printf("qt6 smooth scaled RGB32 1920x1088 -> 480x272: median %.3f ms CPU\n",
                medianScaleMs(1920, 1088, 480, 272));
    std::printf("qt6 smooth scaled RGB32 480x272 -> 360x204: median %.3f ms CPU\n",
                medianScaleMs(480, 272, 360, 204));
    return 0;
}
