// SPDX-License-Identifier: GPL-3.0-or-later
// What reading a folder of captures costs without the program around it, for comparing the
// folder scan against as whole processes (scripts/scan-ratios.sh):
//
//   vekss_scan_floor write DIR COUNT   writes COUNT 480 x 272 photos with a full stream to DIR
//   vekss_scan_floor libpng DIR        decodes every file with libpng alone (blue-green-red)
//   vekss_scan_floor inflate DIR       reads every file and only inflates its image data with
//                                      libdeflate into a reused buffer: the floor of any reader
//
// One thread, files in name order.
#include "capwriter/SampleCaptures.h"

#include <libdeflate.h>
#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The whole file into a buffer kept from file to file, as the scan reads it.
const Bytes& readFile(const std::string& path) {
    static Bytes bytes;
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return bytes;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    close(fd);
    return bytes;
}

std::vector<std::string> pngFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.path().extension() == ".png") {
            files.push_back(item.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int writeFolder(const std::string& folder, int count) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int i = 1; i <= count; ++i) {
        vekss::testing::RanchInfo ranch = vekss::testing::sampleRanch(i);
        ranch.items.resize(1000, {300, 1});
        char name[64];
        std::snprintf(name, sizeof name, "/Bench%04d_0001.png", i);
        vekss::testing::writeCaptureFile(
            folder + name, 480, 272, (i * 37) % 400, 0, 960, 272, static_cast<unsigned>(i),
            vekss::testing::photoChunks("Bench(1/1)", 480, 272, 1, 1, ranch));
    }
    return 0;
}

bool libpngDecode(const Bytes& bytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    struct Reader {
        const unsigned char* data;
        std::size_t size;
        std::size_t offset;
    } reader{bytes.data(), bytes.size(), 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        if (n > r->size - r->offset) {
            png_error(p, "short file");
        }
        std::memcpy(out, r->data + r->offset, n);
        r->offset += n;
    });
    png_read_png(png, info, PNG_TRANSFORM_BGR, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::uint32_t big32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The image data joined and inflated; the chunks are taken as they come, unchecked.
bool inflateOnly(const Bytes& bytes, libdeflate_decompressor* decompressor, Bytes& joined,
                 Bytes& out) {
    joined.clear();
    std::size_t at = 8;
    std::size_t expected = 0;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = big32(&bytes[at]);
        if (length > bytes.size() - at - 12) {
            return false;
        }
        const unsigned char* data = &bytes[at + 8];
        if (std::memcmp(&bytes[at + 4], "IHDR", 4) == 0 && length >= 13) {
            const int bpp = data[9] == 6 ? 4 : 3;
            expected = (std::size_t{big32(data)} * bpp + 1) * big32(data + 4);
        } else if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
            joined.insert(joined.end(), data, data + length);
        }
        at += std::size_t{length} + 12;
    }
    if (out.size() < expected) {
        out.resize(expected);
    }
    std::size_t produced = 0;
    return libdeflate_zlib_decompress(decompressor, joined.data(), joined.size(), out.data(),
                                      expected, &produced) == LIBDEFLATE_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s write DIR COUNT | libpng DIR | inflate DIR\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string folder = argv[2];
    if (mode == "write") {
        return writeFolder(folder, argc > 3 ? std::atoi(argv[3]) : 2000);
    }
    int failed = 0;
    if (mode == "libpng") {
        for (const std::string& path : pngFiles(folder)) {
            failed += libpngDecode(readFile(path)) ? 0 : 1;
        }
    } else if (mode == "inflate") {
        libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
        Bytes joined;
        Bytes out;
        for (const std::string& path : pngFiles(folder)) {
            failed += inflateOnly(readFile(path), decompressor, joined, out) ? 0 : 1;
        }
        libdeflate_free_decompressor(decompressor);
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    if (failed != 0) {
        std::fprintf(stderr, "%d files not read\n", failed);
        return 1;
    }
    return 0;
}
