// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace vekss {

class DibCanvas;

// Pixel format codes as stored in the image header.
enum class PixelFormat : std::int16_t {
    None = 0,
    Rgb = 1,
    Rgba = 2,
    Indexed = 3,
    Packed16 = 10,
};

// Results of the load and save operations; 0 means done.
enum class ImageResult : std::uint32_t {
    Ok = 0,
    OpenFailed = 0x8000,
    EmptyImage = 0x8001,
    EncoderFailed = 0x8002,
    NotCapture = 0x8003,
};

// Key colours have the COLORREF layout 0x00BBGGRR; a top byte of 0xFF means "no key".
constexpr std::uint32_t kMagentaKey = 0x00FF00FFu;
constexpr std::uint32_t kNoKeyMagenta = 0xFFFF00FFu;

inline bool keyInForce(std::uint32_t key) {
    return (key >> 24) == 0;
}
inline std::uint8_t keyRed(std::uint32_t key) {
    return key & 0xFF;
}
inline std::uint8_t keyGreen(std::uint32_t key) {
    return (key >> 8) & 0xFF;
}
inline std::uint8_t keyBlue(std::uint32_t key) {
    return (key >> 16) & 0xFF;
}

int bytesPerPixel(PixelFormat format, int bitsPerChannel);
// Row size in bytes; 64-bit so that hostile widths cannot overflow.
std::int64_t rowBytes(PixelFormat format, int bitsPerChannel, std::int64_t width, bool aligned);

// The in-memory picture: top-down rows, 4-byte aligned, blue-green-red(-alpha).
class RasterImage {
public:
    RasterImage() = default;
    RasterImage(const RasterImage&) = delete;
    RasterImage& operator=(const RasterImage&) = delete;
    virtual ~RasterImage();

    virtual bool isEmpty() const { return pixels_.data() == nullptr; }
    virtual void reset();
    virtual ImageResult loadFile(const std::string& path);
    virtual ImageResult loadMemory(const std::uint8_t* bytes, std::size_t size);
    virtual ImageResult saveFile(const std::string& path) const;
    // The whole picture at 1:1 into target with its top-left at (x, y); nothing when empty.
    virtual void draw(DibCanvas& target, int x, int y) const;
    virtual ImageResult loadStream(std::FILE* file) = 0;
    virtual ImageResult saveStream(std::FILE* file) const = 0;

    // With minimumBytes, the buffer holds at least that many bytes even when the picture needs
    // fewer: room for a decoder that fills it before laying the rows out.
    bool create(PixelFormat format, int width, int height, int bitsPerChannel,
                std::size_t minimumBytes = 0);
    // For a picture loaded over and over (one per file of a folder search): an owned buffer
    // of up to kReusedBufferBytes outlives reset() and serves the next create() of the same
    // size, so that the pages are not faulted in again for every file.
    void keepBufferForReuse(bool keep);
    // Moves the owned pixel buffer out to the caller; the picture goes on using it as borrowed
    // memory, so the caller keeps it for as long as the picture does. Empty when the pixels
    // are not owned.
    std::unique_ptr<std::uint8_t[]> takeOwnedPixels();
    bool keepsBufferForReuse() const { return keepsBuffer_; }
    // Bytes of memory kept for the next load (keepBufferForReuse), and their release.
    virtual std::size_t keptBytes() const { return spare_ != nullptr ? spareAllocated_ : 0; }
    virtual void dropKeptBuffers();
    // Every byte of memory the image holds: its own pixels and what it keeps.
    std::size_t heldBytes() const { return (owned_ ? pixels_.size() : 0) + keptBytes(); }
    static constexpr std::uint32_t kReusedBufferBytes = 4u << 20;
    // Uses memory the caller owns and keeps alive for as long as the picture uses it.
    void attach(PixelFormat format, int width, int height, int bitsPerChannel,
                std::span<std::uint8_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    int bitsPerChannel() const { return bitsPerChannel_; }
    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    // All the memory behind pixels(), owned or borrowed (at least the rows).
    std::span<std::uint8_t> pixelMemory() { return pixels_; }
    std::uint32_t bufferSize() const { return bufferSize_; }
    std::uint32_t keyColour() const { return keyColour_; }
    void setKeyColour(std::uint32_t value) { keyColour_ = value; }
    int bytesPerPixel() const { return vekss::bytesPerPixel(format_, bitsPerChannel_); }
    int rowBytes() const;

    bool blitFrom(const RasterImage& source, int dx, int dy, int sx, int sy, int w, int h,
                  bool useKey);
    bool blitAll(const RasterImage& source, int dx, int dy, bool useKey);

private:
    void releasePixels();
    // Drops the picture held and takes the new one's shape; the pixels are still to come.
    void startOver(PixelFormat format, int width, int height, int bitsPerChannel);

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::None;
    std::int16_t bitsPerChannel_ = 0;
    std::uint32_t keyColour_ = kNoKeyMagenta;
    // The pixels in use: all of owned_ when the picture owns them, else borrowed memory.
    std::span<std::uint8_t> pixels_;
    std::uint32_t bufferSize_ = 0;
    bool keepsBuffer_ = false;
    std::unique_ptr<std::uint8_t[]> owned_; // pixels_ is all of it when set
    std::unique_ptr<std::uint8_t[]> spare_; // kept only while keepsBuffer_
    std::uint32_t spareSize_ = 0;           // the picture size it served
    std::size_t spareAllocated_ = 0;        // its bytes
};

void blitRect(std::uint8_t* dst, int dstWidth, int dstHeight, PixelFormat dstFormat,
              const std::uint8_t* src, int srcWidth, int srcHeight, PixelFormat srcFormat, int dx,
              int dy, int sx, int sy, int w, int h, std::uint32_t key);
void replaceColour(std::uint8_t* buffer, int width, int height, PixelFormat format, int bits,
                   std::uint32_t from, std::uint32_t to);
void maskColour(std::uint8_t* buffer, int width, int height, PixelFormat format, int bits,
                std::uint32_t from, std::uint32_t to);

} // namespace vekss
