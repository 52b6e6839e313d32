// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleCaptures.h"

#include "core/CaptureRecord.h"
#include "image/AtomicFile.h"
#include "png/PngImage.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>

namespace vekss::testing {

namespace {

// Makes sample capture files: a scene computed from coordinates and a seed is painted into a
// picture, a chunk stream is hidden in it, and the result is saved as a PNG. writeSampleFolder
// drives this through writeCaptureFile, which calls paintScene, writeCaptureStream and
// writePicture in that order; writePicture hands file-ordered rows to writeRawPng. Colour and
// noise depend only on scene position, scene size and seed, so the parts of a panorama show the
// same picture where they overlap. The helpers report failure as false, and writeSampleFolder
// turns the first one into a Failure.
std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

// The fraction is cut off, not rounded: 84.9 gives 84, while -3 gives 0 and 260 gives 255.
std::uint8_t clampByte(double value) {
    return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

struct Colour {
    double r, g, b;
};

// t = 0 gives a and t = 1 gives b. t is not clamped, so the callers keep it within 0 to 1.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// x and y are scene coordinates, not those of one part. The layers are tested from front to back,
// and an opaque one such as the sun's disc or the fence returns at once.
Colour sceneColour(int x, int y, int width, int height, std::uint32_t seed) {
    const double phase = (seed % 97) * 0.37;
    // The two waves move the horizon by at most 0.09 of the height around 0.45: in a scene 272
    // high it lies between about 98 and 147.
    const double horizon = height * 0.45 + 0.06 * height * std::sin(x * 0.0061 + phase) +
                           0.03 * height * std::sin(x * 0.023 + 2 * phase);
    if (y < horizon) {
        // The divisor is at least 1, so that a very low scene does not divide by a number near
        // zero.
        Colour sky = mix({84, 146, 226}, {206, 228, 250}, y / std::max(1.0, horizon));
        const double sunX = width * 0.72, sunY = height * 0.16;
        const double sun = std::hypot(x - sunX, y - sunY);
        if (sun < 34) {
            return {255, 236, 140};
        }
        if (sun < 60) {
            // The glow fades from 0.6 at the disc's edge to nothing at distance 60; at distance 47
            // it is 13 / 26 * 0.6 = 0.3.
            sky = mix(sky, {255, 244, 200}, (60 - sun) / 26 * 0.6);
        }
        // Three sines add up to between -3 and 3; only the peaks above 1.7 show as cloud, fully
        // white from about 2.37 on.
        const double cloud = std::sin(x * 0.013 + phase) + std::sin(x * 0.031 - y * 0.05) +
                             std::sin(y * 0.07 + phase);
        if (cloud > 1.7) {
            sky = mix(sky, {250, 250, 252}, std::min(1.0, (cloud - 1.7) * 1.5));
        }
        return sky;
    }
    const double depth = (y - horizon) / std::max(1.0, height - horizon);
    Colour grass = mix({118, 178, 84}, {52, 120, 46}, depth);
    // Three rows of every 23 are darker, and the sine bends these stripes by up to 8 rows.
    if (static_cast<int>(y + 8 * std::sin(x * 0.05)) % 23 < 3) {
        grass = mix(grass, {40, 96, 36}, 0.35);
    }
    // The fence starts from the horizon of its own column and so follows the hills.
    const double fenceTop = horizon + 0.06 * height, fenceBottom = fenceTop + 0.08 * height;
    if (y >= fenceTop && y < fenceBottom) {
        const bool post = (x % 64) < 7;
        // The fence is 0.08 of the height and the rails repeat every 0.04, which makes two rails,
        // each about 4 rows thick.
        const bool rail = std::fmod(y - fenceTop, 0.04 * height) < 4;
        if (post || rail) {
            return {150, 104, 62};
        }
    }
    return grass;
}

// A folder that is there already counts as made. Only the last level is created, so the parent
// must exist; on failure errno is left for the caller to report.
bool makeFolder(const std::string& folder) {
    return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

} // namespace

// originX and originY are where the image's top left pixel lies in the scene. The scene size must
// be that of the whole panorama, also for one part, or horizon, sun and fence would not line up
// between parts.
void paintScene(RasterImage& image, int originX, int originY, int sceneWidth, int sceneHeight,
                std::uint32_t seed) {
    const int stride = image.rowBytes();
    // Every byte of every pixel is written, an opaque alpha included, so that a picture made
    // twice from the same seed is the same picture.
    const int bpp = image.bytesPerPixel();
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.pixels() + static_cast<std::int64_t>(y) * stride;
        for (int x = 0; x < image.width(); ++x, p += bpp) {
            const int gx = originX + x, gy = originY + y;
            const Colour c = sceneColour(gx, gy, sceneWidth, sceneHeight, seed);
            // The hash gives 0 to 12, so the noise is -6 to 6, the same for all three channels.
            // The cast to int comes before the subtraction, which would wrap around in unsigned
            // arithmetic.
            const double noise = static_cast<int>(hash3(static_cast<std::uint32_t>(gx),
                                                        static_cast<std::uint32_t>(gy), seed) %
                                                  13) -
                                 6;
            p[0] = clampByte(c.b + noise);
            p[1] = clampByte(c.g + noise);
            p[2] = clampByte(c.r + noise);
            if (bpp == 4) {
                p[3] = 0xFF;
            }
        }
    }
}

namespace {

// libpng requires that an error handler does not return; the jump lands at the setjmp in
// writeRawPngFile.
[[noreturn]] void fixtureError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void fixtureWarning(png_structp, png_const_charp) {}

// Each row must hold width pixels packed as colourType and bitDepth say, and there must be height
// rows: libpng gets bare pointers and cannot check their length. The file stays open and belongs
// to the caller.
bool writeRawPngFile(std::FILE* file, int width, int height, int colourType, int bitDepth,
                     const std::vector<std::vector<std::uint8_t>>& rows, bool interlaced,
                     const std::vector<std::uint8_t>& palette) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fixtureError, fixtureWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, as info stays null when png could not be created.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must be set before the first libpng call that can fail. png and info are not changed after
    // it, so both still hold good values when an error jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // The level affects file size and speed only; the pixels, and with them any hidden stream, are
    // kept exactly.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // A palette entry is three bytes, red, green, blue: 48 bytes make 16 colours.
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(palette.data()),
                     static_cast<int>(palette.size() / 3));
    }
    png_write_info(png, info);
    // Interlaced writing takes seven passes, and libpng wants every row in each of them; it picks
    // out the pixels of the pass itself.
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (const auto& row : rows) {
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writeRawPng(const std::string& path, int width, int height, int colourType, int bitDepth,
                 const std::vector<std::vector<std::uint8_t>>& rows, bool interlaced,
                 const std::vector<std::uint8_t>& palette) {
    return writeAtomically(path,
                           [&](std::FILE* file) {
                               return writeRawPngFile(file, width, height, colourType, bitDepth,
                                                      rows, interlaced, palette)
                                          ? Failure{}
                                          : encoderFailure("the PNG cannot be written");
                           })
        .ok();
}

// Expects 8-bit pixels of 3 or 4 bytes. It works on copies of the rows, so the image keeps its own
// byte order.
bool writePicture(const std::string& path, const RasterImage& image, bool interlaced) {
    const int bpp = image.bytesPerPixel();
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* p = image.pixels() + static_cast<std::int64_t>(y) * image.rowBytes();
        auto& row = rows[static_cast<std::size_t>(y)];
        // Only the pixels are copied; padding that rowBytes() may include stays behind.
        row.assign(p, p + static_cast<std::ptrdiff_t>(image.width()) * bpp);
        for (std::size_t i = 0; i + 2 < row.size(); i += static_cast<std::size_t>(bpp)) {
            std::swap(row[i], row[i + 2]); // memory is blue-green-red, files red-green-blue
        }
    }
    return writeRawPng(path, image.width(), image.height(),
                       bpp == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, 8, rows,
                       interlaced);
}

bool writeCaptureFile(const std::string& path, int width, int height, int originX, int originY,
                      int sceneWidth, int sceneHeight, std::uint32_t seed,
                      const std::vector<StreamChunk>& chunks) {
    PngImage image;
    if (!image.create(PixelFormat::Rgb, width, height, 8)) {
        return false;
    }
    paintScene(image, originX, originY, sceneWidth, sceneHeight, seed);
    // The stream goes in after painting, which overwrites every byte and would wipe it out. When
    // it does not fit, no file is written.
    return writeCaptureStream(image, chunks) && writePicture(path, image);
}

// pictureWidth and pictureHeight are the size of the whole panorama, not of the one part that
// carries these chunks.
std::vector<StreamChunk> photoChunks(const std::string& name, int pictureWidth, int pictureHeight,
                                     int across, int down, const RanchInfo& ranch) {
    return {StreamChunk::of(CaptureTag::Magic),
            StreamChunk::ofText(CaptureTag::Name, name),
            StreamChunk::ofInts(CaptureTag::PictureSize, pictureWidth, pictureHeight),
            StreamChunk::ofInts(CaptureTag::BlockLayout, across, down),
            StreamChunk::of(CaptureTag::Data, buildRanchPayload(ranch)),
            StreamChunk::of(CaptureTag::End)};
}

std::vector<StreamChunk> titleChunks(const std::string& title) {
    std::vector<std::uint8_t> codes = titleCodes(title);
    // The payload has exactly 8 codes: a shorter title is filled up with 144, a longer one is cut.
    codes.resize(8, 144);
    return {StreamChunk::of(CaptureTag::Magic), StreamChunk::of(CaptureTag::Title, codes),
            StreamChunk::of(CaptureTag::End)};
}

// Everything follows from seed, which must not be negative because the remainders serve as array
// indexes. Seed 21 gives name 1 (タロウ), game day 147 % 30 = 27, shot month 10, shot day 22, badge
// value 273 % 120 = 33, flags 0 and 27 items.
RanchInfo sampleRanch(int seed) {
    static const char* const kNames[] = {"ハナコ", "タロウ", "ミドリ", "Ken", "サクラ"};
    static const char* const kNicknames[] = {"ハナ", "タロ", "ミド", "K", "サク"};
    RanchInfo ranch;
    const auto pick = static_cast<std::size_t>(seed % 5);
    ranch.name = kNames[pick];
    ranch.nickname = kNicknames[pick];
    ranch.gameYear = static_cast<std::uint16_t>(seed % 4);
    ranch.month = static_cast<std::uint8_t>(seed % 4);
    ranch.gameDay = static_cast<std::uint8_t>((seed * 7) % 30);
    ranch.shotYear = 9;
    ranch.shotMonth = static_cast<std::uint8_t>(1 + seed % 12);
    ranch.shotDay = static_cast<std::uint8_t>(1 + (seed * 5) % 28);
    ranch.badgeValue = static_cast<std::uint16_t>(seed * 13 % 120);
    ranch.flags = seed % 2 == 0 ? 0x10 : 0x00;
    static const std::int16_t kCodes[] = {300, 310, 320, 350,  351,  370,  440,  460,  500,
                                          600, 650, 670, 1010, 1090, 1091, 1230, 1231, 1250};
    for (int i = 0; i < 24 + seed % 9; ++i) {
        // 5 and 18 share no factor, so 18 items in a row take each code once before any repeats.
        // Seed 21 starts at index 3 (350), then 8 (500).
        const std::int16_t code = kCodes[static_cast<std::size_t>((i * 5 + seed) % 18)];
        ranch.items.push_back({code, static_cast<std::uint8_t>((i + seed) % 6)});
    }
    return ranch;
}

Failure writeSampleFolder(const std::string& folder) {
    if (!makeFolder(folder)) {
        return systemFailure(folder, errno);
    }
    // An empty folder name does not get this far, where back() would be undefined: mkdir has
    // already failed on it.
    const std::string dir = folder.back() == '/' ? folder : folder + "/";
    Failure failure;
    const auto cannotWrite = [&](const std::string& name) {
        failure = {FailureKind::Encoder, 0, {}, dir + name + ": cannot be written"};
    };
    auto capture = [&](const std::string& name, int w, int h, int x, int y, int sw, int sh,
                       std::uint32_t seed, const std::vector<StreamChunk>& chunks) {
        // After the first failure the remaining captures are skipped, so the Failure returned
        // names the first file that went wrong. Files written before it stay.
        if (failure.ok() && !writeCaptureFile(dir + name, w, h, x, y, sw, sh, seed, chunks)) {
            cannotWrite(name);
        }
    };
    auto number = [](int n) {
        char text[24];
        std::snprintf(text, sizeof text, "_%04d.png", n);
        return std::string(text);
    };

    // Single photos and a title screen.
    for (int i = 1; i <= 3; ++i) {
        const std::string base = "Ranch" + std::to_string(i);
        capture(base + number(1), 480, 272, 0, 0, 480, 272, static_cast<std::uint32_t>(i),
                photoChunks(base + "(1/1)", 480, 272, 1, 1, sampleRanch(i)));
    }
    capture("Title" + number(1), 480, 272, 0, 0, 480, 272, 11, titleChunks("サアマハヤ"));

    // Panoramas of layout 0: parts 480 x 272 at columns 0, 320, 800, 1280 and rows 0, 272, 544.
    static const int kLayout0X[] = {0, 320, 800, 1280};
    static const int kLayout0Y[] = {0, 272, 544};
    auto layout0 = [&](const std::string& base, int across, int down, std::uint32_t seed) {
        const int m = across * down;
        // The last column and row give the size: 2 x 2 parts make 320 + 480 = 800 by 272 + 272 =
        // 544, and 4 x 3 make 1760 by 816. The tables allow at most 4 across and 3 down.
        const int width = kLayout0X[across - 1] + 480, height = kLayout0Y[down - 1] + 272;
        for (int n = 1; n <= m; ++n) {
            // Numbers run backwards from the bottom right. Of 12 parts in 4 x 3, number 1 is
            // column 3, row 2; number 5 is column 3, row 1; number 12 is the top left.
            const int column = (m - n) % across, row = (m - n) / across;
            const std::string name = base + "(" + std::to_string(n) + "/" + std::to_string(m) + ")";
            capture(base + number(n), 480, 272, kLayout0X[column], kLayout0Y[row], width, height,
                    seed,
                    photoChunks(name, width, height, across, down,
                                sampleRanch(static_cast<int>(seed))));
        }
    };
    layout0("Pano2x2", 2, 2, 21);
    layout0("Pano4x3", 4, 3, 43);

    // A 5 x 5 panorama of layout 1: column 0 is made of narrow unnumbered tiles placed by
    // their file numbers (multiples of 5), the other columns of numbered parts.
    static const int kLayout1X[] = {0, 128, 608, 1088, 1568};
    static const int kLayout1Y[] = {0, 192, 464, 736, 1008};
    // This gives 2048 by 1280. The narrow tiles end at 128, just where column 1 starts, while rows
    // 0 and 1 overlap by 80 pixels.
    const int wideW = kLayout1X[4] + 480, wideH = kLayout1Y[4] + 272;
    RanchInfo wideRanch = sampleRanch(5);
    // Sets the low four bits to 1 and keeps the high ones. Seed 5 is odd, so the flags go from
    // 0x00 to 0x01.
    wideRanch.flags = static_cast<std::uint8_t>((wideRanch.flags & 0xF0) | 1);
    for (int n = 1; n <= 25; ++n) {
        const int column = (25 - n) % 5, row = (25 - n) / 5;
        // Multiples of 5 are the parts of column 0: 25 is at the top, 5 at the bottom. Their
        // stream has neither name nor ranch data, so only the file name tells the row.
        if (n % 5 == 0) {
            capture("Wide" + number(n), 128, 272, 0, kLayout1Y[row], wideW, wideH, 55,
                    {StreamChunk::of(CaptureTag::Magic),
                     StreamChunk::ofInts(CaptureTag::PictureSize, wideW, wideH),
                     StreamChunk::ofInts(CaptureTag::BlockLayout, 5, 5),
                     StreamChunk::of(CaptureTag::End)});
        } else {
            const std::string name = "Wide(" + std::to_string(n) + "/25)";
            capture("Wide" + number(n), 480, 272, kLayout1X[column], kLayout1Y[row], wideW, wideH,
                    55, photoChunks(name, wideW, wideH, 5, 5, wideRanch));
        }
    }

    // A plain picture that carries no stream.
    PngImage plain;
    if (failure.ok() && plain.create(PixelFormat::Rgb, 480, 272, 8)) {
        paintScene(plain, 0, 0, 480, 272, 99);
        if (!writePicture(dir + "snapshot.png", plain)) {
            cannotWrite("snapshot.png");
        }
    }
    return failure;
}

} // namespace vekss::testing
