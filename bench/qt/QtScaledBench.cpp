// Qt 6's smooth scaling of a 24-bit picture, 1920 x 1088 -> 480 x 272 (Format_BGR888 in and
// out), timed the way the area average is timed in ResampleBench. Built and run by
// compare_resize.sh; it is not part of the vekss_bench program so that the core's benchmarks
// build without Qt.
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

int main() {
    QImage source(1920, 1088, QImage::Format_BGR888);
    std::mt19937 random(7);
    for (int y = 0; y < source.height(); ++y) {
        uchar* row = source.scanLine(y);
        for (int i = 0; i < source.width() * 3; ++i) {
            row[i] = static_cast<uchar>((i / 3 + y) / 8 + (random() & 15));
        }
    }
    std::vector<double> times;
    for (int run = 0; run < 60; ++run) {
        const auto start = std::chrono::steady_clock::now();
        QImage scaled =
            source.scaled(480, 272, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_BGR888);
        const auto end = std::chrono::steady_clock::now();
        if (scaled.width() != 480) {
            return 1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("qt6 smooth scaled 1920x1088 -> 480x272 BGR888: median %.3f ms\n",
                times[times.size() / 2]);
    return 0;
}
