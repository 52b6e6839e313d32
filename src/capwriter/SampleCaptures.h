// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptureWriter.h"

#include "image/Failure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vekss::testing {

// Paints the part of a farm landscape of sceneWidth x sceneHeight that starts at
// (originX, originY) into an Rgb or an opaque Rgba picture: sky, sun, clouds, hills, fence and
// grass with fine noise, so that pictures compress like real photos and panorama parts join
// seamlessly.
void paintScene(RasterImage& image, int originX, int originY, int sceneWidth, int sceneHeight,
                std::uint32_t seed);

// Writes an 8-bit picture with libpng at a fast compression level (fixtures only).
// colourType and bitDepth as in PNG; rows are given as the file stores them.
bool writeRawPng(const std::string& path, int width, int height, int colourType, int bitDepth,
                 const std::vector<std::vector<std::uint8_t>>& rows, bool interlaced = false,
                 const std::vector<std::uint8_t>& palette = {});

// Writes an Rgb RasterImage as a PNG file (fast level); false when it cannot be written.
bool writePicture(const std::string& path, const RasterImage& image, bool interlaced = false);

// A capture file of width x height showing the scene at the given origin, carrying chunks.
bool writeCaptureFile(const std::string& path, int width, int height, int originX, int originY,
                      int sceneWidth, int sceneHeight, std::uint32_t seed,
                      const std::vector<StreamChunk>& chunks);

// The chunks of a game photo: magic, name, picture size, block layout, ranch data, end.
std::vector<StreamChunk> photoChunks(const std::string& name, int pictureWidth, int pictureHeight,
                                     int across, int down, const RanchInfo& ranch);
std::vector<StreamChunk> titleChunks(const std::string& title);

// A sample ranch, different for each seed.
RanchInfo sampleRanch(int seed);

// Fills folder (created when missing) with sample captures: single photos, a title screen,
// a 2 x 2 and a 4 x 3 panorama, a 5 x 5 panorama with narrow 128-pixel tiles and a plain
// picture. A failure naming the file when one cannot be written.
Failure writeSampleFolder(const std::string& folder);

} // namespace vekss::testing
